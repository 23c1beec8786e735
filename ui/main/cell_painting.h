// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the pictures of the main window that draw 20-pixel cells:
// colour conversion, the diagonal hatch, the centre dot and the cell edges.
#pragma once

#include <QColor>

#include <cstdint>

class QPainter;

namespace ui {

inline constexpr int kCellPixels = 20;

// A colour stored as 0x00BBGGRR.
QColor FromColorRef(std::uint32_t color);

// The shapes below are drawn for a square of `size` pixels a side, 20 unless
// the picture is zoomed; lines stay one pixel wide at every size.

// Black diagonal lines rising to the right over the square, one pixel wide,
// every HatchSpacing(size)-th diagonal of the image ((x + y) divisible by it),
// so that neighbouring squares join into one pattern; the background stays as
// it is.
void HatchSquare(QPainter &p, int left, int top, int size = kCellPixels);
// 8 for a 20-pixel square, in proportion for others, at least 3.
constexpr int HatchSpacing(int size)
{
    return size * 2 / 5 < 3 ? 3 : size * 2 / 5;
}
// True for the pixels HatchSquare blackens in a square of the given size.
constexpr bool IsHatchPixel(int x, int y, int size = kCellPixels)
{
    return (x + y) % HatchSpacing(size) == 0;
}

// A round black dot in the middle of the square: for a 20-pixel square 4 x 4
// pixels in the box from (left + 8, top + 8); a fifth of the side for others.
void CentreDot(QPainter &p, int left, int top, int size = kCellPixels);

// The four edges of a cell's square, with both end points.
enum class CellEdge
{
    Right,
    Left,
    Bottom,
    Top,
};
void DrawCellEdge(QPainter &p, int left, int top, CellEdge edge, int size = kCellPixels);

} // namespace ui
