// SPDX-License-Identifier: GPL-3.0-or-later
// One record of the task: the field (record 0) or a figure, with its cells, box,
// colour, selection and the geometry of its thumbnail in the figure list.
#pragma once

#include "model/cell_code.h"

#include <cstdint>
#include <vector>

namespace model {

struct EditState;

struct TFigure
{
    // Identity and look
    std::uint8_t selected = 0; // 0 or 1: selected in the figure list
    int index = 0;             // position in the task (0 = field)
    std::uint32_t color = 0;   // 0x00BBGGRR
    // Identity for the change records of the edit history: set by TaskSnapshot,
    // kept when the record moves, 0 in a new record; never written to a file.
    std::uint32_t ident = 0;

    // Thumbnail in the figure list (pixels)
    int listX = 0, listY = 0;   // top left, set by the list layout
    int listW = 0, listH = 0;   // size, set by MeasureThumbnail
    int drawDX = 0, drawDY = 0; // offset of the cell drawing inside the thumbnail

    // Box of the cells: low corner and extent per axis (sizes 0 without cells)
    int minX = 0, minY = 0, minZ = 0;
    int sizeX = 0, sizeY = 0, sizeZ = 0;

    // Cells: the first cellCount of `cells`; cells.size() is always `capacity`.
    int cellCount = 0;
    int capacity = 0;
    std::vector<CellCode> cells;

    // Zeroes every field, frees the cells, sets index and selection and measures
    // the empty thumbnail. The caller assigns the colour.
    void Init(int newIndex, bool isSelected);
    // Copies every field but `selected` and `ident`; the copy owns exactly
    // cellCount cells.
    void CopyFrom(const TFigure &source);
    // Adds a packed offset to every code (16-bit arithmetic), then Recount.
    void Shift(int offset);
    void MoveToOrigin();
    // Recomputes the box from the cells (minima kept when empty), then measures
    // the thumbnail.
    void Recount();
    void ClearCells();
    // Rebuilds the cells from the state's EditGrid in ascending code order (or
    // only measures the thumbnail with measureOnly).
    void TakeFromGrid(EditState &state, bool measureOnly);
    // Writes index + 1 into the state's EditGrid at every cell; true when the
    // edit area grew.
    bool PaintIntoGrid(EditState &state) const;
    // Removes one cell of an unselected record, keeping the order.
    bool RemoveCell(CellCode code);

    // Replaces the cells with a copy of codes[0..n) (capacity = n), then Recount.
    void SetCells(const CellCode *codes, int n);
    // Releases the cell storage: cellCount and capacity become 0.
    void FreeCells();

    const CellCode *begin() const { return cells.data(); }
    const CellCode *end() const { return cells.data() + cellCount; }
};

} // namespace model
