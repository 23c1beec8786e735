// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "task_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace model;
using testing_support::BuildTask;
using testing_support::CellsFromRows;

namespace {

// Each test gets a fresh fixture, so the task starts unreset with count 0, as
// ResetLeavesOneSelectedEmptyField checks. The helpers build tasks whose figures can be told apart
// by colour, then read order and selection back as strings.
class TaskTest : public ::testing::Test
{
  protected:
    // Field and n one-cell figures; figure k sits at (k-1, 0, 0) and gets colour k.
    void BuildFigures(int n)
    {
        // Freeing and resetting first lets the table-driven tests call BuildFigures once per case
        // without records of the previous case surviving. Reset also leaves record 0 as the
        // selected empty field.
        task.FreeAll();
        task.Reset();
        for (int k = 1; k <= n; ++k) {
            task.records[k].Init(k, false);
            // The colour records the figure's original number, which Order() reads back after
            // records are moved or deleted.
            task.records[k].color = static_cast<std::uint32_t>(k);
            testing_support::SetRecordCells(task.records[k], {MakeCellCode(k - 1, 0, 0)});
        }
        // The count includes the field at index 0, so n figures give n + 1 records.
        task.count = n + 1;
        // Reset had selected the field; clearing its flag before UpdateSelection keeps it out of
        // the starting selection.
        task.records[0].selected = 0;
        task.UpdateSelection();
    }

    void Select(std::initializer_list<int> positions)
    {
        // The summary fields (selCount, single, firstSel, lastSel) are recomputed by
        // UpdateSelection once the flags are set; an empty list leaves no record flagged.
        task.ClearSelection();
        for (const int p : positions)
            task.records[p].selected = 1;
        task.UpdateSelection();
    }

    // Original numbers (the colours) of the figures in list order, e.g. "2 4 1 3 5".
    std::string Order() const
    {
        // Record 0, the field, is skipped, so a task with no figures gives an empty string, as in
        // the all-figures delete case.
        std::string s;
        for (int i = 1; i < task.count; ++i)
            s += (i > 1 ? " " : "") + std::to_string(task.records[i].color);
        return s;
    }

    std::string Selected() const
    {
        // Unlike Order(), this includes the field as the first character, e.g. "101110" for the
        // field and records 2 to 4 of six records.
        std::string s;
        for (int i = 0; i < task.count; ++i)
            s += task.records[i].selected ? '1' : '0';
        return s;
    }

    // The task lives on the heap and task is a reference to it; owner must stay declared before
    // task so that it is built first.
    std::unique_ptr<TTask> owner = std::make_unique<TTask>();
    TTask &task = *owner;
    // Paint and move calls read the mode flags and area sizes from edit and write into its grid.
    EditState edit;
};

} // namespace

TEST_F(TaskTest, ResetLeavesOneSelectedEmptyField)
{
    // Before Reset, a new task has no records and a rotation of 2.
    EXPECT_EQ(task.count, 0);
    EXPECT_EQ(task.rotation, 2);
    task.Reset();
    EXPECT_EQ(task.count, 1);
    EXPECT_EQ(task.records[0].selected, 1);
    EXPECT_EQ(task.records[0].color, 0xE6E6E6u);
    EXPECT_EQ(task.records[0].cellCount, 0);
    EXPECT_EQ(task.records[0].sizeX + task.records[0].sizeY + task.records[0].sizeZ, 0);
    EXPECT_EQ(task.selCount, 1);
    EXPECT_EQ(task.single, &task.records[0]);
    // firstSel and lastSel stay -1 when only the field is selected.
    EXPECT_EQ(task.firstSel, -1);
    EXPECT_EQ(task.lastSel, -1);
}

TEST_F(TaskTest, UpdateSelectionSummarises)
{
    BuildFigures(4);
    // With the field selected, firstSel stays -1 while lastSel still reports figure 3, and two
    // selected records leave single null.
    Select({0, 3});
    EXPECT_EQ(task.selCount, 2);
    EXPECT_EQ(task.single, nullptr);
    EXPECT_EQ(task.firstSel, -1);
    EXPECT_EQ(task.lastSel, 3);
    Select({2, 4});
    EXPECT_EQ(task.firstSel, 2);
    EXPECT_EQ(task.lastSel, 4);
    // A lone selected record is exposed through single as a pointer into records.
    Select({3});
    EXPECT_EQ(task.single, &task.records[3]);
}

