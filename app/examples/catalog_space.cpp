// SPDX-License-Identifier: GPL-3.0-or-later
// Sample tasks in space: the Soma cube and Soma figures, tetracubes and
// pentacubes in boxes, the block puzzles of Slothouber and Graatsma and of
// Conway, boxes of identical bricks and two 4 x 4 x 4 cubes over the limit.
#include "app/examples/catalog_builder.h"

namespace examples {
namespace {

// The eight tetracubes: I, O, T, L, S, the two screws A and B, the branch P.
std::vector<Shape> Tetracubes()
{
    // Defines the space sample tasks as one table. SpacePuzzles builds the piece sets once, and
    // two local lambdas shorten the rows that differ only in field, count and texts. Tetracubes
    // and SolidPentacubes derive the cube sets from the flat generators and the Soma pieces. The
    // big lambda, the tetracube list and the 4×4×4 row index these sets by position, so their
    // order must stay as it is. Each row goes through Make as in the flat table, and the list
    // returns in catalogue order.
    const std::vector<Shape> soma = SomaPieces();
    // Tetrominoes() comes first, then the Soma pieces at indices 4, 5 and 6. SomaPieces must
    // return at least seven shapes, and big indexes this list up to k = 7, so it needs eight
    // entries.
    return Concat({Tetrominoes(), {soma[4], soma[5], soma[6]}});
}

// The seventeen pentacubes that do not lie in a plane, mirror twins apart.
std::vector<Shape> SolidPentacubes()
{
    // Keeps the order of Polyforms(5, Turns::Space), so solid12 below takes the first twelve
    // non-flat shapes in that order.
    std::vector<Shape> solid;
    for (const Shape &s : Polyforms(5, Turns::Space)) {
        // A shape counts as flat only when every one of its cells has z == 0; a single raised cell
        // makes it solid.
        bool flat = true;
        for (const Cell &c : s)
            flat = flat && c.z == 0;
        // A shape with no cells stays flat by this test and is dropped.
        if (!flat)
            solid.push_back(s);
    }
    return solid;
}

// Source of every somaFigure row. These counts come only from an independent tally, so the
// published field stays empty.
constexpr const char *kSomaSource =
    "independent count (turns only: a figure and its mirror image are different "
    "tasks)";
// Shared by both tetracube boxes and every big row. The stored count equals the published one,
// with no doubling, because the published convention keeps mirror images apart as this program
// does.
constexpr const char *kIshino =
    "published (K. Ishino, via mathematische-basteleien.de), counted up to turns with mirror "
    "images apart, as here; the independent count agrees";
// Used where the published count merges mirror images, so the stored count is twice the published
// one: 3940 × 2 = 7880 for the 5×4×3 box, 264 × 2 = 528 for 6×5×2 and 12 × 2 = 24 for 10×3×2.
constexpr const char *kMirrorTwice =
    "published count up to turns and mirror images; in space this program keeps mirror images "
    "apart, so every one counts twice";

} // namespace

// As in the flat table, strings passed through c_str() stay alive until every Make call in the
// return list has copied them.
std::vector<Puzzle> SpacePuzzles()
{
    // The seven Soma pieces. somaFigure gives them to every figure row, and the walled box puts
    // one wall figure in front of them.
    const std::vector<Shape> soma = SomaPieces();
    // Used as flat pentacubes in three boxes: 12 × 5 = 60 cells fill 10×3×2, 6×5×2 and 5×4×3
    // alike.
    const std::vector<Shape> pento = Pentominoes();
    // The 4×4×4 row takes positions 2, 3, 4 and 1 of this list, four copies each: 16 pieces × 4 =
    // 64 cells.
    const std::vector<Shape> tetro = Tetrominoes();
    // Built once so that big can index it and both tetracube boxes can share it.
    const std::vector<Shape> tetracubes = Tetracubes();
    const std::vector<Shape> solid = SolidPentacubes();
    // Needs at least twelve solid shapes for the slice. Twelve five-cell pieces give 60 cells for
    // the 5×4×3 box, and 60 + 4 = 64 with the 2×2 square for the 4×4×4 cube.
    const std::vector<Shape> solid12(solid.begin(), solid.begin() + 12);
    // kMirrorTwice plus a note that the tally agrees. The 10×3×2 and 6×5×2 boxes pass it through
    // c_str(), while the unchecked 5×4×3 box uses kMirrorTwice alone.
    const std::string pentoBox = std::string(kMirrorTwice) + "; the independent count agrees";

    // The tetracube magnified twice in every direction, filled by all eight.
    const auto big = [&](const char *file, int k, Count count, Texts texts, const char *published) {
        // Magnified(…, 2) doubles the chosen tetracube in every direction, so its 4 cells become 4
        // × 8 = 32, the total of the eight four-cell pieces. k must lie in 0..7. Every big row
        // fixes mode 2, kInstant and kTests, and stores the published count beside kIshino.
        return Make(file, Magnified(tetracubes[static_cast<std::size_t>(k)], 2), tetracubes, 2,
                    count, kInstant, kTests, texts, {published, kIshino});
    };
    const auto somaFigure = [&](const char *file, Shape field, int count, Texts texts) {
        // Every figure row uses mode 2, an exact count, kInstant and kTests, with no published
        // count, and moves the field into Make for normalizing. A field needs the 27 cells of the
        // Soma cube, e.g. Heights({"234", "234", "234"}) = 3 × 9 and Heights({"77", "76"}) = 14 +
        // 13.
        return Make(file, std::move(field), soma, 2, Exact(count), kInstant, kTests, texts,
                    {"", kSomaSource});
    };

    // The Soma cube stores 2 × 240 = 480, because the published count merges mirror images. The
    // walled box stores 11520 / 4 = 2880, and its wall figure is 100 − 27 = 73 cells. The 5×5×5
    // block row stores 27456 / 24 = 1144, and the 2×2×2 brick row groups its 9 fillings into 2
    // classes.
    return {
        // Soma.
        Make("soma_3x3x3.f3d", Box(3, 3, 3), soma, 2, Exact(480), kInstant, kLongTests,
             {"Кубик Сома", "Семь фигурок Пита Хейна складываются в куб 3×3×3", "Soma cube",
              "Piet Hein's seven pieces make a 3×3×3 cube"},
             {"240", "published (Conway and Guy 1962): 240 up to turns and mirror images; here "
                     "mirror images are apart: 2 × 240; the independent count agrees"}),
        somaFigure("soma_pyramid.f3d", Heights({".111.", "11211", "12321", "11211", ".111."}), 14,
                   {"Сома: пирамида", "Пирамида высотой 3 на основании 5×5 без углов",
                    "Soma: pyramid", "A pyramid 3 high on a 5×5 base without its corners"}),
        somaFigure("soma_step_pyramid.f3d",
                   Layers({{"#####", "#####", "#####"},
                           {".###.", ".###.", ".###."},
                           {".....", ".###.", "....."}}),
                   174,
                   {"Сома: ступенчатая пирамида", "Слои 5×3, 3×3 и 3×1 друг на друге",
                    "Soma: step pyramid", "Layers of 5×3, 3×3 and 3×1 on top of each other"}),
        somaFigure("soma_bathtub.f3d",
                   Layers({{"#####", "#####", "#####"}, {"#####", "#...#", "#####"}}), 158,
                   {"Сома: ванна", "Ящик 5×3×2 с углублением 3×1 сверху", "Soma: bathtub",
                    "A 5×3×2 box with a 3×1 hollow on top"}),
        somaFigure("soma_steps.f3d", Heights({"234", "234", "234"}), 2346,
                   {"Сома: ступени", "Три ступени высотой 2, 3 и 4 кубика и шириной 3",
                    "Soma: steps", "Three steps 2, 3 and 4 cubes high and 3 wide"}),
        somaFigure("soma_stairs.f3d", Heights({"123", "234", "345"}), 2800,
                   {"Сома: лестница по диагонали", "Квадрат 3×3 из столбиков высотой от 1 до 5",
                    "Soma: diagonal stairs", "A 3×3 square of columns rising from 1 to 5"}),
        somaFigure("soma_skyscraper.f3d", Heights({"77", "76"}), 1520,
                   {"Сома: небоскрёб", "Башня 2×2 высотой 7 без одного верхнего кубика",
                    "Soma: skyscraper", "A 2×2 tower 7 high, one top cube missing"}),
        somaFigure("soma_wall.f3d", Heights({"3333", "3333", "111"}), 2454,
                   {"Сома: стена", "Стена 4×2 высотой 3 с приступком из трёх кубиков", "Soma: wall",
                    "A 4×2 wall 3 high with a ledge of three cubes"}),
        somaFigure("soma_tunnel.f3d",
                   Layers({{"##.##", "##.##", "##.##"}, {"#####", "#####", "#####"}}), 588,
                   {"Сома: туннель", "Плита 5×3 на двух опорах 2×3 с проходом между ними",
                    "Soma: tunnel", "A 5×3 slab on two 2×3 piers with a passage between them"}),
        somaFigure("soma_well.f3d", Heights({"443", "4.3", "333"}), 460,
                   {"Сома: колодец", "Стенки высотой 3 и 4 вокруг колодца 1×1", "Soma: well",
                    "Walls 3 and 4 high around a 1×1 shaft"}),
        somaFigure("soma_sofa.f3d", Heights({"33333", "32223"}), 1438,
                   {"Сома: диван", "Спинка высотой 3, сиденье высотой 2 и два подлокотника",
                    "Soma: sofa", "A back 3 high, a seat 2 high and two armrests"}),
        somaFigure("soma_armchair.f3d", Heights({"333", "323", "323", "1.1"}), 272,
                   {"Сома: кресло", "Спинка, подлокотники, сиденье и две передние ножки",
                    "Soma: armchair", "A back, armrests, a seat and two front feet"}),
        somaFigure("soma_bed.f3d", Heights({"3222", "3222", "3222"}), 2578,
                   {"Сома: кровать", "Изголовье высотой 3 и ложе 3×3 высотой 2", "Soma: bed",
                    "A headboard 3 high and a 3×3 bed 2 high"}),
        somaFigure("soma_snake.f3d", Heights({"22...", "222..", ".232.", "..222", "...22"}), 44,
                   {"Сома: змея", "Извилистая полоса высотой 2 с горбом посередине", "Soma: snake",
                    "A winding band 2 high with a hump in the middle"}),

        // Tetracubes.
        Make(
            "tetracubes_4x4x2.f3d", Box(4, 4, 2), tetracubes, 2, Exact(1390), kInstant, kLongTests,
            {"Тетракубы 4×4×2",
             "Восемь тетракубов (пять плоских, два винта и тренога) в коробке 4×4×2 — это квадрат, "
             "увеличенный вдвое",
             "Tetracubes 4×4×2",
             "The eight tetracubes (five flat ones, two screws and the tripod) in a 4×4×2 box, the "
             "square magnified twice"},
            {"1390", kIshino}),
        Make("tetracubes_8x2x2.f3d", Box(8, 2, 2), tetracubes, 2, Exact(224), kInstant, kTests,
             {"Тетракубы 8×2×2",
              "Восемь тетракубов в брусе 8×2×2 — это прямой тетракуб, увеличенный вдвое",
              "Tetracubes 8×2×2",
              "The eight tetracubes in an 8×2×2 bar, the straight tetracube magnified twice"},
             {"224", kIshino}),
        big("tetracubes_big_t.f3d", 2, Exact(356),
            {"Тетракубы: T вдвое", "Восемь тетракубов складывают T-тетракуб, увеличенный вдвое",
             "Tetracubes: T twice", "The eight tetracubes build the T tetracube magnified twice"},
            "356"),
        big("tetracubes_big_l.f3d", 3, Exact(1804),
            {"Тетракубы: L вдвое", "Восемь тетракубов складывают L-тетракуб, увеличенный вдвое",
             "Tetracubes: L twice", "The eight tetracubes build the L tetracube magnified twice"},
            "1804"),
        big("tetracubes_big_s.f3d", 4, Exact(770),
            {"Тетракубы: S вдвое", "Восемь тетракубов складывают S-тетракуб, увеличенный вдвое",
             "Tetracubes: S twice", "The eight tetracubes build the S tetracube magnified twice"},
            "770"),
        big("tetracubes_big_a.f3d", 5, Exact(803),
            {"Тетракубы: винт A вдвое", "Восемь тетракубов складывают винт A, увеличенный вдвое",
             "Tetracubes: screw A twice", "The eight tetracubes build screw A magnified twice"},
            "803"),
        big("tetracubes_big_b.f3d", 6, Exact(803),
            {"Тетракубы: винт B вдвое",
             "Восемь тетракубов складывают винт B (зеркальный A), увеличенный вдвое",
             "Tetracubes: screw B twice",
             "The eight tetracubes build screw B (the mirror image of A) magnified twice"},
            "803"),
        big("tetracubes_big_p.f3d", 7, Exact(126),
            {"Тетракубы: тренога вдвое", "Восемь тетракубов складывают треногу, увеличенную вдвое",
             "Tetracubes: tripod twice", "The eight tetracubes build the tripod magnified twice"},
            "126"),

        // The twelve pentominoes as flat pentacubes.
        Make("pentominoes_10x3x2.f3d", Box(10, 3, 2), pento, 2, Exact(24), kInstant, kLongTests,
             {"Пентамино в коробке 10×3×2", "Двенадцать плоских пентакубов в коробке 10×3×2",
              "Pentominoes in a 10×3×2 box", "The twelve flat pentacubes in a 10×3×2 box"},
             {"12", pentoBox.c_str()}),
        Make("pentominoes_6x5x2.f3d", Box(6, 5, 2), pento, 2, Exact(528), kInstant, kLongTests,
             {"Пентамино в коробке 6×5×2", "Двенадцать плоских пентакубов в коробке 6×5×2",
              "Pentominoes in a 6×5×2 box", "The twelve flat pentacubes in a 6×5×2 box"},
             {"264", pentoBox.c_str()}),
        Make("pentominoes_5x4x3.f3d", Box(5, 4, 3), pento, 2, Exact(7880), kSeconds, kNoCheck,
             {"Пентамино в коробке 5×4×3", "Двенадцать плоских пентакубов в коробке 5×4×3",
              "Pentominoes in a 5×4×3 box", "The twelve flat pentacubes in a 5×4×3 box"},
             {"3940", kMirrorTwice}),
        Make("pentacubes_solid_5x4x3.f3d", Box(5, 4, 3), solid12, 2, kLimit, kSeconds, kNoCheck,
             {"Объёмные пентакубы 5×4×3",
              "Двенадцать неплоских пентакубов в коробке 5×4×3; решений больше предела",
              "Solid pentacubes 5×4×3",
              "Twelve pentacubes that do not lie flat in a 5×4×3 box; more solutions than the "
              "limit"},
             {"", "over the limit: the solver stops at 10000"}),

        // Block puzzles.
        Make("slothouber_graatsma_3x3x3.f3d", Box(3, 3, 3),
             Concat({Copies({Box(2, 2, 1)}, 6), Copies({Box(1, 1, 1)}, 3)}), 2, Exact(1), kInstant,
             kTests,
             {"Головоломка Слотхаубера — Граатсмы",
              "Шесть брусков 1×2×2 и три кубика в кубе 3×3×3: решение единственно",
              "Slothouber–Graatsma puzzle",
              "Six 1×2×2 blocks and three unit cubes in a 3×3×3 cube: the solution is unique"},
             {"1",
              "published: one solution up to turns and mirror images; its mirror image is also "
              "a turn of it, so here too 1; the independent count agrees"}),
        Make("conway_5x5x5.f3d", Box(5, 5, 5),
             Concat({Copies({Box(4, 2, 1)}, 13),
                     {Box(2, 2, 2), Box(2, 2, 1)},
                     Copies({Box(3, 1, 1)}, 3)}),
             2, Exact(1144), kInstant, kLongTests,
             {"Головоломка Конвея 5×5×5",
              "Тринадцать брусков 1×2×4, куб 2×2×2, брусок 1×2×2 и три бруска 1×1×3 в кубе 5×5×5",
              "Conway's puzzle 5×5×5",
              "Thirteen 1×2×4 blocks, a 2×2×2 cube, a 1×2×2 block and three 1×1×3 rods in a "
              "5×5×5 cube"},
             {"", "independent count: 27456 fillings, no solution has a symmetry"}),

        // Boxes of identical bricks.
        Make("bricks_1x1x2_2x2x2.f3d", Box(2, 2, 2), Copies({Box(2, 1, 1)}, 4), 2, Exact(2),
             kInstant, kTests,
             {"Домино в кубе 2×2×2", "Четыре бруска 1×1×2 в кубе 2×2×2 (всего 9 укладок)",
              "Dominoes in a 2×2×2 cube", "Four 1×1×2 bricks in a 2×2×2 cube (9 tilings in all)"},
             {"", "independent count: 9 fillings in 2 classes under the 24 turns"}),
        Make("bricks_1x2x2_4x4x2.f3d", Box(4, 4, 2), Copies({Box(2, 2, 1)}, 8), 2, Exact(32),
             kInstant, kTests,
             {"Плитки 1×2×2 в коробке 4×4×2", "Восемь одинаковых плиток 1×2×2 в коробке 4×4×2",
              "1×2×2 plates in a 4×4×2 box", "Eight equal 1×2×2 plates in a 4×4×2 box"},
             {"", "independent count: 165 fillings"}),
        Make("bricks_1x2x3_3x4x3.f3d", Box(3, 4, 3), Copies({Box(3, 2, 1)}, 6), 2, Exact(12),
             kInstant, kTests,
             {"Бруски 1×2×3 в коробке 3×4×3", "Шесть одинаковых брусков 1×2×3 в коробке 3×4×3",
              "1×2×3 bricks in a 3×4×3 box", "Six equal 1×2×3 bricks in a 3×4×3 box"},
             {"", "independent count: 64 fillings"}),
        Make("bricks_1x1x3_3x3x3.f3d", Box(3, 3, 3), Copies({Box(3, 1, 1)}, 9), 2, Exact(3),
             kInstant, kTests,
             {"Бруски 1×1×3 в кубе 3×3×3", "Девять одинаковых брусков 1×1×3 в кубе 3×3×3",
              "1×1×3 rods in a 3×3×3 cube", "Nine equal 1×1×3 rods in a 3×3×3 cube"},
             {"", "independent count: 21 fillings"}),
        Make("bricks_l3_3x3x3.f3d", Box(3, 3, 3), Copies({Flat({"##", "#."})}, 9), 2, Exact(222),
             kInstant, kLongTests,
             {"Уголки в кубе 3×3×3", "Девять угловых трикубов в кубе 3×3×3",
              "L-tricubes in a 3×3×3 cube", "Nine L-tricubes in a 3×3×3 cube"},
             {"", "independent count: 5328 fillings"}),
        Make("bricks_1x2x4_4x4x4.f3d", Box(4, 4, 4), Copies({Box(4, 2, 1)}, 8), 2, Exact(37),
             kInstant, kTests,
             {"Бруски 1×2×4 в кубе 4×4×4", "Восемь одинаковых брусков 1×2×4 в кубе 4×4×4",
              "1×2×4 bricks in a 4×4×4 cube", "Eight equal 1×2×4 bricks in a 4×4×4 cube"},
             {"", "independent count: 486 fillings"}),

        // Cubes 4 x 4 x 4 over the limit.
        Make("bedlam_type_4x4x4.f3d", Box(4, 4, 4), Concat({solid12, {Box(2, 2, 1)}}), 2, kLimit,
             kSeconds, kNoCheck,
             {"Куб в духе «Бедлама» 4×4×4",
              "Двенадцать объёмных пентакубов и квадрат 2×2 в кубе 4×4×4; решений больше предела",
              "Bedlam-type cube 4×4×4",
              "Twelve solid pentacubes and a 2×2 square in a 4×4×4 cube; more solutions than the "
              "limit"},
             {"", "over the limit: the solver stops at 10000"}),
        Make("tetris_type_4x4x4.f3d", Box(4, 4, 4),
             Copies({tetro[2], tetro[3], tetro[4], tetro[1]}, 4), 2, kLimit, kInstant, kNoCheck,
             {"Куб из фигурок «Тетриса» 4×4×4",
              "По четыре тетракуба T, L, S и квадрата в кубе 4×4×4; решений больше предела",
              "Tetris-type cube 4×4×4",
              "Four each of the T, L, S and square tetracubes in a 4×4×4 cube; more solutions than "
              "the limit"},
             {"", "over the limit: the solver stops at 10000"}),

        // Soma inside walls: one figure of 73 cubes around the 3x3x3 room.
        Make("soma_walled_box.f3d", Box(5, 5, 4),
             Concat({{Without(Box(5, 5, 4), Shifted(Box(3, 3, 3), 1, 1, 1))}, soma}), 2,
             Exact(2880), kInstant, kNoCheck,
             {"Сома в ящике со стенками",
              "Ящик 5×5×4 со стенками из одной фигуры и кубик Сома внутри", "Soma in a walled box",
              "A 5×5×4 box whose walls are one figure, the Soma cube inside"},
             {"", "the 11520 fillings of the Soma cube under the four turns that keep the walls"}),
    };
}

} // namespace examples
