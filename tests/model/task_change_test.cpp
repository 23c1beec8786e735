// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_change.h"
#include "model/task_file.h"
#include "task_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace model;
using testing_support::BuildTask;
using testing_support::CellsFromRows;
using testing_support::SetRecordCells;

namespace {

// Copies the int list into CellCode values, so cases can be written inline.
std::vector<CellCode> Codes(std::initializer_list<int> codes)
{
    return {codes.begin(), codes.end()};
}

// Each case checks three things. It checks the form DiffCells picks, and how many cells that form
// stores, counting both sides. It also checks that RebuildCells restores after from before (true)
// and before from after (false). For example, "stroke removes" goes from {a,b,d,e} to {a,e} as
// Sets with the 2 removed cells. A shift of every cell is stored as Offset with no cells at all.
TEST(CellDiffTest, RebuildsBothWaysWithTheCheapestForm)
{
    using Kind = TaskChange::CellDiff::Kind;
    const CellCode a = MakeCellCode(0, 0, 0), b = MakeCellCode(1, 0, 0), c = MakeCellCode(2, 0, 0),
                   d = MakeCellCode(0, 1, 0), e = MakeCellCode(0, 0, 1);
    // A packed offset of one step along x; adding it to a CellCode moves a cell one place right,
    // as the "moved right" case does.
    const int right = PackedOffset(1, 0, 0);
    struct Case
    {
        const char *name;
        std::vector<CellCode> before, after;
        Kind kind;
        std::size_t stored; // cells the diff holds
    };
    const Case cases[] = {
        {"unchanged", Codes({a, b}), Codes({a, b}), Kind::Same, 0},
        {"stroke adds", Codes({a, b, e}), Codes({a, b, d, e}), Kind::Sets, 1},
        {"stroke removes", Codes({a, b, d, e}), Codes({a, e}), Kind::Sets, 2},
        {"moved right", Codes({a, d, e}),
         Codes({CellCode(a + right), CellCode(d + right), CellCode(e + right)}), Kind::Offset, 0},
        {"moved past the grid's end", Codes({MakeCellCode(29, 29, 29)}),
         Codes({ShiftedCode(MakeCellCode(29, 29, 29), PackedOffset(0, 0, 5))}), Kind::Offset, 0},
        {"cleared", Codes({e, a, c}), {}, Kind::Middle, 3},
        {"filled", {}, Codes({a, b, c}), Kind::Sets, 3},
        {"unordered", Codes({c, a, b}), Codes({c, d, b}), Kind::Middle, 2},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // DiffCells and RebuildCells take a pointer and a count for each cell list, so an empty
        // vector passes a count of 0.
        const auto diff = DiffCells(t.before.data(), static_cast<int>(t.before.size()),
                                    t.after.data(), static_cast<int>(t.after.size()));
        EXPECT_EQ(diff.kind, t.kind);
        EXPECT_EQ(diff.beforeOnly.size() + diff.afterOnly.size(), t.stored);
        EXPECT_EQ(RebuildCells(diff, t.before.data(), static_cast<int>(t.before.size()), true),
                  t.after);
        EXPECT_EQ(RebuildCells(diff, t.after.data(), static_cast<int>(t.after.size()), false),
                  t.before);
    }
}

class TaskChangeTest : public ::testing::Test
{
  protected:
    // Record 0 is the 4x3 field and records 1 to 3 are figures. Record 2 starts selected;
    // UpdateSelection must follow the selected flags so that task.single and the summary match
    // them. Every case below expects task.single to be record 2 after Undo.
    void SetUp() override
    {
        state = EditState{};
        // Field, three figures (the third unordered, as a taken-over solution
        // leaves them, and in a colour of its own), the second figure selected.
        BuildTask(task, {"####", "####", "####"},
                  {CellsFromRows({"##"}),
                   CellsFromRows({"#", "#"}),
                   {MakeCellCode(1, 1, 0), MakeCellCode(0, 0, 0)}});
        task.records[3].color = 0x00FF00; // not a standard colour
        task.ClearSelection();
        task.records[2].selected = 1;
        task.UpdateSelection();
    }