TEST_F(TaskTest, SelectRange)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> before;
        int p;
        const char *after; // selection flags of records 0..5
    };
    // Traced from the table: a p past the last selected record adds the records from there up to p
    // and keeps the rest (0 and 2, p 4: 2..4 added, giving 101110). A p inside the selection keeps
    // the first selected record through p and drops the others (1 and 5, p 3: 011100). A p before
    // the first selects p through the last. The field counts as position 0 here.
    const Case cases[] = {
        {"nothing selected", {}, 3, "000100"},
        {"field and 2, up to 4", {0, 2}, 4, "101110"},
        {"field, 2 and 4, inside", {0, 2, 4}, 3, "111100"},
        {"before the first", {3, 4}, 1, "011110"},
        {"inside a range", {1, 5}, 3, "011100"},
        {"field only", {0}, 2, "111000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuildFigures(5);
        Select(c.before);
        task.SelectRange(c.p);
        EXPECT_EQ(Selected(), c.after);
    }
}

TEST_F(TaskTest, DeleteSelected)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> selected;
        bool deleted;
        const char *order;
        int newSelection;
    };
    // newSelection is the record expected to be selected alone afterwards, and -1 means it is not
    // checked. After the middle two go, original 4 sits at index 2 and is selected. After the last
    // two go, the new last figure at index 2 is selected, and with all figures gone, the field is.
    // Deleting nothing, or only the field, returns false and keeps the order.
    const Case cases[] = {
        {"middle two", {2, 3}, true, "1 4", 2},     {"last two", {3, 4}, true, "1 2", 2},
        {"all figures", {1, 2, 3, 4}, true, "", 0}, {"field only", {0}, false, "1 2 3 4", -1},
        {"nothing", {}, false, "1 2 3 4", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuildFigures(4);
        Select(c.selected);
        EXPECT_EQ(task.DeleteSelected(), c.deleted);
        EXPECT_EQ(Order(), c.order);
        if (c.newSelection >= 0) {
            EXPECT_EQ(task.single, &task.records[c.newSelection]);
            EXPECT_EQ(task.records[c.newSelection].selected, 1);
        }
        // Each surviving figure still holds its one cell, so cells stay with their records as the
        // list closes up.
        task.UpdateSelection();
        for (int i = 1; i < task.count; ++i)
            EXPECT_EQ(task.records[i].cellCount, 1);
    }
}

