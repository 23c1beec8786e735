// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/figure.h"

#include "model/edit_state.h"
#include "model/thumbnail.h"

#include <algorithm>

namespace model {

void TFigure::Init(int newIndex, bool isSelected)
{
    *this = TFigure{};
    index = newIndex;
    selected = isSelected ? 1 : 0;
    MeasureThumbnail(*this);
}

void TFigure::CopyFrom(const TFigure &source)
{
    if (&source == this)
        return;
    // selected and ident belong to this slot rather than to the source, so they are saved before
    // the copy and put back after it.
    const std::uint8_t keepSelected = selected;
    const std::uint32_t keepIdent = ident;
    index = source.index;
    color = source.color;
    listX = source.listX;
    listY = source.listY;
    listW = source.listW;
    listH = source.listH;
    drawDX = source.drawDX;
    drawDY = source.drawDY;
    minX = source.minX;
    minY = source.minY;
    minZ = source.minZ;
    sizeX = source.sizeX;
    sizeY = source.sizeY;
    sizeZ = source.sizeZ;
    cellCount = source.cellCount;
    // Capacity follows cellCount, not source.capacity, because assign leaves exactly cellCount
    // elements and cells.size() must equal capacity.
    capacity = source.cellCount;
    cells.assign(source.cells.begin(), source.cells.begin() + source.cellCount);
    selected = keepSelected;
    ident = keepIdent;
}

void TFigure::Shift(int offset)
{
    // Each sum is wrapped to 16 bits, and Recount then rebuilds the box from the shifted codes.
    for (int i = 0; i < cellCount; ++i)
        cells[i] = ShiftedCode(cells[i], offset);
    Recount();
}

void TFigure::MoveToOrigin()
{
    // Subtracting the packed low corner moves the box to (0, 0, 0); minX 2, minY 1, minZ 0 gives a
    // shift of -(2 + 32) = -34.
    Shift(-PackedOffset(minX, minY, minZ));
}

void TFigure::Recount()
{
    if (cellCount == 0) {
        sizeX = sizeY = sizeZ = 0;
    } else {
        // 100 lies above and 0 at or below any coordinate a valid code decodes to, so the first
        // cell sets every bound.
        int loX = 100, loY = 100, loZ = 100, hiX = 0, hiY = 0, hiZ = 0;
        for (int i = 0; i < cellCount; ++i) {
            const int code = cells[i];
            const int x = CellX(code), y = CellY(code), z = CellZ(code);
            loX = std::min(loX, x);
            loY = std::min(loY, y);
            loZ = std::min(loZ, z);
            hiX = std::max(hiX, x);
            hiY = std::max(hiY, y);
            hiZ = std::max(hiZ, z);
        }
        minX = loX;
        minY = loY;
        minZ = loZ;
        sizeX = hiX - loX + 1;
        sizeY = hiY - loY + 1;
        sizeZ = hiZ - loZ + 1;
    }
    MeasureThumbnail(*this);
}

void TFigure::ClearCells()
{
    cellCount = 0;
    Recount();
}

void TFigure::TakeFromGrid(EditState &state, bool measureOnly)
{
    if (!measureOnly) {
        MeasureGrid(state, *this);
        cellCount = state.GridCount;
        if (capacity < cellCount) {
            // Doubles the old capacity (16 for the first allocation) but never below the count:
            // capacity 16 with 40 cells becomes 40, with 20 cells becomes 32.
            capacity = std::max(cellCount, capacity == 0 ? 16 : 2 * capacity);
            cells.resize(static_cast<std::size_t>(capacity));
        }
        const auto &box = state.GridBox;
        const int hiX = box[0], loX = box[1], hiY = box[2], loY = box[3], hiZ = box[4],
                  loZ = box[5];
        minX = loX;
        minY = loY;
        minZ = loZ;
        if (cellCount > 0) {
            sizeX = hiX - loX + 1;
            sizeY = hiY - loY + 1;
            sizeZ = hiZ - loZ + 1;
            int n = 0;
            // Scanning only the measured box in z, y, x order yields ascending codes, and it finds
            // exactly GridCount cells because MeasureGrid counted with the same GridCellBelongs
            // rule.
            for (int z = loZ; z <= hiZ; ++z)
                for (int y = loY; y <= hiY; ++y)
                    for (int x = loX; x <= hiX; ++x) {
                        const CellCode code = MakeCellCode(x, y, z);
                        if (GridCellBelongs(state, *this, state.EditGrid[code]))
                            cells[n++] = code;
                    }
        } else {
            sizeX = sizeY = sizeZ = 0;
        }
    }
    MeasureThumbnail(*this);
}

bool TFigure::PaintIntoGrid(EditState &state) const
{
    const auto mark = static_cast<std::uint8_t>(index + 1);
    for (int i = 0; i < cellCount; ++i) {
        if (cells[i] > 0) // a positive 16-bit code always indexes the grid
            state.EditGrid[static_cast<std::size_t>(cells[i])] = mark;
    }
    bool grew = false;
    // The edit area never exceeds the grid, whatever the cells claim.
    const auto grow = [&grew](int &area, int lo, int size) {
        // The area must reach lo + size, capped at 30; minX 5 with sizeX 4 needs 9, so AreaX 7
        // grows to 9 and the result is true.
        const int need = std::min(lo + size, kMaxArea);
        if (need > area) {
            area = need;
            grew = true;
        }
    };
    grow(state.AreaX, minX, sizeX);
    grow(state.AreaY, minY, sizeY);
    grow(state.AreaZ, minZ, sizeZ);
    return grew;
}

bool TFigure::RemoveCell(CellCode code)
{
    // A selected record refuses removal and keeps its cells.
    if (selected)
        return false;
    const auto last = cells.begin() + cellCount;
    const auto it = std::find(cells.begin(), last, code);
    if (it == last)
        return false;
    // Shifting the tail left keeps the order; the vector is not shortened, so its size still
    // equals capacity.
    std::copy(it + 1, last, it);
    --cellCount;
    Recount();
    return true;
}

void TFigure::SetCells(const CellCode *codes, int n)
{
    cells.assign(codes, codes + n);
    cellCount = capacity = n;
    Recount();
}

void TFigure::FreeCells()
{
    cells.clear();
    cells.shrink_to_fit();
    cellCount = capacity = 0;
}

} // namespace model
