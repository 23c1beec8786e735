// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/edit_state.h"
#include "model/figure.h"
#include "task_builder.h"

#include <gtest/gtest.h>

using namespace model;
using testing_support::CellsFromRows;
using testing_support::SetRecordCells;

namespace {

// Each test gets its own fresh editing state, so grid bytes painted in one test never reach
// another.
class FigureTest : public ::testing::Test
{
  protected:
    EditState edit;
};

// The range spans only the cells in use: a record whose storage has spare capacity still yields
// just its cells.
std::vector<CellCode> Cells(const TFigure &r)
{
    return {r.begin(), r.end()};
}

} // namespace

TEST_F(FigureTest, RecountFindsTheBox)
{
    TFigure r;
    r.Init(1, false);
    SetRecordCells(r, {MakeCellCode(0, 0, 0)});
    EXPECT_EQ((std::array{r.minX, r.minY, r.minZ, r.sizeX, r.sizeY, r.sizeZ}),
              (std::array{0, 0, 0, 1, 1, 1}));

    SetRecordCells(r, {MakeCellCode(2, 3, 1), MakeCellCode(3, 3, 1)});
    EXPECT_EQ((std::array{r.minX, r.minY, r.minZ, r.sizeX, r.sizeY, r.sizeZ}),
              (std::array{2, 3, 1, 2, 1, 1}));
    // The box's corner moves to the origin: (2,3,1) and (3,3,1) become (0,0,0) and (1,0,0), which
    // pack to 1057 and 1058.
    r.MoveToOrigin();
    EXPECT_EQ(Cells(r), (std::vector<CellCode>{1057, 1058}));

    // Without cells the sizes drop to 0 and the corner stays where it was.
    SetRecordCells(r, {MakeCellCode(4, 5, 6)});
    r.ClearCells();
    EXPECT_EQ((std::array{r.minX, r.minY, r.minZ, r.sizeX, r.sizeY, r.sizeZ}),
              (std::array{4, 5, 6, 0, 0, 0}));
}

