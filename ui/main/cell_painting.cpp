// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/cell_painting.h"

#include <QPainter>

#include <algorithm>

namespace ui {

QColor FromColorRef(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void HatchSquare(QPainter &p, int left, int top, int size)
{
    const int right = left + size - 1;
    const int bottom = top + size - 1;
    const int spacing = HatchSpacing(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 0));
    // Each diagonal x + y = c crosses the square from its lowest to its
    // highest x that keeps y inside.
    const int first = (left + top + spacing - 1) / spacing * spacing;
    for (int c = first; c <= right + bottom; c += spacing) {
        const int x0 = std::max(left, c - bottom);
        const int x1 = std::min(right, c - top);
        if (x0 <= x1)
            p.drawLine(x0, c - x0, x1, c - x1);
    }
    p.restore();
}

void CentreDot(QPainter &p, int left, int top, int size)
{
    const int d = std::max(2, (size + 2) / 5);
    const int x = left + (size - d) / 2;
    const int y = top + (size - d) / 2;
    if (d <= 4) {
        // Small dots are two crossing bars: corners cut off, as a round dot of that size.
        const int cut = d / 4;
        p.fillRect(x + cut, y, d - 2 * cut, d, Qt::black);
        p.fillRect(x, y + cut, d, d - 2 * cut, Qt::black);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(x, y, d, d));
    p.restore();
}

void DrawCellEdge(QPainter &p, int left, int top, CellEdge edge, int size)
{
    const int s = size;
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
