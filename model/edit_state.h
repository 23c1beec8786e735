// SPDX-License-Identifier: GPL-3.0-or-later
// The editing state of one window: the edit area, the grid EditGrid in which
// the layered editor draws, the box of the last grid measurement and the two
// display modes, with the operations on the grid.
#pragma once

#include "model/cell_code.h"

#include <array>
#include <cstdint>

namespace model {

struct TFigure;

struct EditState
{
    // Edit area per axis, 1..30 (PaintIntoGrid may enlarge it).
    int AreaX = 7, AreaY = 7, AreaZ = 7;

    // Indexed by CellCode: 0 empty, else index + 1 of the record drawn there.
    std::array<std::uint8_t, kGridBytes> EditGrid{};

    // Largest x, smallest x, largest y, smallest y, largest z, smallest z (0-based)
    // of the cells found by the last MeasureGrid; all 0 when none was found.
    std::array<int, 6> GridBox{};
    int GridCount = 0;

    // Figures drawn on the field together with it, instead of one record at a time.
    bool OnField = false;
    // Limits the painting of all records and of a solution to the selected figures.
    bool ShowOnlySelected = false;
};

// Counts and bounds the cells of EditGrid that belong to the record into
// GridCount and GridBox: any non-empty byte for the field, index + 1 for a
// figure in the figures-on-field mode.
void MeasureGrid(EditState &state, const TFigure &record);

// True when the grid byte belongs to the record under the MeasureGrid rule.
bool GridCellBelongs(const EditState &state, const TFigure &record, std::uint8_t value);

void ClearEditGrid(EditState &state);

} // namespace model
