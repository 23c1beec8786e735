// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/edit_state.h"

#include "model/figure.h"

namespace model {

bool GridCellBelongs(const EditState &state, const TFigure &record, std::uint8_t value)
{
    if (value == 0)
        return false;
    // In the figures-on-field mode a figure owns only the bytes holding its own index + 1; the
    // field (index 0), and any record outside that mode, owns every non-empty byte.
    if (state.OnField && record.index != 0)
        return value == static_cast<unsigned>(record.index + 1);
    return true;
}

void MeasureGrid(EditState &state, const TFigure &record)
{
    int count = 0;
    int maxX = 0, minX = 0, maxY = 0, minY = 0, maxZ = 0, minZ = 0;
    for (int z = 0; z < state.AreaZ; ++z) {
        for (int y = 0; y < state.AreaY; ++y) {
            for (int x = 0; x < state.AreaX; ++x) {
                if (!GridCellBelongs(state, record, state.EditGrid[MakeCellCode(x, y, z)]))
                    continue;
                // The first hit seeds all six bounds, so a scan that finds nothing leaves GridBox
                // all 0.
                if (count == 0) {
                    maxX = minX = x;
                    maxY = minY = y;
                    maxZ = minZ = z;
                } else {
                    maxX = x > maxX ? x : maxX;
                    minX = x < minX ? x : minX;
                    maxY = y > maxY ? y : maxY;
                    minY = y < minY ? y : minY;
                    // The scan runs z outermost, so each later hit has a z no smaller than before;
                    // minZ keeps the first hit's z.
                    maxZ = z; // z only grows in the scan
                }
                ++count;
            }
        }
    }
    state.GridCount = count;
    state.GridBox = {maxX, minX, maxY, minY, maxZ, minZ};
}

void ClearEditGrid(EditState &state)
{
    state.EditGrid.fill(0);
}

} // namespace model
