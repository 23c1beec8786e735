// SPDX-License-Identifier: GPL-3.0-or-later
// Orientations, figure types, placements, labels and field symmetries as the
// set-up of a solve leaves them.
#include "brute_force.h"
#include "solver/orientations.h"
#include "solver/solver.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace solver_test;

std::vector<std::vector<int>> Placements(const solver::TSolver &s, int t)
{
    std::vector<std::vector<int>> out;
    const solver::TFigType &type = s.Type(t);
    for (int p = 0; p < type.placementCount; ++p)
        out.emplace_back(type.placements[p], type.placements[p] + type.cells);
    return out;
}

// Two checks on the orientation table. First, for every row, TurnCell must send all 30 cells of a
// 2 x 3 x 5 box inside the box that TurnBox reports and onto 30 distinct cells. Second, each row
// turns a probe into one of the 24 turns, and the rows give 24 different shapes.
TEST(Orientations, TableRowsAreTurnsAndTheStatedRowsFormGroups)
{
    // Apply each row to the corner cells of a 2 x 3 x 5 box and read off the map.
    const int dx = 2, dy = 3, dz = 5;
    std::vector<std::array<int, 3>> images;
    for (int row = 0; row < solver::kMaxOrientations; ++row) {
        const solver::TurnedCell box = solver::TurnBox(row, dx, dy, dz);
        std::set<std::array<int, 3>> cells;
        for (int z = 0; z < dz; ++z)
            for (int y = 0; y < dy; ++y)
                for (int x = 0; x < dx; ++x) {
                    // The last three arguments are the largest coordinates, not the sizes: 1, 2
                    // and 4 for this 2 x 3 x 5 box.
                    const auto c = solver::TurnCell(row, x, y, z, dx - 1, dy - 1, dz - 1);
                    ASSERT_TRUE(c.x >= 0 && c.x < box.x && c.y >= 0 && c.y < box.y && c.z >= 0 &&
                                c.z < box.z);
                    cells.insert({c.x, c.y, c.z});
                }
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(dx * dy * dz)) << "row " << row;
    }
    // Every row is one of the 24 turns, each once (no mirror image in space).
    const Shape probe = Layers({{"##.", "#.."}, {"#..", "..."}, {"...", "..."}, {"...", "..#"}});
    std::set<Shape> allTurns, rows;
    // Mode 2 on a field that is not flat yields the 24 turns in space.
    for (const Turn &m : AllowedTurns(2, false))
        allTurns.insert(Turned(probe, m));
    for (int row = 0; row < solver::kMaxOrientations; ++row) {
        Shape t;
        for (const Cell3 &c : probe) {
            // The probe is 3 wide, 2 deep and 4 layers high, so its largest coordinates are 2, 1
            // and 3.
            const auto r = solver::TurnCell(row, c.x, c.y, c.z, 2, 1, 3);
            t.push_back({r.x, r.y, r.z});
        }
        const Shape n = Normalized(t);
        EXPECT_TRUE(allTurns.count(n)) << "row " << row << " is not a turn";
        rows.insert(n);
    }
    EXPECT_EQ(rows.size(), 24u);
}

// Mode 0 allows only the identity. A flat field gets 4 turns in mode 1 and 8 with flips in modes 2
// and 3. In space, modes 1 and 2 both give 24.
TEST(Orientations, CountByModeAndField)
{
    EXPECT_EQ(solver::OrientationCount(0, true), 1);
    EXPECT_EQ(solver::OrientationCount(0, false), 1);
    EXPECT_EQ(solver::OrientationCount(1, true), 4);
    EXPECT_EQ(solver::OrientationCount(2, true), 8);
    EXPECT_EQ(solver::OrientationCount(3, true), 8);
    EXPECT_EQ(solver::OrientationCount(1, false), 24);
    EXPECT_EQ(solver::OrientationCount(2, false), 24);
}

// Counts of distinct orientations after Prepare: a single cell has 1 in every mode. A domino has 2
// lying flat and 3 in a deep box, one per axis. The F pentomino has all 8, and the X has 1.
TEST(Setup, DistinctOrientationsOfTheLastFigure)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<model::TTask> task;
        int orientations;
    };
    std::vector<Case> cases;
    for (int mode = 0; mode <= 2; ++mode)
        cases.push_back({"one cell", MakeTask(Box(2, 1, 1), {Rows({"#"}), Rows({"#"})}, mode), 1});
    cases.push_back(
        {"domino, flat, mode 1", MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 1), 2});
    cases.push_back(
        {"domino, flat, mode 2", MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 2), 2});
    cases.push_back(
        {"domino, deep", MakeTask(Box(2, 2, 2), std::vector<Shape>(4, Rows({"##"})), 1), 3});
    cases.push_back({"F pentomino, mode 2", MakeTask(Box(5, 1, 1), {Pentominoes()[0]}, 2), 8});
    // The field is the X itself, so the figure fills it exactly.
    cases.push_back({"X pentomino, mode 2", MakeTask(Pentominoes()[9], {Pentominoes()[9]}, 2), 1});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver::TSolver s;
        ASSERT_TRUE(s.Prepare(*c.task));
        EXPECT_EQ(s.OrientCount(), c.orientations);
    }
}