// The expected capacity stays put when the cells fit (16 for 16). It doubles when doubling is
// enough (20 cells in 16 give 32) and becomes the exact count otherwise (40). An empty record
// finding 5 gets 16.
TEST_F(FigureTest, TakeFromGridGrowsCapacityAndSortsCells)
{
    struct Case
    {
        const char *name;
        int capacityBefore;
        int cellsFound;
        int capacityAfter;
    };
    const Case cases[] = {
        {"empty record finding 5", 0, 5, 16},
        {"16 finding 40", 16, 40, 40},
        {"16 finding 20", 16, 20, 32},
        {"16 finding 16", 16, 16, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is reset for each case; cells left from the previous case would otherwise be
        // taken as well.
        edit = EditState{};
        TFigure r;
        r.Init(0, true);
        r.capacity = c.capacityBefore;
        r.cells.resize(static_cast<std::size_t>(c.capacityBefore));
        std::vector<CellCode> expected;
        // Cells spread over three layers, painted in descending order.
        for (int i = c.cellsFound - 1; i >= 0; --i)
            edit.EditGrid[MakeCellCode(i % 7, (i / 7) % 7, i / 49)] = 1;
        for (int i = 0; i < c.cellsFound; ++i)
            expected.push_back(MakeCellCode(i % 7, (i / 7) % 7, i / 49));
        r.TakeFromGrid(edit, false);
        EXPECT_EQ(r.capacity, c.capacityAfter);
        EXPECT_EQ(static_cast<int>(r.cells.size()), c.capacityAfter);
        EXPECT_EQ(Cells(r), expected);
    }
}

TEST_F(FigureTest, TakeFromGridInFiguresOnFieldMode)
{
    // Field on x = 0..3 with figure 1 on (1,0,0) and figure 2 on (3,0,0).
    edit.EditGrid[MakeCellCode(0, 0, 0)] = 1;
    edit.EditGrid[MakeCellCode(1, 0, 0)] = 2;
    edit.EditGrid[MakeCellCode(2, 0, 0)] = 1;
    edit.EditGrid[MakeCellCode(3, 0, 0)] = 3;
    TFigure field, figure;
    field.Init(0, false);
    figure.Init(2, false);

    edit.OnField = true;
    field.TakeFromGrid(edit, false);
    // On the field the field record takes every non-empty byte. A figure takes only the bytes
    // equal to its index plus one, so the figure of index 2 gets the 3 at x = 3.
    figure.TakeFromGrid(edit, false);
    EXPECT_EQ(field.cellCount, 4);
    EXPECT_EQ(field.sizeX, 4);
    EXPECT_EQ(Cells(figure), (std::vector<CellCode>{MakeCellCode(3, 0, 0)}));
    EXPECT_EQ(figure.minX, 3);

    // Outside that mode every non-empty byte belongs to the record being edited.
    edit.OnField = false;
    figure.TakeFromGrid(edit, false);
    EXPECT_EQ(figure.cellCount, 4);

    ClearEditGrid(edit);
    // An empty grid zeroes the corner too, unlike ClearCells above, which keeps it.
    figure.TakeFromGrid(edit, false);
    EXPECT_EQ(figure.cellCount, 0);
    EXPECT_EQ((std::array{figure.minX, figure.sizeX, figure.sizeY, figure.sizeZ}),
              (std::array{0, 0, 0, 0}));
}

TEST_F(FigureTest, PaintIntoGridGrowsTheEditArea)
{
    TFigure r;
    r.Init(4, false);
    SetRecordCells(r, CellsFromRows({"##"}, 5, 2, 0));
    // The record of index 4 paints byte 5, and false means the 7 x 7 x 7 area already held both
    // cells.
    EXPECT_FALSE(r.PaintIntoGrid(edit));
    EXPECT_EQ(edit.EditGrid[MakeCellCode(5, 2, 0)], 5);
    EXPECT_EQ(edit.EditGrid[MakeCellCode(6, 2, 0)], 5);

    SetRecordCells(r, {MakeCellCode(9, 0, 0), MakeCellCode(0, 0, 12), MakeCellCode(29, 29, 29)});
    // The area grows to one past the largest coordinate, 29 on each axis, giving 30 x 30 x 30.
    EXPECT_TRUE(r.PaintIntoGrid(edit));
    EXPECT_EQ((std::array{edit.AreaX, edit.AreaY, edit.AreaZ}), (std::array{30, 30, 30}));
}

TEST_F(FigureTest, RemoveCellOnlyFromUnselectedHolders)
{
    TFigure r;
    r.Init(1, true);
    SetRecordCells(r, CellsFromRows({"###"}));
    EXPECT_FALSE(r.RemoveCell(MakeCellCode(1, 0, 0))); // selected
    r.selected = 0;
    EXPECT_FALSE(r.RemoveCell(MakeCellCode(5, 0, 0))); // not held
    // After a removal the box is measured again: x now runs from 1 over 2 cells.
    EXPECT_TRUE(r.RemoveCell(MakeCellCode(0, 0, 0)));
    EXPECT_EQ(Cells(r), CellsFromRows({".##"}));
    EXPECT_EQ(r.minX, 1);
    EXPECT_EQ(r.sizeX, 2);
}

TEST_F(FigureTest, CopyFromKeepsSelectionAndOwnsItsCells)
{
    TFigure source, copy;
    source.Init(3, false);
    source.color = 0x123456;
    SetRecordCells(source, CellsFromRows({"##", "#."}));
    source.capacity = 50;
    source.cells.resize(50);
    copy.Init(7, true);
    // The copy keeps its own selection, takes the colour, and gets storage sized to the 3 cells
    // rather than the source's 50. Changing the source afterwards does not reach it.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.selected, 1);
    EXPECT_EQ(copy.color, 0x123456u);
    EXPECT_EQ(copy.capacity, 3);
    EXPECT_EQ(Cells(copy), Cells(source));
    source.cells[0] = MakeCellCode(9, 9, 9);
    EXPECT_EQ(copy.cells[0], MakeCellCode(0, 0, 0));
}
