// SPDX-License-Identifier: GPL-3.0-or-later
// Flat sample tasks: pentominoes on their classic boards, one-sided
// pentominoes, hexominoes, tetromino and tromino sets, small polyomino sets
// and dominoes.
#include "app/examples/catalog_builder.h"

namespace examples {
namespace {

// Defines the flat sample tasks as one table. FlatPuzzles builds each piece set once and assembles
// every field from boxes with cells removed, shifted or joined. Each row then goes through Make,
// which normalizes the shapes and copies all texts into the row's SampleEntry. The rows come back
// in catalogue order, grouped by piece family, and each stored count follows that row's rotation
// mode, so changing the mode means changing the count. The two helpers only build fields:
// Square2x2At returns the four cells of the 2×2 square whose smallest corner is (x, y) on layer 0,
// and Staircase builds the triangle for the hexomino row.
Shape Square2x2At(int x, int y)
{
    // The hole rows pass (3, 3) for the centre of the 8×8 board, (2, 2) for one diagonal step off
    // it and (0, 0) for a corner. On an 8×8 board, cells 3 and 4 of each axis are the middle pair,
    // so (3, 3) is exactly central.
    return {{x, y, 0}, {x + 1, y, 0}, {x, y + 1, 0}, {x + 1, y + 1, 0}};
}

// Rows 1, 2, ..., n cells long, flush left: a staircase triangle.
Shape Staircase(int n)
{
    Shape s;
    // Row y holds y + 1 cells, so the total is n(n + 1)/2. Staircase(20) gives 20 × 21 / 2 = 210
    // cells, the same as 35 hexominoes × 6 cells, and n = 0 gives an empty shape.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x <= y; ++x)
            s.push_back({x, y, 0});
    return s;
}

// Appended right after the closing parenthesis of a published source, hence its leading space. It
// records that the published count already uses the stored convention, so these rows keep the
// published number unchanged.
constexpr const char *kFlipsAlike =
    " up to turns and flips of the board, as mode 2 counts on a flat field";

} // namespace

// Every Make call runs while the return list is built. Temporary strings passed as c_str()
// therefore live until the end of the return statement, and Make copies them into the entry before
// then.
std::vector<Puzzle> FlatPuzzles()
{
    // The twelve pentominoes, used alone in most rows and inside Concat for the mixed sets. The
    // frame row prepends the 30×30 box minus a 10×6 window, 900 − 60 = 840 cells, so the 60
    // pentomino cells fill just the window. The strip row prepends a 20×2 box, 40 + 60 = 100 = 20
    // × 5 cells.
    const std::vector<Shape> pento = Pentominoes();
    // Serves as the tetromino part of the mixed rows and, through Copies(tetro, 2), as the two-set
    // rows: 10 pieces × 4 = 40 cells for both 8×5 and 10×4.
    const std::vector<Shape> tetro = Tetrominoes();
    // Turns::Plane keeps mirror twins as separate shapes, and the one-sided rows pair it with
    // rotation mode 1. Their source text says a solution and its mirror image then count twice,
    // which is why the 30×3 strip stores 184 fillings / 2 = 92.
    const std::vector<Shape> onesidedPento = Polyforms(5, Turns::Plane);
    // The one-sided tetromino set: the 7×4 row is refused by the colouring check, and both doubled
    // rows store kLimit.
    const std::vector<Shape> onesidedTetro = Polyforms(4, Turns::Plane);
    // Turns::PlaneFlip treats a shape and its mirror image as one. Both hexomino rows use this
    // set, and the 210-cell staircase is sized for 35 pieces of 6 cells.
    const std::vector<Shape> hexo = Polyforms(6, Turns::PlaneFlip);
    // Both trominoes as a free set, joined with the monomino, domino, tetrominoes or pentominoes
    // in the small-set rows.
    const std::vector<Shape> tromino = Polyforms(3, Turns::PlaneFlip);
    // A single cell, used only in the 1 to 3 cell row, where 1 + 2 + 3 + 3 = 9 cells fill the 3×3
    // square.
    const Shape monomino = Box(1, 1, 1);
    // Also the piece that Copies repeats 8 and 18 times for the domino rows: 16 / 2 = 8 for 4×4
    // and 36 / 2 = 18 for 6×6.
    const Shape domino = Box(2, 1, 1);
    // The three-cell corner drawn row by row, with '#' marking a cell. Copies repeats it 4, 8 and
    // 12 times, so 12, 24 and 36 cells fill 4×3, 6×4 and 6×6.
    const Shape corner = Flat({"##", "#."});
    // One source text shared by the four plain pentomino rectangles. It is a std::string because
    // kFlipsAlike is joined into the middle. Each row passes rect.c_str(), which Make copies while
    // rect is still alive.
    const std::string rect =
        std::string("published (Haselgrove 1960 for 6x10, later enumerations)") + kFlipsAlike +
        "; the independent count agrees";

    // Each row lists file, field, figures, rotation mode, count, speed, check, the Russian and
    // English name and description, then the published count and its explanation. An independent
    // tally is divided by the symmetries the mode counts: 10054 / 2 = 5027 for the corner hole,
    // 17360 / 8 = 2170 without corners, 1164 / 2 = 582 for the offset hole, 64 / 4 = 16 for the
    // two rectangles and 6728 tilings into 930 classes. kLimit stores 10000, kRefused 0 and
    // kExists 1.
    return {
        // The twelve pentominoes.
        Make("pentominoes_10x6.f3d", Box(10, 6, 1), pento, 2, Exact(2339), kInstant, kLongTests,
             {"Пентамино 10×6",
              "Двенадцать пентамино в прямоугольнике 10×6 — самая известная задача",
              "Pentominoes 10×6",
              "The twelve pentominoes in a 10×6 rectangle, the best-known case"},
             {"2339", rect.c_str()}),
        Make("pentominoes_12x5.f3d", Box(12, 5, 1), pento, 2, Exact(1010), kInstant, kLongTests,
             {"Пентамино 12×5", "Двенадцать пентамино в прямоугольнике 12×5", "Pentominoes 12×5",
              "The twelve pentominoes in a 12×5 rectangle"},
             {"1010", rect.c_str()}),
        Make("pentominoes_15x4.f3d", Box(15, 4, 1), pento, 2, Exact(368), kInstant, kLongTests,
             {"Пентамино 15×4", "Двенадцать пентамино в прямоугольнике 15×4", "Pentominoes 15×4",
              "The twelve pentominoes in a 15×4 rectangle"},
             {"368", rect.c_str()}),
        Make("pentominoes_20x3.f3d", Box(20, 3, 1), pento, 2, Exact(2), kInstant, kTests,
             {"Пентамино 20×3", "Двенадцать пентамино в полосе 20×3: всего два решения",
              "Pentominoes 20×3", "The twelve pentominoes in a 20×3 strip: two solutions only"},
             {"2", rect.c_str()}),
        Make("pentominoes_8x8_hole.f3d", Without(Box(8, 8, 1), Square2x2At(3, 3)), pento, 2,
             Exact(65), kInstant, kLongTests,
             {"Пентамино: доска 8×8 без центра",
              "Двенадцать пентамино на доске 8×8 без квадрата 2×2 в центре (задача Дана Скотта)",
              "Pentominoes: 8×8 without the centre",
              "The twelve pentominoes on an 8×8 board without its central 2×2 square (Dana Scott)"},
             {"65", (std::string("published (Dana Scott 1958)") + kFlipsAlike +
                     "; the independent count agrees")
                        .c_str()}),
        Make("pentominoes_8x8_corner.f3d", Without(Box(8, 8, 1), Square2x2At(0, 0)), pento, 2,
             Exact(5027), kSeconds, kLongTests,
             {"Пентамино: доска 8×8 без угла",
              "Двенадцать пентамино на доске 8×8 без квадрата 2×2 в углу",
              "Pentominoes: 8×8 without a corner",
              "The twelve pentominoes on an 8×8 board without a 2×2 corner square"},
             {"", "independent count: 10054 fillings; the board's only symmetry is the "
                  "diagonal flip"}),
        Make("pentominoes_8x8_corners.f3d",
             Without(Box(8, 8, 1), {{0, 0, 0}, {7, 0, 0}, {0, 7, 0}, {7, 7, 0}}), pento, 2,
             Exact(2170), kSeconds, kLongTests,
             {"Пентамино: доска 8×8 без углов",
              "Двенадцать пентамино на доске 8×8 без четырёх угловых клеток",
              "Pentominoes: 8×8 without its corners",
              "The twelve pentominoes on an 8×8 board without its four corner cells"},
             {"", "independent count: 17360 fillings, 8 symmetries"}),
        Make(
            "pentominoes_8x8_offset.f3d", Without(Box(8, 8, 1), Square2x2At(2, 2)), pento, 2,
            Exact(582), kInstant, kLongTests,
            {"Пентамино: доска 8×8, дыра у центра",
             "Двенадцать пентамино на доске 8×8 без квадрата 2×2, сдвинутого от центра по "
             "диагонали",
             "Pentominoes: 8×8, hole off the centre",
             "The twelve pentominoes on an 8×8 board without a 2×2 square one step off the centre"},
            {"", "independent count: 1164 fillings, 2 symmetries"}),
        Make("pentominoes_6x5_pair.f3d", Joined(Box(6, 5, 1), Shifted(Box(6, 5, 1), 7, 0, 0)),
             pento, 2, Exact(16), kInstant, kTests,
             {"Пентамино: два прямоугольника 6×5",
              "Двенадцать пентамино в двух отдельных прямоугольниках 6×5",
              "Pentominoes: two 6×5 rectangles",
              "The twelve pentominoes in two separate 6×5 rectangles"},
             {"", "independent count: 64 fillings; only symmetries of the whole field "
                  "count, not those of one rectangle"}),
        Make("pentominoes_square_8x8.f3d", Box(8, 8, 1), Concat({pento, {Box(2, 2, 1)}}), 2, kLimit,
             kSeconds, kNoCheck,
             {"Пентамино и квадрат 2×2 на доске 8×8",
              "Двенадцать пентамино и квадрат 2×2 покрывают всю доску 8×8; решений больше предела",
              "Pentominoes and a 2×2 square on 8×8",
              "The twelve pentominoes and the square tetromino cover the whole 8×8 board; more "
              "solutions than the limit"},
             {"", "over the limit: the solver stops at 10000"}),
        Make("pentominoes_tetrominoes_domino.f3d", Without(Box(12, 7, 1), {{0, 0, 0}, {11, 6, 0}}),
             Concat({pento, tetro, {domino}}), 2, kLimit, kSeconds, kNoCheck,
             {"Пентамино, тетрамино и домино",
              "12 пентамино, 5 тетрамино и домино в прямоугольнике 12×7 без двух противоположных "
              "углов",
              "Pentominoes, tetrominoes and a domino",
              "12 pentominoes, 5 tetrominoes and a domino in a 12×7 rectangle without two opposite "
              "corners"},
             {"", "over the limit: the solver stops at 10000"}),

        // One-sided pentominoes: mirror twins are separate pieces, and nothing flips.
        Make(
            "onesided_pentominoes_30x3.f3d", Box(30, 3, 1), onesidedPento, 1, Exact(92), kSeconds,
            kLongTests,
            {"Односторонние пентамино 30×3",
             "18 односторонних пентамино (зеркальные — разные фигурки, переворачивать нельзя) в "
             "полосе 30×3",
             "One-sided pentominoes 30×3",
             "The 18 one-sided pentominoes (mirror twins are different pieces, no flips) in a 30×3 "
             "strip"},
            {"", "independent count: 184 fillings; mode 1 keeps only the half turn, so "
                 "a solution and its mirror image count twice"}),
        Make("onesided_pentominoes_10x9.f3d", Box(10, 9, 1), onesidedPento, 1, kLimit, kSeconds,
             kNoCheck,
             {"Односторонние пентамино 10×9",
              "18 односторонних пентамино в прямоугольнике 10×9; решений больше предела",
              "One-sided pentominoes 10×9",
              "The 18 one-sided pentominoes in a 10×9 rectangle; more solutions than the limit"},
             {"", "over the limit: the solver stops at 10000"}),
        Make("onesided_pentominoes_15x6.f3d", Box(15, 6, 1), onesidedPento, 1, kLimit, kMinute,
             kNoCheck,
             {"Односторонние пентамино 15×6",
              "18 односторонних пентамино в прямоугольнике 15×6; решений больше предела",
              "One-sided pentominoes 15×6",
              "The 18 one-sided pentominoes in a 15×6 rectangle; more solutions than the limit"},
             {"", "over the limit: the solver stops at 10000"}),
        Make("onesided_pentominoes_18x5.f3d", Box(18, 5, 1), onesidedPento, 1, kLimit, kMinute,
             kNoCheck,
             {"Односторонние пентамино 18×5",
              "18 односторонних пентамино в прямоугольнике 18×5; решений больше предела",
              "One-sided pentominoes 18×5",
              "The 18 one-sided pentominoes in an 18×5 rectangle; more solutions than the limit"},
             {"", "over the limit: the solver stops at 10000"}),

        // The 35 hexominoes.
        Make(
            "hexominoes_15x14.f3d", Box(15, 14, 1), hexo, 2, kRefused, kInstant, kNoCheck,
            {"Гексамино 15×14 (невозможно)",
             "35 гексамино не заполняют ни одного прямоугольника: это видно из шахматной раскраски",
             "Hexominoes 15×14 (impossible)",
             "The 35 hexominoes fill no rectangle at all: the chessboard colouring shows it"},
            {"", "refused by the chessboard check: 11 hexominoes cover 4 cells of one colour and 2 "
                 "of the other, an odd number of such pieces never balances a rectangle"}),
        Make(
            "hexominoes_staircase.f3d", Staircase(20), hexo, 2, kExists, kInstant, kNoCheck,
            {"Гексамино: лестница из 20 рядов",
             "35 гексамино в ступенчатом треугольнике из 20 рядов; первое решение находится сразу, "
             "все — за многие часы",
             "Hexominoes: a staircase of 20 rows",
             "The 35 hexominoes in a staircase triangle of 20 rows; the first solution comes at "
             "once, all of them take many hours"},
            {"", "a filling exists: the tests check the solver's first filling piece by piece"}),

        // Tetrominoes and trominoes.
        Make("tetrominoes_5x4.f3d", Box(5, 4, 1), tetro, 2, kRefused, kInstant, kNoCheck,
             {"Тетрамино 5×4 (невозможно)",
              "Пять тетрамино не складываются в прямоугольник 5×4: мешает шахматная раскраска",
              "Tetrominoes 5×4 (impossible)",
              "The five tetrominoes cannot fill a 5×4 rectangle: the chessboard colouring forbids "
              "it"},
             {"", "refused by the chessboard check: the T tetromino covers 3 cells of one colour"}),
        Make("tetrominoes_double_8x5.f3d", Box(8, 5, 1), Copies(tetro, 2), 2, Exact(783), kInstant,
             kTests,
             {"Два набора тетрамино 8×5", "Десять тетрамино (каждое дважды) в прямоугольнике 8×5",
              "Two sets of tetrominoes 8×5",
              "Ten tetrominoes (each shape twice) in an 8×5 rectangle"},
             {"", "independent count: 3106 fillings; equal pieces exchanged count once"}),
        Make("tetrominoes_double_10x4.f3d", Box(10, 4, 1), Copies(tetro, 2), 2, Exact(449),
             kInstant, kTests,
             {"Два набора тетрамино 10×4", "Десять тетрамино (каждое дважды) в прямоугольнике 10×4",
              "Two sets of tetrominoes 10×4",
              "Ten tetrominoes (each shape twice) in a 10×4 rectangle"},
             {"", "independent count: 1796 fillings"}),
        Make("onesided_tetrominoes_7x4.f3d", Box(7, 4, 1), onesidedTetro, 1, kRefused, kInstant,
             kNoCheck,
             {"Фигурки «Тетриса» 7×4 (невозможно)",
              "Семь односторонних тетрамино не складываются в прямоугольник 7×4: шахматная "
              "раскраска",
              "Tetris pieces 7×4 (impossible)",
              "The seven one-sided tetrominoes cannot fill a 7×4 rectangle: the chessboard "
              "colouring"},
             {"", "refused by the chessboard check: one T among balanced pieces"}),
        Make(
            "onesided_tetrominoes_double_8x7.f3d", Box(8, 7, 1), Copies(onesidedTetro, 2), 1,
            kLimit, kInstant, kNoCheck,
            {"Два набора «Тетриса» 8×7",
             "Четырнадцать фигурок «Тетриса» (каждая дважды) в прямоугольнике 8×7; решений больше "
             "предела",
             "Two sets of Tetris pieces 8×7",
             "Fourteen one-sided tetrominoes (each twice) in an 8×7 rectangle; more solutions than "
             "the limit"},
            {"", "over the limit: the solver stops at 10000"}),
        Make(
            "onesided_tetrominoes_double_14x4.f3d", Box(14, 4, 1), Copies(onesidedTetro, 2), 1,
            kLimit, kInstant, kNoCheck,
            {"Два набора «Тетриса» 14×4",
             "Четырнадцать фигурок «Тетриса» (каждая дважды) в прямоугольнике 14×4; решений больше "
             "предела",
             "Two sets of Tetris pieces 14×4",
             "Fourteen one-sided tetrominoes (each twice) in a 14×4 rectangle; more solutions than "
             "the limit"},
            {"", "over the limit: the solver stops at 10000"}),
        Make("trominoes_l_4x3.f3d", Box(4, 3, 1), Copies({corner}, 4), 2, Exact(2), kInstant,
             kTests,
             {"Уголки 4×3", "Четыре угловых тримино в прямоугольнике 4×3", "L-trominoes 4×3",
              "Four L-trominoes in a 4×3 rectangle"},
             {"", "independent count: 4 fillings"}),
        Make("trominoes_l_6x4.f3d", Box(6, 4, 1), Copies({corner}, 8), 2, Exact(8), kInstant,
             kTests,
             {"Уголки 6×4", "Восемь угловых тримино в прямоугольнике 6×4", "L-trominoes 6×4",
              "Eight L-trominoes in a 6×4 rectangle"},
             {"", "independent count: 18 fillings"}),
        Make("trominoes_l_6x6.f3d", Box(6, 6, 1), Copies({corner}, 12), 2, Exact(25), kInstant,
             kTests,
             {"Уголки 6×6", "Двенадцать угловых тримино в квадрате 6×6", "L-trominoes 6×6",
              "Twelve L-trominoes in a 6×6 square"},
             {"", "independent count: 162 fillings, 8 symmetries"}),

        // Small polyomino sets.
        Make("polyominoes_1to3_3x3.f3d", Box(3, 3, 1), Concat({{monomino, domino}, tromino}), 2,
             Exact(6), kInstant, kTests,
             {"Полимино из 1–3 клеток 3×3", "Мономино, домино и два тримино в квадрате 3×3",
              "Polyominoes of 1 to 3 cells 3×3",
              "The monomino, the domino and both trominoes in a 3×3 square"},
             {"", "independent count: 48 fillings"}),
        Make("polyominoes_2to3_4x2.f3d", Box(4, 2, 1), Concat({{domino}, tromino}), 2, Exact(1),
             kInstant, kTests,
             {"Домино и два тримино 4×2", "Домино, прямое и угловое тримино в прямоугольнике 4×2",
              "A domino and two trominoes 4×2", "The domino and both trominoes in a 4×2 rectangle"},
             {"", "independent count: 4 fillings"}),
        Make("polyominoes_2to4_7x4.f3d", Box(7, 4, 1), Concat({{domino}, tromino, tetro}), 2,
             Exact(1522), kInstant, kTests,
             {"Полимино из 2–4 клеток 7×4",
              "Домино, два тримино и пять тетрамино в прямоугольнике 7×4",
              "Polyominoes of 2 to 4 cells 7×4",
              "The domino, both trominoes and the five tetrominoes in a 7×4 rectangle"},
             {"", "independent count: 6088 fillings"}),
        Make("polyominoes_2to4_14x2.f3d", Box(14, 2, 1), Concat({{domino}, tromino, tetro}), 2,
             Exact(84), kInstant, kTests,
             {"Полимино из 2–4 клеток 14×2", "Домино, два тримино и пять тетрамино в полосе 14×2",
              "Polyominoes of 2 to 4 cells 14×2",
              "The domino, both trominoes and the five tetrominoes in a 14×2 strip"},
             {"", "independent count: 336 fillings"}),
        Make(
            "polyominoes_2to5_11x8.f3d", Box(11, 8, 1), Concat({{domino}, tromino, tetro, pento}),
            2, kLimit, kSeconds, kNoCheck,
            {"Полимино из 2–5 клеток 11×8",
             "Домино, 2 тримино, 5 тетрамино и 12 пентамино в прямоугольнике 11×8; решений больше "
             "предела",
             "Polyominoes of 2 to 5 cells 11×8",
             "The domino, 2 trominoes, 5 tetrominoes and 12 pentominoes in an 11×8 rectangle; more "
             "solutions than the limit"},
            {"", "over the limit: the solver stops at 10000"}),

        // Dominoes.
        Make("dominoes_4x4.f3d", Box(4, 4, 1), Copies({domino}, 8), 2, Exact(9), kInstant, kTests,
             {"Домино 4×4", "Восемь домино в квадрате 4×4 (всего 36 укладок)", "Dominoes 4×4",
              "Eight dominoes in a 4×4 square (36 tilings in all)"},
             {"", "independent count: the known 36 domino tilings fall into 9 classes "
                  "under the square's 8 symmetries"}),
        // One big figure beside small ones: the frame leaves the 10x6 hole.
        Make("pentominoes_frame_30x30.f3d", Box(30, 30, 1),
             Concat({{Without(Box(30, 30, 1), Shifted(Box(10, 6, 1), 10, 12, 0))}, pento}), 2,
             Exact(2339), kSeconds, kNoCheck,
             {"Пентамино в рамке 30×30",
              "Рамка из 840 клеток оставляет в поле 30×30 окно 10×6 для двенадцати пентамино",
              "Pentominoes in a 30×30 frame",
              "A frame of 840 cells leaves a 10×6 window of the 30×30 field for the twelve "
              "pentominoes"},
             {"2339", "the 10×6 count: the frame has one place and the field's symmetries are "
                      "those of the window"}),
        Make("pentominoes_strip_20x5.f3d", Box(20, 5, 1), Concat({{Box(20, 2, 1)}, pento}), 2,
             Exact(4), kInstant, kNoCheck,
             {"Пентамино под полосой 20×2",
              "Полоса 20×2 и двенадцать пентамино в прямоугольнике 20×5",
              "Pentominoes beside a 20×2 strip",
              "A 20×2 strip and the twelve pentominoes in a 20×5 rectangle"},
             {"", "the 2 fillings of 20×3 by 4: the strip lies along one long side, and only "
                  "the turn that keeps it there is a symmetry"}),
        Make("dominoes_6x6.f3d", Box(6, 6, 1), Copies({domino}, 18), 2, Exact(930), kInstant,
             kLongTests,
             {"Домино 6×6", "Восемнадцать домино в квадрате 6×6 (всего 6728 укладок)",
              "Dominoes 6×6", "Eighteen dominoes in a 6×6 square (6728 tilings in all)"},
             {"", "independent count: the known 6728 domino tilings fall into 930 "
                  "classes under the square's 8 symmetries"}),
    };
}

} // namespace examples
