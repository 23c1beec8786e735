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

// Black diagonal lines rising to the right over a 20 x 20 square, one pixel
// wide, every eighth diagonal of the image ((x + y) divisible by 8), so that
// neighbouring squares join into one pattern; the background stays as it is.
void HatchSquare(QPainter &p, int left, int top);
// True for the pixels HatchSquare blackens.
constexpr bool IsHatchPixel(int x, int y)
{
    return (x + y) % 8 == 0;
}

// A round black dot of 4 x 4 pixels in the box from (left + 8, top + 8).
void CentreDot(QPainter &p, int left, int top);

// The four edges of a cell's square, with both end points.
enum class CellEdge
{
    Right,
    Left,
    Bottom,
    Top,
};
void DrawCellEdge(QPainter &p, int left, int top, CellEdge edge);

} // namespace ui
