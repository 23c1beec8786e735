// SPDX-License-Identifier: GPL-3.0-or-later
// Quarter turns and the mirror: known shapes land on the expected cells, four
// turns and two mirrors give the shape back, the three turns generate every
// orientation and the mirror none of a chiral piece's, the turned box stays in
// the area, and a refused turn leaves the task as it was, byte for byte.
#include "model/edit_state.h"
#include "model/record_turn.h"
#include "model/task.h"
#include "model/task_file.h"
#include "task_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using namespace model;
using testing_support::BuildTask;
using testing_support::CellsFromRows;
using testing_support::SetRecordCells;

namespace {

constexpr TurnKind kAllKinds[] = {TurnKind::AboutX, TurnKind::AboutY, TurnKind::AboutZ,
                                  TurnKind::Mirror};

const char *KindName(TurnKind kind)
{
    switch (kind) {
    case TurnKind::AboutX:
        return "about X";
    case TurnKind::AboutY:
        return "about Y";
    case TurnKind::AboutZ:
        return "about Z";
    case TurnKind::Mirror:
        return "mirror";
    }
    return "";
}

std::vector<CellCode> Sorted(std::vector<CellCode> cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::vector<CellCode> Cells(const TFigure &r)
{
    return {r.begin(), r.end()};
}

// A task of one figure with the given cells, selected alone, in an area.
struct OneFigure
{
    std::unique_ptr<TTask> task = std::make_unique<TTask>();
    std::unique_ptr<EditState> state = std::make_unique<EditState>();

    OneFigure(const std::vector<CellCode> &cells, std::array<int, 3> area = {7, 7, 7})
    {
        BuildTask(*task, {"#######"}, {cells});
        task->ClearSelection();
        task->records[1].selected = 1;
        task->UpdateSelection();
        state->AreaX = area[0];
        state->AreaY = area[1];
        state->AreaZ = area[2];
    }
    TFigure &figure() { return task->records[1]; }
    TurnOutcome Turn(TurnKind kind) { return TurnSelection(*task, *state, kind); }
};

// The cells moved so that their box starts at the origin, as a set.
std::set<std::array<int, 3>> Normalized(const std::vector<CellCode> &cells)
{
    std::array<int, 3> lo{kMaxArea, kMaxArea, kMaxArea};
    for (const CellCode c : cells)
        lo = {std::min(lo[0], CellX(c)), std::min(lo[1], CellY(c)), std::min(lo[2], CellZ(c))};
    std::set<std::array<int, 3>> set;
    for (const CellCode c : cells)
        set.insert({CellX(c) - lo[0], CellY(c) - lo[1], CellZ(c) - lo[2]});
    return set;
}

// Every orientation the three quarter turns reach from the shape.
std::set<std::set<std::array<int, 3>>> Orientations(const std::vector<CellCode> &cells)
{
    std::set<std::set<std::array<int, 3>>> seen{Normalized(cells)};
    std::vector<std::vector<CellCode>> open{cells};
    while (!open.empty()) {
        const std::vector<CellCode> from = open.back();
        open.pop_back();
        for (const TurnKind kind : {TurnKind::AboutX, TurnKind::AboutY, TurnKind::AboutZ}) {
            OneFigure g(from);
            EXPECT_EQ(g.Turn(kind), TurnOutcome::Turned);
            if (seen.insert(Normalized(Cells(g.figure()))).second)
                open.push_back(Cells(g.figure()));
        }
    }
    return seen;
}

const std::vector<CellCode> kF = CellsFromRows({".##", "##.", ".#."}, 2, 3, 1);
// The right-handed screw tetracube, which no turn makes into its mirror image.
const std::vector<CellCode> kScrew = CellsFromRows({"##", ".#", "", "..", ".#"}, 1, 1, 1);

} // namespace

TEST(RecordTurn, KnownShapesLandOnTheExpectedCells)
{
    struct Case
    {
        const char *name;
        std::vector<CellCode> before;
        TurnKind kind;
        std::vector<CellCode> after;
    };
    const Case cases[] = {
        // Clockwise in the editor's layer, the box's low corner kept.
        {"F about Z", kF, TurnKind::AboutZ, CellsFromRows({".#.", "###", "..#"}, 2, 3, 1)},
        {"F mirrored", kF, TurnKind::Mirror, CellsFromRows({"##.", ".##", ".#."}, 2, 3, 1)},
        // The rows of the layer become layers: y goes to z.
        {"flat L about X", CellsFromRows({"#.", "##"}), TurnKind::AboutX,
         CellsFromRows({"#.", "", "##"})},
        // z goes to x, x to -z.
        {"flat L about Y", CellsFromRows({"#.", "##"}), TurnKind::AboutY,
         CellsFromRows({".", "#", "", "#", "#"})},
        {"screw about Z", kScrew, TurnKind::AboutZ,
         CellsFromRows({".#", "##", "", "..", "#."}, 1, 1, 1)},
        {"screw about X", kScrew, TurnKind::AboutX,
         CellsFromRows({"..", "##", "", ".#", ".#"}, 1, 1, 1)},
        // A bar along y at the right edge turned along x: shifted left just enough.
        {"bar at the edge", CellsFromRows({"#", "#", "#", "#"}, 6, 3, 0), TurnKind::AboutZ,
         CellsFromRows({"####"}, 3, 3, 0)},
        // A post standing on layer z = 4 lies down in that layer: the low corner kept.
        {"post about X", CellsFromRows({"#", "", "#", "", "#"}, 0, 0, 4), TurnKind::AboutX,
         CellsFromRows({"#", "#", "#"}, 0, 0, 4)},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        OneFigure f(t.before);
        const std::uint32_t colour = f.figure().color;
        ASSERT_EQ(f.Turn(t.kind), TurnOutcome::Turned);
        EXPECT_EQ(Cells(f.figure()), Sorted(t.after));
        EXPECT_EQ(f.figure().color, colour);
        EXPECT_EQ(f.figure().selected, 1);
        EXPECT_EQ(f.figure().capacity, f.figure().cellCount);
    }
}

TEST(RecordTurn, FourTurnsAndTwoMirrorsGiveTheShapeBack)
{
    const std::vector<CellCode> shapes[] = {
        kF,
        kScrew,
        CellsFromRows({"#"}, 3, 3, 3),
        CellsFromRows({"###", "#..", "", "..#"}, 1, 0, 2),
        CellsFromRows({"#....", ".....", "....#", "", "..#.."}, 0, 1, 0),
    };
    for (std::size_t s = 0; s < std::size(shapes); ++s) {
        for (const TurnKind kind : kAllKinds) {
            SCOPED_TRACE(std::to_string(s) + " " + KindName(kind));
            OneFigure f(shapes[s]);
            const std::vector<CellCode> start = Cells(f.figure());
            const int times = kind == TurnKind::Mirror ? 2 : 4;
            for (int i = 0; i < times; ++i) {
                const TFigure &r = f.figure();
                const std::array<int, 3> corner{r.minX, r.minY, r.minZ};
                const std::array<int, 3> size{r.sizeX, r.sizeY, r.sizeZ};
                ASSERT_EQ(f.Turn(kind), TurnOutcome::Turned);
                const std::vector<CellCode> now = Cells(r);
                EXPECT_EQ(now.size(), start.size());
                EXPECT_TRUE(std::is_sorted(now.begin(), now.end()));
                EXPECT_EQ(std::adjacent_find(now.begin(), now.end()), now.end());
                // With room to spare the box keeps its low corner.
                EXPECT_EQ((std::array{r.minX, r.minY, r.minZ}), corner);
                EXPECT_EQ((std::array{r.sizeX, r.sizeY, r.sizeZ}), TurnedSize(size, kind));
            }
            EXPECT_EQ(Cells(f.figure()), start);
        }
    }
}

// The three turns reach all 24 orientations of a shape without symmetry, and
// only half of them for a piece with a half-turn symmetry; a flat piece's
// mirror image is one of its orientations, a chiral piece's is not.
TEST(RecordTurn, TurnsGenerateTheRotationsAndTheMirrorIsNotOne)
{
    struct Case
    {
        const char *name;
        std::vector<CellCode> cells;
        std::size_t orientations;
        bool mirrorIsTurn;
    };
    const Case cases[] = {
        {"F pentomino", kF, 24, true},
        {"screw tetracube", kScrew, 12, false},
        {"L tromino", CellsFromRows({"#.", "##"}), 12, true},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        const auto orientations = Orientations(t.cells);
        EXPECT_EQ(orientations.size(), t.orientations);
        OneFigure f(t.cells);
        ASSERT_EQ(f.Turn(TurnKind::Mirror), TurnOutcome::Turned);
        EXPECT_EQ(orientations.count(Normalized(Cells(f.figure()))) == 1, t.mirrorIsTurn);
    }
}

// A turn whose extent exceeds the area is refused and leaves the task as it
// was, byte for byte, the record's storage included; so does a turn with
// nothing to turn.
TEST(RecordTurn, RefusedTurnsChangeNothing)
{
    struct Case
    {
        const char *name;
        std::vector<CellCode> cells;
        std::array<int, 3> area;
        TurnKind kind;
        TurnOutcome outcome;
    };
    const Case cases[] = {
        {"about X on one layer",
         CellsFromRows({"#.", "##"}),
         {7, 7, 1},
         TurnKind::AboutX,
         TurnOutcome::DoesNotFit},
        {"about Y on one layer",
         CellsFromRows({"##"}),
         {7, 7, 1},
         TurnKind::AboutY,
         TurnOutcome::DoesNotFit},
        {"7 x 2 in 7 x 5 about Z",
         CellsFromRows({"#######", "#......"}),
         {7, 5, 1},
         TurnKind::AboutZ,
         TurnOutcome::DoesNotFit},
        {"three layers into a two-wide area",
         CellsFromRows({"#", "", "#", "", "#"}),
         {2, 7, 3},
         TurnKind::AboutY,
         TurnOutcome::DoesNotFit},
        {"empty figure", {}, {7, 7, 7}, TurnKind::AboutZ, TurnOutcome::NothingToTurn},
    };
    for (const Case &t : cases) {
        for (const bool onField : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (onField ? " on the field" : ""));
            OneFigure f(t.cells, t.area);
            if (onField && t.outcome == TurnOutcome::NothingToTurn)
                continue; // the field's cells would be turned
            f.state->OnField = onField;
            if (onField) // the field is just the figure's cells
                SetRecordCells(f.task->records[0], t.cells);
            const std::vector<std::uint8_t> bytes = TaskBytes(*f.task, *f.state);
            const TFigure before = f.figure();
            const auto grid = f.state->EditGrid;
            EXPECT_EQ(f.Turn(t.kind), t.outcome);
            EXPECT_EQ(TaskBytes(*f.task, *f.state), bytes);
            EXPECT_EQ(f.figure().cells, before.cells);
            EXPECT_EQ(f.figure().capacity, before.capacity);
            EXPECT_EQ(f.state->EditGrid, grid);
        }
    }

