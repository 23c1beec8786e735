// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/check_task.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace solver_test;

// n copies of a horizontal two-cell figure.
std::vector<Shape> Dominoes(int n)
{
    return std::vector<Shape>(static_cast<std::size_t>(n), Rows({"##"}));
}

struct CheckCase
{
    const char *name;
    std::unique_ptr<model::TTask> task;
    std::string message; // empty: passes
};

TEST(CheckTask, MessagesInOrder)
{
    // An 8 x 8 board without (0,0) and (7,7): both removed cells have an even x + y, leaving 30
    // cells of one colour and 32 of the other, which 31 dominoes of one cell each colour cannot
    // cover.
    Shape board = Box(8, 8, 1);
    board.erase(std::remove(board.begin(), board.end(), Cell3{0, 0, 0}), board.end());
    board.erase(std::remove(board.begin(), board.end(), Cell3{7, 7, 0}), board.end());

    std::vector<CheckCase> cases;
    cases.push_back(
        {"only the field", MakeTask(Box(3, 3, 1), {}, 2), "Нулевое количество фигурок"});
    cases.push_back({"only an empty field", MakeTask({}, {}, 2), "Нулевое количество фигурок"});
    // 10 field cells minus 12 figure cells gives -2.
    cases.push_back({"figures have two cells more", MakeTask(Box(5, 2, 1), {Box(6, 2, 1)}, 2),
                     "Клеток поля - клеток фигурок = -2"});
    cases.push_back({"figures have two cells fewer", MakeTask(Box(4, 3, 1), {Box(5, 2, 1)}, 2),
                     "Клеток поля - клеток фигурок = 2"});
    // Totals are 0 - 0, so the check reaches the empty field.
    cases.push_back({"everything empty", MakeTask({}, {{}, {}}, 2), "Поле не содержит клеток"});
    // Totals balance (4 against 2 + 2), so the empty figure is reported, numbered from 1.
    cases.push_back({"third figure empty",
                     MakeTask(Box(4, 1, 1), {Rows({"##"}), Rows({"##"}), {}}, 2),
                     "Фигурка №3 не содержит клеток"});
    cases.push_back({"totals reported before an empty figure",
                     MakeTask(Box(4, 1, 1), {Rows({"##"}), {}}, 2),
                     "Клеток поля - клеток фигурок = 2"});
    // Totals balance at 4 cells; figure 2 is the only one with two layers.
    cases.push_back({"two-layer figure on a flat field",
                     MakeTask(Box(2, 2, 1), {Rows({"#"}), Layers({{"#"}, {"#"}}), Rows({"#"})}, 2),
                     "Фигурка №2 не плоская, хотя поле плоское"});
    cases.push_back({"two-layer figure on a deep field",
                     MakeTask(Box(1, 2, 2), {Layers({{"#"}, {"#"}}), Layers({{"#"}, {"#"}})}, 2),
                     ""});
    cases.push_back({"chessboard without opposite corners", MakeTask(board, Dominoes(31), 2),
                     "Анализ шахматной раскраски говорит о невозможности заполнения"});
    // The T covers 3 cells of one colour and 1 of the other, while the 2 x 2 has 2 of each.
    cases.push_back({"T tetromino on 2x2", MakeTask(Box(2, 2, 1), {Rows({"###", ".#."})}, 2),
                     "Анализ шахматной раскраски говорит о невозможности заполнения"});
    // The L tromino covers 2 and 1, and the single cell can make up the difference.
    cases.push_back({"L tromino and a cell on 2x2",
                     MakeTask(Box(2, 2, 1), {Rows({"##", "#."}), Rows({"#"})}, 2), ""});
    // The 5 x 4 board has 10 cells of each colour; the I, O, L and S tetrominoes cover 2 and 2,
    // only the T is out by 2.
    cases.push_back({"five tetrominoes on 5x4",
                     MakeTask(Box(5, 4, 1),
                              {Rows({"####"}), Rows({"##", "##"}), Rows({"###", ".#."}),
                               Rows({"###", "#.."}), Rows({"##.", ".##"})},
                              2),
                     "Анализ шахматной раскраски говорит о невозможности заполнения"});
    cases.push_back({"pentominoes on 10x6", MakeTask(Box(10, 6, 1), Pentominoes(), 2), ""});

    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a nonempty message, so a pass must clear it, not leave it unchanged.
        std::string message = "stale";
        // The result is true exactly when the expected message is empty.
        EXPECT_EQ(solver::CheckTask(*c.task, &message), c.message.empty());
        EXPECT_EQ(message, c.message);
    }
}

TEST(CheckTask, ChessboardTestsAAndB)
{
    struct Case
    {
        std::vector<int> imbalances;
        bool allows;
    };
    // Each list holds one colour imbalance per figure.
    const Case cases[] = {
        {{2, 0}, false},         // K = 1, M = 2, S = 2: 4 > 2
        {{0, 2}, false},         // T tetromino on 2 x 2
        {{1, 1}, true},          // K = 2 is even
        {{0, 0, 0}, true},       // no imbalance at all
        {{3, 3, 1}, false},      // B: two 3s against one other
        {{3, 3, 1, 1}, true},    // B: two others
        {{3, 3, 6}, false},      // A passes (12 > 12 fails), B only counts the others
        {{4, 4, 2}, false},      // B with v = 4
        {{5, 5, 2, 2}, true},    // B with v = 5 and two others
        {{3, 3, 4, 4, 1}, true}, // the first v with H >= 2 decides alone
        {{2, 1, 1}, true},       // A: (1 + 1) * 2 = 4 > 4 is false
        {{2, 1}, false},         // A: 4 > 3
    };
    for (const Case &c : cases) {
        // Labels failures with the printed list.
        SCOPED_TRACE(::testing::PrintToString(c.imbalances));
        EXPECT_EQ(solver::ChessboardAllows(c.imbalances), c.allows);
    }
}

TEST(CheckTask, ImbalanceCountsParityOfAllThreeCoordinates)
{
    // The 2 x 2 x 2 box has four cells of each parity; the figure is a corner cell with arms along
    // x, y and z.
    const auto task = MakeTask(Box(2, 2, 2), {Layers({{"##", "#."}, {"#.", ".."}})}, 2);
    EXPECT_EQ(solver::ChessImbalance(*task, 0), 0);
    // Counting z matters: the cell in the upper layer is odd only because z adds 1, giving 1 even
    // against 3 odd.
    EXPECT_EQ(solver::ChessImbalance(*task, 1), 2); // corner of three arms: 1 even, 3 odd
}

} // namespace
