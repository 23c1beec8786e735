// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/editor_rules.h"

#include "model/edit_state.h"
#include "model/task.h"

#include <algorithm>

namespace ui {

int StrokeValue(bool onField, int mark, int cur)
{
    if (onField) {
        // With mark 1, a stroke starting on an empty cell fills cells with 1. One starting on any
        // occupied cell erases them.
        if (mark == 1)
            return cur == 0 ? 1 : 0;
        // Starting on a cell of the mark gives the cells back as 1; otherwise the stroke writes
        // the mark.
        return cur == mark ? 1 : mark;
    }
    // Off the field, starting on any occupied cell erases, and starting on an empty one writes the
    // mark.
    return cur != 0 ? 0 : mark;
}

bool PaintCell(model::TTask &task, model::EditState &state, model::CellCode code, int paintValue)
{
    auto &cell = state.EditGrid[static_cast<std::size_t>(code)];
    const int old = cell;
    if (old == paintValue)
        return false;
    const bool figureSelected = task.single && task.single->index != 0;
    // When a figure is selected, writing 1 onto an empty field cell is refused, so that stroke
    // only turns figure cells back into 1.
    if (state.OnField && paintValue == 1 && figureSelected && old == 0)
        return false;
    cell = static_cast<std::uint8_t>(paintValue);
    if (state.OnField && state.ShowOnlySelected && old == 1)
        task.RemoveCellFromHidden(code);
    // A grid value names its record; values past the task (never written by the
    // painting of this task) are not followed.
    if (old != 0 && old - 1 < task.count)
        task.records[old - 1].TakeFromGrid(state, false);
    if (paintValue != 0 && paintValue - 1 < task.count)
        task.records[paintValue - 1].TakeFromGrid(state, false);
    // When 1 is involved, the record it names was already rebuilt above. Otherwise the field is
    // rebuilt only when a cell becomes occupied or empty.
    if (state.OnField && old != 1 && paintValue != 1 && (old == 0 || paintValue == 0))
        task.field().TakeFromGrid(state, false);
    return true;
}

int MoveOffset(int tag)
{
    static constexpr std::array<int, 6> offsets = {1, -1, 32, -32, 1024, -1024};
    // An unknown tag gives offset 0.
    return tag >= 0 && tag < 6 ? offsets[static_cast<std::size_t>(tag)] : 0;
}

bool MoveAllowed(int tag, const std::array<int, 6> &gridBox, const std::array<int, 3> &area)
{
    if (tag < 0 || tag >= 6)
        return false;
    const auto axis = static_cast<std::size_t>(tag / 2);
    // gridBox holds the largest coordinate of each axis at 2 * axis and the smallest at 2 * axis +
    // 1. For example, with area x 7 and largest x 6, tag 0 is refused.
    if (tag % 2 == 0)
        return gridBox[2 * axis] < area[axis] - 1; // largest coordinate
    return gridBox[2 * axis + 1] > 0;              // smallest coordinate
}

AreaSizeDecision DecideAreaSize(int axis, int value, const std::array<int, 6> &gridBox,
                                int gridCount, const std::array<int, 3> &area)
{
    AreaSizeDecision d;
    d.area = area;
    const auto a = static_cast<std::size_t>(axis);
    // This is the size needed to hold the cells along an axis: largest coordinate + 1, or 0
    // without cells.
    const auto extent = [&](std::size_t ax) { return gridCount > 0 ? gridBox[2 * ax] + 1 : 0; };

    int size = value;
    if (gridCount > 0 && value <= gridBox[2 * a]) {
        const int largest = gridBox[2 * a];
        const int smallest = gridBox[2 * a + 1];
        // For example, with largest 8, smallest 3 and value 5, the cells shift by min(4, 3) = 3
        // and the size becomes 6, not 5, so the spin edit must show 6.
        d.shiftCells = std::min(largest - value + 1, smallest);
        size = largest - d.shiftCells + 1;
        if (d.shiftCells == 0) {
            // Nothing can move toward the origin: the size springs back.
            d.changes = size != area[a];
            d.showAxis = true;
        }
        d.showAxis = d.showAxis || size != value;
    }
    d.area[a] = size;

    if (d.area[1] * d.area[2] > kMaxEditorRows) {
        const std::size_t other = axis == 1 ? 1 : 2;
        const std::size_t keep = axis == 1 ? 2 : 1;
        // Cells above the lowered size would vanish from the editor; they win.
        const int lowered = std::max(kMaxEditorRows / d.area[keep],
                                     extent(other) - (other == a ? d.shiftCells : 0));
        if (lowered != d.area[other]) {
            d.area[other] = lowered;
            if (other == a)
                d.showAxis = true;
            else
                d.limitedAxis = static_cast<int>(other);
        }
    }
    // When the size springs back unchanged, any row lowering is dropped as well, and the old area
    // is kept whole.
    if (!d.changes)
        d.area = area;
    return d;
}

} // namespace ui