    // Without a single selected record, outside the figures-on-field mode.
    OneFigure f(kF);
    f.task->records[0].selected = 1;
    f.task->UpdateSelection();
    const std::vector<std::uint8_t> bytes = TaskBytes(*f.task, *f.state);
    EXPECT_EQ(f.Turn(TurnKind::AboutZ), TurnOutcome::NothingToTurn);
    EXPECT_EQ(TaskBytes(*f.task, *f.state), bytes);
}

// Outside the figures-on-field mode only the selected record turns; on the
// field every record turns with the field, so the figures keep lying on its
// cells, each in its own colour.
TEST(RecordTurn, OnTheFieldEveryRecordTurnsTogether)
{
    auto task = std::make_unique<TTask>();
    auto state = std::make_unique<EditState>();
    const std::vector<CellCode> fieldCells = CellsFromRows({"###", "##.", "#.."}, 1, 1, 0);
    const std::vector<CellCode> a = CellsFromRows({"##"}, 1, 1, 0);
    const std::vector<CellCode> b = CellsFromRows({"#", "#"}, 1, 2, 0);
    BuildTask(*task, {"###", "##.", "#.."}, {a, b});
    SetRecordCells(task->records[0], fieldCells);
    task->ClearSelection();
    task->records[2].selected = 1;
    task->UpdateSelection();

    EXPECT_EQ(TurnSelection(*task, *state, TurnKind::AboutZ), TurnOutcome::Turned);
    EXPECT_EQ(Cells(task->records[0]), fieldCells);
    EXPECT_EQ(Cells(task->records[1]), a);
    EXPECT_EQ(Cells(task->records[2]), CellsFromRows({"##"}, 1, 2, 0));

    state->OnField = true;
    const std::uint32_t colours[] = {task->records[0].color, task->records[1].color,
                                     task->records[2].color};
    EXPECT_EQ(TurnSelection(*task, *state, TurnKind::AboutZ), TurnOutcome::Turned);
    EXPECT_EQ(Cells(task->records[0]), Sorted(CellsFromRows({"###", ".##", "..#"}, 1, 1, 0)));
    EXPECT_EQ(Cells(task->records[1]), Sorted(CellsFromRows({"#", "#"}, 3, 1, 0)));
    EXPECT_EQ(Cells(task->records[2]), Sorted(CellsFromRows({".#", ".#"}, 1, 1, 0)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(task->records[i].color, colours[i]);
        for (const CellCode c : task->records[i])
            EXPECT_TRUE(std::binary_search(task->records[0].begin(), task->records[0].end(), c));
    }
    EXPECT_EQ(task->single, &task->records[2]);
}
