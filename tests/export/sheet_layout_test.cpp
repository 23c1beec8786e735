// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a solution sheet: every drawing with its number stays inside
// the page's content area, drawings never overlap, the pages hold exactly the
// solutions, and the cell size is as large as the page allows.
#include "export/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

exports::FieldBox Box(int x, int y, int z)
{
    exports::FieldBox box;
    box.size[0] = x;
    box.size[1] = y;
    box.size[2] = z;
    return box;
}

void ExpectInsideContent(const exports::SheetLayout &L, int i)
{
    SCOPED_TRACE("solution " + std::to_string(i + 1));
    const int x = L.DrawingX(i), y = L.DrawingY(i);
    const int labelWidth =
        exports::TextWidth(static_cast<int>(std::to_string(L.count).size()) * 2 + 4, L.labelSize);
    EXPECT_GE(x, L.margin);
    EXPECT_GE(x + L.LabelX() - labelWidth / 2, L.margin);
    EXPECT_LE(x + L.drawing.Width(), L.pageWidth - L.margin);
    EXPECT_LE(x + L.LabelX() + labelWidth / 2, L.pageWidth - L.margin);
    EXPECT_GE(y, L.GridTop());
    EXPECT_LE(y + L.LabelY(), L.pageHeight - L.margin - L.footerHeight);
}

} // namespace

TEST(SheetLayout, DrawingsStayOnTheirPagesWithoutOverlapping)
{
    struct Case
    {
        const char *name;
        exports::FieldBox box;
        int count;
    };
    const Case cases[] = {
        {"no solution", Box(10, 6, 1), 0},           {"one long row", Box(20, 3, 1), 2},
        {"pentominoes 10 x 6", Box(10, 6, 1), 2339}, {"full list", Box(10, 6, 1), 10000},
        {"box of three layers", Box(5, 4, 3), 7880}, {"one cell", Box(1, 1, 1), 10000},
        {"largest field", Box(30, 30, 30), 10000},   {"wide flat field", Box(30, 1, 1), 500},
        {"deep thin field", Box(1, 1, 30), 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const exports::SheetLayout L = exports::LayOutSheet(c.box, c.count);
        ASSERT_GE(L.drawing.cell, 1);
        ASSERT_GE(L.PerPage(), 1);
        EXPECT_EQ(L.pages, std::max(1, (c.count + L.PerPage() - 1) / L.PerPage()));
        EXPECT_GE(L.slotWidth - 12, L.drawing.Width()); // the gap between columns stays
        EXPECT_GT(L.slotHeight, L.LabelY());
        for (const int i : {0, L.columns - 1, L.PerPage() - 1, L.PerPage(), c.count - 1}) {
            if (i >= 0 && i < c.count)
                ExpectInsideContent(L, i);
        }
        // Page of each solution, and the next one starts a new page after a full one.
        if (c.count > L.PerPage()) {
            EXPECT_EQ(L.PageOf(L.PerPage() - 1), 0);
            EXPECT_EQ(L.PageOf(L.PerPage()), 1);
            EXPECT_EQ(L.DrawingY(L.PerPage()), L.GridTop());
        }
    }
}

TEST(SheetLayout, CellsAreAsLargeAsThePagesAllow)
{
    struct Case
    {
        const char *name;
        exports::FieldBox box;
        int count;
        int cell;
        int pages;
    };
    const Case cases[] = {
        // Few solutions: large cells, up to the largest size.
        {"two long rows", Box(20, 3, 1), 2, 24, 1},
        {"one square", Box(8, 8, 1), 1, 24, 1},
        // Too many for one page even at the readable size: that size.
        {"pentominoes 10 x 6", Box(10, 6, 1), 2339, 4, 14},
        // Drawings narrower than their numbers grow as long as the pages do not.
        {"Soma cube", Box(3, 3, 3), 480, 5, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const exports::SheetLayout L = exports::LayOutSheet(c.box, c.count);
        EXPECT_EQ(L.drawing.cell, c.cell);
        EXPECT_EQ(L.pages, c.pages);
    }
    // One page exactly when the largest size that fits it is chosen: one more
    // pixel would not fit every drawing on the page.
    const exports::SheetLayout one = exports::LayOutSheet(Box(8, 8, 1), 65);
    EXPECT_EQ(one.pages, 1);
    EXPECT_LT(one.drawing.cell, 24);
}

TEST(SheetLayout, LayersGoSideBySideUntilTheyFillTheWidth)
{
    const exports::SheetLayout threeLayers = exports::LayOutSheet(Box(5, 4, 3), 7880);
    EXPECT_EQ(threeLayers.drawing.columns, 3);
    EXPECT_EQ(threeLayers.drawing.Rows(), 1);
    const exports::SheetLayout thirty = exports::LayOutSheet(Box(30, 30, 30), 1);
    EXPECT_GT(thirty.drawing.Rows(), 1);
    EXPECT_LE(thirty.drawing.Width(), thirty.ContentWidth());
    EXPECT_LE(thirty.drawing.Height(), thirty.ContentHeight());
}