// S and Z are two types with turns only and one type once flips are allowed. The mirror screws
// stay two types even in mode 2, because space allows only the 24 turns. In mode 0 a turned copy
// is a new type, while a copy that is only moved is the same type.
TEST(Setup, FigureTypes)
{
    const Shape S = Rows({".##", "##."}), Z = Rows({"##.", ".##"});
    const Shape screwA = Layers({{"##", "#."}, {".#", ".."}});
    const Shape screwB = Layers({{"##", "#."}, {"..", "#."}});
    struct Case
    {
        const char *name;
        std::unique_ptr<model::TTask> task;
        int types;
    };
    std::vector<Case> cases;
    cases.push_back({"S and Z, turns only", MakeTask(Box(4, 2, 1), {S, Z}, 1), 2});
    cases.push_back({"S and Z, turns and flips", MakeTask(Box(4, 2, 1), {S, Z}, 2), 1});
    cases.push_back(
        {"mirror screws in space, mode 1", MakeTask(Box(2, 2, 2), {screwA, screwB}, 1), 2});
    cases.push_back(
        {"mirror screws in space, mode 2", MakeTask(Box(2, 2, 2), {screwA, screwB}, 2), 2});
    cases.push_back(
        {"turned copy in mode 0", MakeTask(Box(4, 1, 1), {Rows({"##"}), Rows({"#", "#"})}, 0), 2});
    cases.push_back(
        {"moved copy in mode 0", MakeTask(Box(4, 1, 1), {Rows({"##"}), Rows({"..##"})}, 0), 1});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver::TSolver s;
        ASSERT_TRUE(s.Prepare(*c.task));
        EXPECT_EQ(s.TypeCount(), c.types);
    }
}

// Types are numbered in the order of the record that first creates them. Equal records get
// consecutive labels. So labels 1 and 2 go to the single cells (records 1 and 5), labels 3 and 4
// go to the dominoes (records 2 and 7), and 5 to 7 go to the remaining records in task order.
TEST(Setup, EqualFiguresFarApartShareATypeAndConsecutiveLabels)
{
    // Records 2 and 7 are the same domino; the others differ.
    const auto task = MakeTask(Box(18, 1, 1),
                               {Rows({"#"}), Rows({"##"}), Rows({"###"}), Rows({"####"}),
                                Layers({{"#"}}), Rows({"#####"}), Rows({"##"})},
                               0);
    // Records 1 and 5 are single cells: a second shared type.
    solver::TSolver s;
    ASSERT_TRUE(s.Prepare(*task));
    ASSERT_EQ(s.TypeCount(), 5);
    EXPECT_EQ(s.Type(0).count, 2); // cells, created by record 1
    EXPECT_EQ(s.Type(1).count, 2); // dominoes, created by record 2
    // A type's label is the first of its consecutive labels.
    EXPECT_EQ(s.Type(1).label, 3);
    EXPECT_EQ(s.LabelRecord(1), 1);
    EXPECT_EQ(s.LabelRecord(2), 5);
    EXPECT_EQ(s.LabelRecord(3), 2);
    EXPECT_EQ(s.LabelRecord(4), 7);
    EXPECT_EQ(s.LabelRecord(5), 3);
    EXPECT_EQ(s.LabelRecord(6), 4);
    EXPECT_EQ(s.LabelRecord(7), 6);
}

// On a 2 x 2 field numbered row by row as 0 1 / 2 3, the two lying placements come before the two
// standing ones.
TEST(Setup, DominoPlacementsOnTwoByTwoInOrder)
{
    const auto task = MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 1);
    solver::TSolver s;
    ASSERT_TRUE(s.Prepare(*task));
    ASSERT_EQ(s.TypeCount(), 1);
    EXPECT_EQ(s.Type(0).count, 2);
    const std::vector<std::vector<int>> expected = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    EXPECT_EQ(Placements(s, 0), expected);
    // TotalPlacements adds up the placements of all types, which here is the one domino type.
    EXPECT_EQ(s.TotalPlacements(), 4);
}

// The L of height 3 cannot lie in a 4 x 1 strip in mode 0. Prepare still succeeds, and the type
// simply has no placements.
TEST(Setup, FigureLargerThanTheFieldHasNoPlacements)
{
    const auto task = MakeTask(Box(4, 1, 1), {Rows({"#.", "#.", "##"})}, 0);
    solver::TSolver s;
    ASSERT_TRUE(s.Prepare(*task));
    EXPECT_EQ(s.Type(0).placementCount, 0);
}