TEST_F(TaskTest, ReorderMovesTheSelectionAsABlock)
{
    struct Case
    {
        const char *name;
        ReorderTarget target;
        std::initializer_list<int> selected;
        const char *order;
    };
    // The selected figures are gathered into one block. Prev starts it one place before the first
    // selected figure and Next one place after it (2 and 4 give 1 3 2 4 5); First and Last put it
    // at either end. A block already at that edge stays put, and a selection that includes the
    // field moves nothing.
    const Case cases[] = {
        {"2 and 4 left", ReorderTarget::Prev, {2, 4}, "2 4 1 3 5"},
        {"2 and 4 right", ReorderTarget::Next, {2, 4}, "1 3 2 4 5"},
        {"2 and 4 to the end", ReorderTarget::Last, {2, 4}, "1 3 5 2 4"},
        {"2 and 4 to the start", ReorderTarget::First, {2, 4}, "2 4 1 3 5"},
        {"first stays first", ReorderTarget::Prev, {1}, "1 2 3 4 5"},
        {"last stays last", ReorderTarget::Next, {5}, "1 2 3 4 5"},
        {"field selected: nothing moves", ReorderTarget::Last, {0, 1}, "1 2 3 4 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuildFigures(5);
        Select(c.selected);
        task.MoveSelected(c.target);
        EXPECT_EQ(Order(), c.order);
        // Cells must travel with their records through the reorder.
        for (int i = 1; i < task.count; ++i)
            EXPECT_EQ(task.records[i].cellCount, 1) << "record " << i;
    }
}

TEST_F(TaskTest, InsertFigure)
{
    BuildFigures(2);
    Select({1});
    // With figure 1 selected, the new figure goes right after it, at index 2.
    EXPECT_EQ(task.InsertPosition(), 2);
    ColorCensus census;
    // Every slot counts 3 except slots 5 and 9 at 1; these two tie as least used, and the lower
    // slot, 5, gives the new figure its colour.
    census.ColorCounts.fill(3);
    census.ColorCounts[5] = 1;
    census.ColorCounts[9] = 1;
    ASSERT_TRUE(task.InsertFigure(2, census));
    task.UpdateSelection();
    // The field plus three figures: the inserted one is empty and selected alone, and old figure 2
    // moved to index 3 with its cell.
    EXPECT_EQ(task.count, 4);
    EXPECT_EQ(Order(), std::to_string(1) + " " + std::to_string(Palette[5]) + " 2");
    EXPECT_EQ(task.single, &task.records[2]);
    EXPECT_EQ(task.records[2].cellCount, 0);
    EXPECT_EQ(task.records[3].cellCount, 1);

    // The colour to avoid is skipped even when it is the least used; ties go low.
    census.ColorCounts.fill(0);
    EXPECT_EQ(task.PickNewColor(census, Palette[0]), Palette[1]);
    // A colour outside the palette excludes nothing, so with all counts equal the lowest slot
    // wins.
    EXPECT_EQ(task.PickNewColor(census, 0x123456), Palette[0]);

    Select({});
    // With nothing selected, new figures go at the end, at index count.
    EXPECT_EQ(task.InsertPosition(), task.count);
}

TEST_F(TaskTest, InsertFigureRefusesAFullTask)
{
    // 254 figures plus the field make 255 records. InsertFigure then returns false and leaves the
    // count, the selection and the existing colours as they were.
    BuildFigures(254);
    EXPECT_EQ(task.count, 255);
    Select({7});
    EXPECT_FALSE(task.InsertFigure(3, ColorCensus{}));
    EXPECT_EQ(task.count, 255);
    EXPECT_EQ(task.records[7].selected, 1);
    EXPECT_EQ(task.records[3].color, 3u);
}

TEST_F(TaskTest, PaintAllOnField)
{
    // A four-cell field in a row has figure 1 on its second cell. In the on-field mode the grid
    // holds record index + 1, so field cells read 1 and figure 1's cell reads 2. PaintAllIntoGrid
    // returns false here, while the next test gets true when the area had to grow.
    BuildTask(task, {"####"}, {{MakeCellCode(1, 0, 0)}});
    edit.OnField = true;
    EXPECT_FALSE(task.PaintAllIntoGrid(edit));
    const int along[] = {edit.EditGrid[MakeCellCode(0, 0, 0)], edit.EditGrid[MakeCellCode(1, 0, 0)],
                         edit.EditGrid[MakeCellCode(2, 0, 0)],
                         edit.EditGrid[MakeCellCode(3, 0, 0)]};
    EXPECT_EQ((std::array{along[0], along[1], along[2], along[3]}), (std::array{1, 2, 1, 1}));
    // MeasureGrid counts 4 for the field, though the grid shows the figure on one of its cells,
    // and 1 for figure 1.
    MeasureGrid(edit, task.records[0]);
    EXPECT_EQ(edit.GridCount, 4);
    MeasureGrid(edit, task.records[1]);
    EXPECT_EQ(edit.GridCount, 1);

    // A hidden (unselected) figure is left out while only the selected are shown.
    edit.ShowOnlySelected = true;
    task.PaintAllIntoGrid(edit);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(1, 0, 0)], 1);
}

