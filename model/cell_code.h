// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of the 30 x 30 x 30 edit area packed into one 16-bit code, and the
// helpers that build, take apart and validate such codes.
#pragma once

#include <cstdint>

namespace model {

// (x+1) + 32*(y+1) + 1024*(z+1), with x, y, z in 0..29. Every 5-bit group of a
// valid code lies in 1..30, so a one-cell empty border surrounds the area in the
// 32 x 32 x 32 grid indexed by codes, and +1 / +32 / +1024 step along x / y / z.
using CellCode = std::int16_t;

inline constexpr int kMaxArea = 30;             // cells per axis of the edit area
inline constexpr int kGridBytes = 32 * 32 * 32; // bytes of a grid indexed by CellCode
inline constexpr int kMinCellCode = 1057;       // cell (0, 0, 0)
inline constexpr int kMaxCellCode = 31710;      // cell (29, 29, 29)

constexpr CellCode MakeCellCode(int x, int y, int z)
{
    return static_cast<CellCode>((x + 1) + 32 * (y + 1) + 1024 * (z + 1));
}

// Packed offset that moves a code by (dx, dy, dz) when added to it.
constexpr int PackedOffset(int dx, int dy, int dz)
{
    return dx + 32 * dy + 1024 * dz;
}

constexpr int CellX(int code)
{
    return (code & 31) - 1;
}
constexpr int CellY(int code)
{
    return ((code >> 5) & 31) - 1;
}
constexpr int CellZ(int code)
{
    return (code >> 10) - 1;
}

// True when every 5-bit group lies in 1..30 (the cell is inside the largest area).
constexpr bool IsValidCellCode(int code)
{
    if (code < kMinCellCode || code > kMaxCellCode)
        return false;
    const int gx = code & 31, gy = (code >> 5) & 31, gz = code >> 10;
    return gx >= 1 && gx <= kMaxArea && gy >= 1 && gy <= kMaxArea && gz >= 1 && gz <= kMaxArea;
}

// Adds a packed offset in 16-bit arithmetic, as moving a figure does.
constexpr CellCode ShiftedCode(CellCode code, int offset)
{
    return static_cast<CellCode>(static_cast<std::uint16_t>(code + offset));
}

} // namespace model
