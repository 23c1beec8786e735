// SPDX-License-Identifier: GPL-3.0-or-later
#include "orientations.h"

namespace solver {

// Each row reorders and reflects the axes, and a reflected coordinate is B minus the coordinate,
// so the result stays inside the turned box. Rows 0-7 keep z on the z axis. Row 23 and any row
// outside 0-22 fall to the default. Example: row 1 with BX=2, BY=1 sends (0,0,0) to (2,1,0).
TurnedCell TurnCell(int row, int X, int Y, int Z, int BX, int BY, int BZ)
{
    switch (row) {
    case 0:
        return {X, Y, Z};
    case 1:
        return {BX - X, BY - Y, Z};
    case 2:
        return {BY - Y, X, Z};
    case 3:
        return {Y, BX - X, Z};
    case 4:
        return {BX - X, Y, BZ - Z};
    case 5:
        return {X, BY - Y, BZ - Z};
    case 6:
        return {Y, X, BZ - Z};
    case 7:
        return {BY - Y, BX - X, BZ - Z};
    case 8:
        return {Z, X, Y};
    case 9:
        return {BZ - Z, BX - X, Y};
    case 10:
        return {BZ - Z, X, BY - Y};
    case 11:
        return {Z, BX - X, BY - Y};
    case 12:
        return {BZ - Z, Y, X};
    case 13:
        return {Z, BY - Y, X};
    case 14:
        return {Z, Y, BX - X};
    case 15:
        return {BZ - Z, BY - Y, BX - X};
    case 16:
        return {BX - X, Z, Y};
    case 17:
        return {X, BZ - Z, Y};
    case 18:
        return {X, Z, BY - Y};
    case 19:
        return {BX - X, BZ - Z, BY - Y};
    case 20:
        return {Y, Z, X};
    case 21:
        return {BY - Y, BZ - Z, X};
    case 22:
        return {BY - Y, Z, BX - X};
    default:
        return {Y, BZ - Z, BX - X};
    }
}

TurnedCell TurnBox(int row, int dx, int dy, int dz)
{
    // Rows 2, 3, 6 and 7 swap x and y in TurnCell, and only those rows below 8 have bit 2 set,
    // e.g. 6 is binary 110.
    if (row < 8)
        return (row & 2) ? TurnedCell{dy, dx, dz} : TurnedCell{dx, dy, dz};
    if (row < 12)
        return {dz, dx, dy};
    if (row < 16)
        return {dz, dy, dx};
    if (row < 20)
        return {dx, dz, dy};
    // Rows 20 and above, including out-of-range ones, match the (y, z, x) order of TurnCell's rows
    // 20-23 and its default.
    return {dy, dz, dx};
}

int OrientationCount(int mode, bool flatField)
{
    if (mode < 1)
        return 1;
    // On a deeper field every mode of 1 and above gives all 24 turns; the mode only narrows the
    // count on a flat field.
    if (!flatField)
        return 24;
    return mode >= 2 ? 8 : 4;
}

} // namespace solver
