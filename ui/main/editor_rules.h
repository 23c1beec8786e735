// SPDX-License-Identifier: GPL-3.0-or-later
// The decisions of the layered editor, free of the toolkit: what a stroke
// writes, how one painted cell carries over into the records, when a move
// button may move, and what a new edit-area size does to the cells.
#pragma once

#include "model/cell_code.h"

#include <array>

namespace model {
struct EditState;
class TTask;
} // namespace model

namespace ui {

// Grid value a left-button stroke writes, from the mark (index + 1) of the
// single selected record and the grid value of the cell where it starts.
int StrokeValue(bool onField, int mark, int cur);

// Writes the stroke value into one cell of the state's EditGrid and rebuilds
// the records that gain or lose the cell. False when nothing changed (the cell already
// holds the value, or a stroke that takes cells from a figure met an empty
// cell); the caller redraws after a change.
bool PaintCell(model::TTask &task, model::EditState &state, model::CellCode code, int paintValue);

// Move buttons, by Tag: 0 x+1, 1 x-1, 2 y+1, 3 y-1, 4 z+1, 5 z-1.
int MoveOffset(int tag);
// True when the cells measured into GridBox stay inside the area after the move.
bool MoveAllowed(int tag, const std::array<int, 6> &gridBox, const std::array<int, 3> &area);

// What a new size typed or spun into XSE, YSE or ZSE does.
struct AreaSizeDecision
{
    bool changes = true;       // false: only the spin edit shows `area[axis]` again
    int shiftCells = 0;        // moves toward the origin along the axis, done first
    std::array<int, 3> area{}; // the edit area afterwards
    bool showAxis = false;     // the spin edit of the axis must show area[axis]
    int limitedAxis = -1;      // the other axis lowered by the row limit, or -1
};

// axis 0, 1, 2 for x, y, z. A size that would cut off occupied cells moves them
// toward the origin as far as needed and possible and never goes below what
// holds them; the rows of all layers (y times z) are kept at most 100 by
// lowering y (after a change of y) or z (after a change of x or z), again not
// below the cells. gridCount 0 means no cells were measured.
AreaSizeDecision DecideAreaSize(int axis, int value, const std::array<int, 6> &gridBox,
                                int gridCount, const std::array<int, 3> &area);

inline constexpr int kMaxEditorRows = 100;

} // namespace ui
