#include "ui/main/cell_painting.h"

#include <QPainter>

#include <algorithm>

namespace ui {

QColor FromColorRef(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void HatchSquare(QPainter &p, int left, int top)
{
    const int right = left + kCellPixels - 1;
    const int bottom = top + kCellPixels - 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0));
    // Each diagonal x + y = c crosses the square from its lowest to its
    // highest x that keeps y inside.
    const int first = (left + top + 7) / 8 * 8;
    for (int c = first; c <= right + bottom; c += 8) {
        const int x0 = std::max(left, c - bottom);
        const int x1 = std::min(right, c - top);
        if (x0 <= x1)
            p.drawLine(x0, c - x0, x1, c - x1);
    }
    p.restore();
}

void CentreDot(QPainter &p, int left, int top)
{
    p.fillRect(left + 9, top + 8, 2, 4, Qt::black);
    p.fillRect(left + 8, top + 9, 4, 2, Qt::black);
}

void DrawCellEdge(QPainter &p, int left, int top, CellEdge edge)
{
    const int s = kCellPixels;
    switch (edge) {
    case CellEdge::Right:
        p.drawLine(left + s, top, left + s, top + s);
        break;
    case CellEdge::Left:
        p.drawLine(left, top, left, top + s);
        break;
    case CellEdge::Bottom:
        p.drawLine(left, top + s, left + s, top + s);
        break;
    case CellEdge::Top:
        p.drawLine(left, top, left + s, top);
        break;
    }
}

} // namespace ui