TEST_F(TaskTest, PaintAllKeepsPaintingAfterTheAreaGrew)
{
    // The figures lie outside the one-cell field at x 9 and y 8, so the area grows to 10 by 9, one
    // past the largest coordinates, and the call returns true. Figure 2 paints 3, its index + 1.
    BuildTask(task, {"#"}, {{MakeCellCode(9, 0, 0)}, {MakeCellCode(2, 8, 0)}});
    edit.OnField = true;
    EXPECT_TRUE(task.PaintAllIntoGrid(edit));
    EXPECT_EQ(edit.AreaX, 10);
    EXPECT_EQ(edit.AreaY, 9);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 8, 0)], 3);

    // Outside the mode only the single selected record is painted.
    edit.OnField = false;
    // An area of 7 is again too small for (2,8,0), so painting the lone selected figure grows it
    // and returns true; the field's cell stays unpainted at 0.
    edit.AreaX = edit.AreaY = edit.AreaZ = 7;
    task.ClearSelection();
    task.records[2].selected = 1;
    task.UpdateSelection();
    EXPECT_TRUE(task.PaintAllIntoGrid(edit));
    EXPECT_EQ(edit.EditGrid[MakeCellCode(0, 0, 0)], 0);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 8, 0)], 3);
    task.records[1].selected = 1;
    task.UpdateSelection();
    // Two selected records leave no single one: nothing is painted, (2,8,0) reads 0, and the call
    // returns false.
    EXPECT_FALSE(task.PaintAllIntoGrid(edit));
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 8, 0)], 0);
}

TEST_F(TaskTest, SolutionsPaintAndAreTakenOver)
{
    // A 2x3 field filled by three dominoes drawn elsewhere.
    BuildTask(task, {"###", "###"},
              {CellsFromRows({"##"}, 4, 4), CellsFromRows({"#", "#"}, 1, 1, 2),
               CellsFromRows({"##"}, 0, 5)});
    // Field cells in ascending order: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1).
    const std::uint8_t solution[] = {2, 2, 3, 4, 4, 3};
    // Each solution byte is the grid value for one field cell, that is record index + 1. Figure 1
    // covers the top-left pair, figure 2 the right column and figure 3 the bottom-left pair.
    task.PaintSolutionIntoGrid(edit, solution);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 0, 0)], 3);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(0, 1, 0)], 4);

    // With only figure 2 shown, figure 1's cells fall back to the field value 1; a null solution
    // then leaves figure 2's cell at 0.
    edit.ShowOnlySelected = true;
    task.ClearSelection();
    task.records[2].selected = 1;
    task.PaintSolutionIntoGrid(edit, solution);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(0, 0, 0)], 1); // hidden figure 1 shows as field
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 1, 0)], 3);
    task.PaintSolutionIntoGrid(edit, nullptr);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(2, 1, 0)], 0);

    // TakeSolution moves each figure onto the cells the solution gives it. Figure 1 then starts at
    // the origin, figure 2 becomes the vertical pair at x 2 (sizeY 2) and figure 3 lies at y 1;
    // the six covered cells give figureCells 6.
    task.TakeSolution(solution);
    EXPECT_EQ(task.records[1].begin()[0], MakeCellCode(0, 0, 0));
    EXPECT_EQ(task.records[2].sizeY, 2);
    EXPECT_EQ(task.records[2].minX, 2);
    EXPECT_EQ(task.records[3].minY, 1);
    EXPECT_EQ(task.figureCells, 6);
    EXPECT_TRUE(task.offOrigin); // figures now lie where the solution put them
}