// SymmetryRow gives the orientation table row of each field symmetry. A 3 x 3 square keeps 1, 4 or
// 8 rows in modes 0, 1 and 2. A 10 x 6 rectangle keeps 4 or 2 rows. The cube keeps all 24. The
// irregular field keeps only the identity.
TEST(Symmetry, CountsAndRows)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<model::TTask> task;
        std::vector<int> rows;
    };
    const std::vector<Shape> trominoes(3, Rows({"###"}));
    const Shape soma[] = {Rows({"##", "#."}),
                          Rows({"###", "#.."}),
                          Rows({"###", ".#."}),
                          Rows({"##.", ".##"}),
                          Layers({{"##", "#."}, {".#", ".."}}),
                          Layers({{"##", "#."}, {"..", "#."}}),
                          Layers({{"##", "#."}, {"#.", ".."}})};
    const std::vector<Shape> somaPieces(std::begin(soma), std::end(soma));
    std::vector<int> all24(24);
    for (int i = 0; i < 24; ++i)
        all24[static_cast<std::size_t>(i)] = i;
    std::vector<Case> cases;
    cases.push_back({"3x3 mode 0", MakeTask(Box(3, 3, 1), trominoes, 0), {0}});
    cases.push_back({"3x3 mode 1", MakeTask(Box(3, 3, 1), trominoes, 1), {0, 1, 2, 3}});
    cases.push_back({"3x3 mode 2", MakeTask(Box(3, 3, 1), trominoes, 2), {0, 1, 2, 3, 4, 5, 6, 7}});
    cases.push_back({"10x6 mode 2", MakeTask(Box(10, 6, 1), Pentominoes(), 2), {0, 1, 4, 5}});
    cases.push_back({"10x6 mode 1", MakeTask(Box(10, 6, 1), Pentominoes(), 1), {0, 1}});
    cases.push_back({"cube mode 1", MakeTask(Box(3, 3, 3), somaPieces, 1), all24});
    cases.push_back({"cube mode 2", MakeTask(Box(3, 3, 3), somaPieces, 2), all24});
    cases.push_back(
        {"two pieces, turns of each other",
         MakeTask(Rows({"##...", "#..#.", "...##"}), {Rows({"##", "#."}), Rows({"##", "#."})}, 2),
         {0}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver::TSolver s;
        ASSERT_TRUE(s.Prepare(*c.task));
        ASSERT_EQ(s.SymmetryCount(), static_cast<int>(c.rows.size()));
        for (int k = 0; k < s.SymmetryCount(); ++k) {
            EXPECT_EQ(s.SymmetryRow(k), c.rows[static_cast<std::size_t>(k)]);
            // Source and image are inverse permutations of the field cells.
            for (int j = 0; j < s.CellCount(); ++j)
                ASSERT_EQ(s.SymmetrySource(k)[s.SymmetryImage(k)[j]], j);
        }
    }
}

// A 3 x 3 X fits at 8 x 4 = 32 corners on the 10 x 6 field. With 4 field symmetries and the X
// occurring once, only the 8 corners with x in 0..3 and y in 0..1 remain.
TEST(Symmetry, XPentominoKeepsEightOfItsThirtyTwoPlacements)
{
    const auto task = MakeTask(Box(10, 6, 1), Pentominoes(), 2);
    solver::TSolver s;
    ASSERT_TRUE(s.Prepare(*task));
    ASSERT_EQ(s.TypeCount(), 12);
    const solver::TFigType &x = s.Type(9);
    ASSERT_EQ(x.placementCount, 8);
    std::set<std::pair<int, int>> corners;
    for (int p = 0; p < x.placementCount; ++p) {
        // The lowest cell of an X is the top of its cross: (corner x + 1, corner y).
        const int top = x.placements[p][0];
        // The field is 10 wide, so the index modulo 10 is the column and the index divided by 10
        // is the row. For example, index 12 gives corner (1, 1).
        corners.insert({top % 10 - 1, top / 10});
    }
    const std::set<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                                    {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(corners, expected);
    // The other types keep all their placements.
    EXPECT_EQ(s.Type(1).placementCount, 6 * 6 + 10 * 2); // I: lying 6 x 6, standing 10 x 2
}

// Each 2 x 2 square fits at 3 x 3 = 9 corners. The field has 8 symmetries, yet all 9 stay because
// no figure occurs only once.
TEST(Symmetry, NoPlacementRemovedWhenEveryFigureOccursTwice)
{
    const auto task = MakeTask(Box(4, 4, 1), std::vector<Shape>(4, Rows({"##", "##"})), 2);
    solver::TSolver s;
    ASSERT_TRUE(s.Prepare(*task));
    EXPECT_EQ(s.SymmetryCount(), 8);
    EXPECT_EQ(s.Type(0).placementCount, 9);
}

} // namespace
