// SPDX-License-Identifier: GPL-3.0-or-later
// The 24 turns of space that figures may take, how many of them an orientation
// mode allows, and the orientation record that holds one turned record's cells.
#pragma once

#include <cstddef>
#include <cstdint>

namespace solver {

inline constexpr int kMaxOrientations = 24;

// Rows 0-3 turn about the vertical axis, rows 4-7 are half turns about the
// horizontal axes (mirror images in the plane for a one-layer record), and rows
// 0-3, 0-7 and 0-23 each form a group. None is a mirror image in space.
struct TurnedCell
{
    int x, y, z;
};

// Cell (X, Y, Z) of a box of size (BX+1, BY+1, BZ+1) under turn `row`.
TurnedCell TurnCell(int row, int X, int Y, int Z, int BX, int BY, int BZ);

// Box extents (dx, dy, dz) after turn `row`.
TurnedCell TurnBox(int row, int dx, int dy, int dz);

// 1 in mode 0; 4 / 8 on a flat field in modes 1 / 2; 24 on a deeper field in
// modes 1 and 2. Modes above 2 act as 2, below 0 as 0.
int OrientationCount(int mode, bool flatField);

// One orientation of one record, taken from the work pool and followed in
// memory by its `cells` relative codes (16-bit, x + 32 y + 1024 z measured from
// the corner of the turned box). The hash-set key starts at `keyLength`; the
// word before it is free for the type grouping.
struct TOrient
{
    std::int32_t extX, extY, extZ; // box size of the turned record
    std::int32_t typeNumber;       // figure type whose first orientation this is
    std::uint32_t keyLength;       // 2 * cells + 4

    int Cells() const { return static_cast<int>((keyLength - 4) / 2); }
    std::uint16_t *Codes() { return reinterpret_cast<std::uint16_t *>(this + 1); }
    const std::uint16_t *Codes() const { return reinterpret_cast<const std::uint16_t *>(this + 1); }
    const void *Key() const { return &keyLength; }
    static std::size_t BytesFor(int cells)
    {
        return sizeof(TOrient) + 2u * static_cast<unsigned>(cells);
    }
    // The orientation whose key starts at `key`.
    static const TOrient *FromKey(const void *key)
    {
        return reinterpret_cast<const TOrient *>(static_cast<const char *>(key) -
                                                 offsetof(TOrient, keyLength));
    }
};

} // namespace solver