TEST_F(TaskTest, MovingRecords)
{
    // The field covers x 2..3 and y 0..1, with figure 1 at (3,1,0) and figure 2 at (2,0,1). Moving
    // the field by -2 in x carries figure 1 to x 1 and figure 2 to x 0, keeping their y and z.
    BuildTask(task, {"..##", "..##"}, {CellsFromRows({"#"}, 3, 1), CellsFromRows({"#"}, 2, 0, 1)});
    // In the figures-on-field mode the field moves to the origin and carries the figures.
    edit.OnField = true;
    task.AllToOrigin(edit);
    EXPECT_EQ(task.records[0].minX, 0);
    EXPECT_EQ(task.records[1].minX, 1);
    EXPECT_EQ(task.records[1].minY, 1);
    EXPECT_EQ(task.records[2].minZ, 1);
    // The shift moves both the field and figure 2 from y 0 to y 1.
    task.ShiftSelection(edit, PackedOffset(0, 1, 0));
    EXPECT_EQ(task.records[0].minY, 1);
    EXPECT_EQ(task.records[2].minY, 1);

    // Otherwise every record moves to the origin by itself, and shifting moves the single one.
    edit.OnField = false;
    task.AllToOrigin(edit);
    for (int i = 0; i < task.count; ++i)
        EXPECT_EQ(task.records[i].minX + task.records[i].minY + task.records[i].minZ, 0);
    task.ClearSelection();
    task.records[2].selected = 1;
    task.UpdateSelection();
    // Only the lone selected record, figure 2, moves by one in x; figure 1 stays at 0.
    task.ShiftSelection(edit, PackedOffset(1, 0, 0));
    EXPECT_EQ(task.records[2].minX, 1);
    EXPECT_EQ(task.records[1].minX, 0);
}

TEST_F(TaskTest, RemoveCellFromHiddenTakesItFromTheFirstHolder)
{
    // Figures 2 and 3 both hold (1,0,0). Figure 2 is selected and keeps the cell, so figure 3
    // loses it. No record holds (5,0,0), so that second call returns false.
    BuildTask(task, {"##"},
              {{MakeCellCode(0, 0, 0)}, {MakeCellCode(1, 0, 0)}, {MakeCellCode(1, 0, 0)}});
    task.records[2].selected = 1;
    EXPECT_TRUE(task.RemoveCellFromHidden(MakeCellCode(1, 0, 0)));
    EXPECT_EQ(task.records[2].cellCount, 1); // selected: kept
    EXPECT_EQ(task.records[3].cellCount, 0);
    EXPECT_FALSE(task.RemoveCellFromHidden(MakeCellCode(5, 0, 0)));
}

TEST_F(TaskTest, Colours)
{
    BuildFigures(30);
    // Standard colours give the field FieldColor; figures 1 and 29 get the same palette colour and
    // figure 30 another.
    AssignStandardColors(task);
    EXPECT_EQ(task.records[0].color, FieldColor);
    EXPECT_EQ(task.records[1].color, 0xFFFF80u);
    EXPECT_EQ(task.records[29].color, 0xFFFF80u);
    EXPECT_EQ(task.records[30].color, 0x80FF80u);

    // The field's grey is no palette colour; the first selected record sets the
    // dialog colour even when it is not a palette colour.
    task.records[3].color = 0x010203;
    Select({3, 5});
    // Counting by slot, figure k's standard colour falls in slot k - 1. Slot 0 holds figures 1 and
    // 29, slot 2 is empty once figure 3 is recoloured, and slot 3 has figure 4 alone. The first
    // selected record, figure 3, sets DialogColor, while SelColorSlot 4 is the slot of figure 5's
    // colour.
    ColorCensus census = CountColors(task);
    EXPECT_EQ(census.ColorCounts[0], 2);
    EXPECT_EQ(census.ColorCounts[2], 0); // figure 3 left the palette
    EXPECT_EQ(census.ColorCounts[3], 1);
    EXPECT_EQ(census.DialogColor, 0x010203u);
    EXPECT_EQ(census.SelColorSlot, 4);

    Select({});
    census = CountColors(task);
    // With nothing selected, DialogColor takes a fixed colour and SelColorSlot is -1.
    EXPECT_EQ(census.DialogColor, 0xFFFF00u);
    EXPECT_EQ(census.SelColorSlot, -1);

    task.records[0].color = Palette[1];
    // SelectByColor marks the records of that colour, the recoloured field included: the field,
    // figure 2 and figure 30 are marked, but not figures 1 and 3.
    SelectByColor(task, Palette[1]);
    EXPECT_EQ(Selected().substr(0, 4), "1010");
    EXPECT_EQ(task.records[30].selected, 1);
    // Only the selected records take the new colour; figure 1 keeps its own.
    SetSelectedColor(task, 0x777777);
    EXPECT_EQ(task.records[2].color, 0x777777u);
    EXPECT_EQ(task.records[1].color, 0xFFFF80u);
}