    TTask task;
    EditState state;
};

struct EditCase
{
    const char *name;
    // A named edit applied to the task and the edit state. Each case starts again from SetUp.
    std::function<void(TTask &, EditState &)> edit;
};

// For each edit, the test captures the written bytes and a snapshot, applies the edit, and derives
// a TaskChange. It then expects Undo, Redo and Undo again to give exactly the bytes of the old,
// new and old state. This shows that one change can be applied repeatedly in both directions.
TEST_F(TaskChangeTest, UndoAndRedoGiveTheWrittenBytesOfBothStates)
{
    const EditCase cases[] = {
        {"stroke on the field",
         [](TTask &t, EditState &) {
             SetRecordCells(t.records[0], CellsFromRows({"#####", "####", "###."}));
         }},
        {"move", [](TTask &t, EditState &) { t.records[2].Shift(PackedOffset(1, 1, 0)); }},
        {"clear the selection",
         [](TTask &t, EditState &) {
             t.records[2].ClearCells();
             t.records[3].ClearCells();
         }},
        {"add a figure",
         [](TTask &t, EditState &) { t.InsertFigure(t.InsertPosition(), ColorCensus{}); }},
        {"copy a figure",
         [](TTask &t, EditState &) {
             t.InsertFigure(3, ColorCensus{});
             t.records[3].CopyFrom(t.records[2]);
             t.records[3].index = 3;
         }},
        {"delete selected",
         [](TTask &t, EditState &) {
             t.records[1].selected = 1;
             t.DeleteSelected();
         }},
        {"to the front", [](TTask &t, EditState &) { t.MoveSelected(ReorderTarget::First); }},
        {"to the end", [](TTask &t, EditState &) { t.MoveSelected(ReorderTarget::Last); }},
        {"colour", [](TTask &t, EditState &) { SetSelectedColor(t, Palette[5]); }},
        {"standard colours", [](TTask &t, EditState &) { AssignStandardColors(t); }},
        {"orientation", [](TTask &t, EditState &) { t.rotation = 0; }},
        {"area and figures on field",
         [](TTask &, EditState &s) {
             s.AreaX = 12;
             s.OnField = true;
         }},
        {"take a solution",
         [](TTask &t, EditState &s) {
             // Twelve entries, as many as the 4x3 field has cells, passed to TakeSolution.
             const std::uint8_t owners[12] = {2, 2, 3, 4, 1, 3, 4, 4, 1, 1, 1, 1};
             s.OnField = true;
             t.TakeSolution(owners);
         }},
        {"clear all",
         [](TTask &t, EditState &) {
             t.FreeAll();
             t.Reset();
         }},
        {"another task read",
         [](TTask &t, EditState &s) {
             BuildTask(t, {"##", "##"}, {CellsFromRows({"##"}), CellsFromRows({"##"})});
             s.AreaY = 3;
         }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for every case, because gtest calls it only once per test and each edit
        // must start from the same task.
        SetUp();
        const std::vector<std::uint8_t> before = TaskBytes(task, state);
        const TaskSnapshot snapshot = TaskSnapshot::Take(task, state);
        c.edit(task, state);
        // Selection data is brought up to date before the bytes are taken, so the comparison does
        // not depend on a stale summary.
        task.UpdateSelection();
        const std::vector<std::uint8_t> after = TaskBytes(task, state);
        // Each case must really change the written bytes; otherwise the Undo and Redo checks would
        // pass without restoring anything.
        ASSERT_NE(before, after);
        const TaskChange change = TaskChange::Between(snapshot, task, state);
        EXPECT_FALSE(change.Empty());
        change.Undo(task, state);
        EXPECT_EQ(TaskBytes(task, state), before);
        change.Redo(task, state);
        EXPECT_EQ(TaskBytes(task, state), after);
        change.Undo(task, state);
        EXPECT_EQ(TaskBytes(task, state), before);
        // The summary and the selection follow the restored records.
        EXPECT_EQ(task.single, &task.records[2]);
    }
}

// Changing only the selection makes an empty change. A later real change still records the
// selection of its own snapshot.
TEST_F(TaskChangeTest, ASelectionAloneIsNoChangeButIsRestored)
{
    const TaskSnapshot snapshot = TaskSnapshot::Take(task, state);
    task.ClearSelection();
    task.records[3].selected = 1;
    task.UpdateSelection();
    EXPECT_TRUE(TaskChange::Between(snapshot, task, state).Empty());

    // A step restores the selection it was made with, whatever came between.
    const std::vector<std::uint8_t> before = TaskBytes(task, state);
    const TaskSnapshot second = TaskSnapshot::Take(task, state);
    // A one-step shift of the selected record 3 makes a real change. Selecting record 1 afterwards
    // then tests that Undo puts back the selection of the snapshot, not the current one.
    task.records[3].Shift(1);
    const TaskChange change = TaskChange::Between(second, task, state);
    task.ClearSelection();
    task.records[1].selected = 1;
    task.UpdateSelection();
    change.Undo(task, state);
    EXPECT_EQ(TaskBytes(task, state), before);
    // After Undo, record 3 is selected again, as it was when the second snapshot was taken.
    EXPECT_EQ(task.single, &task.records[3]);
}

// With its third argument false, TaskBytes leaves the selection out. Moving the selection keeps
// those bytes equal, while a colour change alters them.
TEST_F(TaskChangeTest, TaskBytesWithoutSelectionIgnoreOnlyTheSelection)
{
    const std::vector<std::uint8_t> content = TaskBytes(task, state, false);
    task.ClearSelection();
    task.records[0].selected = 1;
    task.UpdateSelection();
    EXPECT_EQ(TaskBytes(task, state, false), content);
    // With the selection included, the bytes differ from the selection-free form, so the selection
    // is part of the written data.
    EXPECT_NE(TaskBytes(task, state), TaskBytes(task, state, false));
    // Flipping the lowest bit of a figure's colour is a real content change and must show in the
    // selection-free bytes.
    task.records[1].color ^= 1;
    EXPECT_NE(TaskBytes(task, state, false), content);
}

// A full 30 x 30 x 30 field with a few figures: a stroke, a move and a colour
// change hold only what they changed.
TEST(TaskChangeCostTest, EditsOfALargeFieldStayCheap)
{
    const auto state = std::make_unique<EditState>();
    auto task = std::make_unique<TTask>();
    task->Reset();
    std::vector<CellCode> all;
    // The field gets every cell of the kMaxArea cube, so a whole copy of it would be far larger
    // than the limit checked below.
    for (int z = 0; z < kMaxArea; ++z)
        for (int y = 0; y < kMaxArea; ++y)
            for (int x = 0; x < kMaxArea; ++x)
                all.push_back(MakeCellCode(x, y, z));
    SetRecordCells(task->records[0], all);
    // Five figures are inserted at positions 1 to 5, each holding the first 20 cells of the field.
    for (int k = 1; k <= 5; ++k) {
        task->InsertFigure(k, ColorCensus{});
        SetRecordCells(task->records[k], std::vector<CellCode>(all.begin(), all.begin() + 20));
    }
    task->UpdateSelection();

    const EditCase cases[] = {
        {"stroke of ten cells",
         [&all](TTask &t, EditState &) {
             std::vector<CellCode> cells = all;
             // Each erase shortens the vector, so the later indices refer to the shortened list.
             // For example, i=1 removes the cell now at index 1037. All ten removed cells are
             // still distinct.
             for (int i = 0; i < 10; ++i)
                 cells.erase(cells.begin() + 1000 + 37 * i);
             SetRecordCells(t.records[0], cells);
         }},
        {"move of a figure",
         [](TTask &t, EditState &) { t.records[3].Shift(PackedOffset(0, 0, 1)); }},
        {"colour", [](TTask &t, EditState &) { t.records[2].color = 1; }},
        {"reorder",
         [](TTask &t, EditState &) {
             t.ClearSelection();
             t.records[4].selected = 1;
             t.UpdateSelection();
             t.MoveSelected(ReorderTarget::First);
         }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases run one after another on the same task, so each edit starts from the previous
        // one's result.
        const TaskSnapshot snapshot = TaskSnapshot::Take(*task, *state);
        c.edit(*task, *state);
        const TaskChange change = TaskChange::Between(snapshot, *task, *state);
        // Every change must stay under 1000 bytes even though the field holds the whole cube. This
        // is only possible if the change stores what differs, not full copies of the records.
        EXPECT_LT(change.Bytes(), 1000u);
    }
}

} // namespace
