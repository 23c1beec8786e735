// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace exports {
namespace {

constexpr int kMaxCell = 24;
constexpr int kReadableCell = 4;
constexpr int kColumnGap = 12;
constexpr int kRowGap = 10;

int Digits(int n)
{
    return static_cast<int>(std::to_string(std::max(0, n)).size());
}

// The drawing at cell size c, its layers in as few rows as fit the width.
DrawingGrid GridAt(const FieldBox &box, int c, int width)
{
    DrawingGrid grid;
    grid.cell = c;
    grid.gap = std::max(3, c * 2 / 3);
    grid.sizeX = std::max(1, box.size[0]);
    grid.sizeY = std::max(1, box.size[1]);
    grid.sizeZ = std::max(1, box.size[2]);
    grid.columns = grid.sizeZ;
    while (grid.columns > 1 && grid.Width() > width)
        --grid.columns;
    return grid;
}

// Fills in the slots for the drawing; false when it does not fit a page.
bool Arrange(SheetLayout &layout, const DrawingGrid &grid)
{
    layout.drawing = grid;
    const int labelWidth = TextWidth(2 * Digits(layout.count) + 4, layout.labelSize);
    const int drawingHeight = grid.Height() + layout.labelSize + 4;
    if (grid.Width() > layout.ContentWidth() || drawingHeight > layout.ContentHeight())
        return false;
    layout.slotWidth = std::max(grid.Width(), labelWidth) + kColumnGap;
    layout.slotHeight = drawingHeight + kRowGap;
    layout.columns = std::max(1, (layout.ContentWidth() + kColumnGap) / layout.slotWidth);
    layout.rows = std::max(1, (layout.ContentHeight() + kRowGap) / layout.slotHeight);
    layout.pages = std::max(1, (layout.count + layout.PerPage() - 1) / layout.PerPage());
    const int used = layout.columns * layout.slotWidth - kColumnGap;
    layout.gridLeft = layout.margin + (layout.ContentWidth() - used) / 2;
    layout.lineWidth = std::max(0.5, grid.cell / 8.0);
    return true;
}

} // namespace

int TextWidth(int chars, int size)
{
    // DejaVu Sans digits are 0.64 em wide, the letters of "из" narrower.
    return static_cast<int>(std::ceil(chars * size * 0.65));
}

int SheetLayout::DrawingX(int i) const
{
    const int column = (i % PerPage()) % columns;
    return gridLeft + column * slotWidth + (slotWidth - kColumnGap - drawing.Width()) / 2;
}

int SheetLayout::DrawingY(int i) const
{
    const int row = (i % PerPage()) / columns;
    return GridTop() + row * slotHeight;
}

SheetLayout LayOutSheet(const FieldBox &box, int count)
{
    SheetLayout layout;
    layout.count = count;
    for (int c = kMaxCell; c >= kReadableCell; --c) {
        if (Arrange(layout, GridAt(box, c, layout.ContentWidth())) && layout.pages == 1)
            return layout;
    }
    // More than a page: the readable size, or whatever size lets a drawing fit.
    int chosen = 0;
    for (int c = kReadableCell; c >= 1 && chosen == 0; --c) {
        if (Arrange(layout, GridAt(box, c, layout.ContentWidth())))
            chosen = c;
    }
    // Then larger cells as long as the pages do not grow: a drawing narrower
    // than its number has room to spare.
    const int pages = layout.pages;
    while (chosen > 0 && chosen < kMaxCell) {
        SheetLayout larger = layout;
        if (!Arrange(larger, GridAt(box, chosen + 1, layout.ContentWidth())) ||
            larger.pages > pages)
            break;
        layout = larger;
        ++chosen;
    }
    return layout;
}

} // namespace exports
