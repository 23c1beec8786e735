// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/preview_drawing.h"

#include "ui/view3d/rounding.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace view3d {
namespace {

// floor(v / 2), as an arithmetic shift would give.
int HalfDown(int v)
{
    // For example 5 gives 2 and -3 gives -2.
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

int Round(double v)
{
    // Rounds halves upward, as 2.5 to 3.
    return TruncToInt(v + 0.5);
}

QPoint ToPoint(Vec2 v)
{
    return {v.x, v.y};
}

// The three edges from corner 0 end at corners 1, 2 and 4: the x, y and z axes.
QChar AxisLetter(int corner)
{
    // Only corners 1, 2 and 4 reach here, from the edges that leave corner 0.
    return corner == 1 ? QChar('X') : corner == 2 ? QChar('Y') : QChar('Z');
}

} // namespace

void DrawAxisArrow(QPainter &painter, Vec2 origin, Vec2 v, QChar letter)
{
    // A zero vector has no direction for the head, and e below would divide by zero.
    if (v == Vec2{})
        return;
    const double ox = origin.x, oy = origin.y;
    const QPoint tip(Round(ox + 1.8 * v.x), Round(oy + 1.8 * v.y));
    painter.drawLine(ToPoint(origin), tip);
    // The head's base lies 0.3 v back from the tip; the strokes go 0.12 v to each side,
    // perpendicular to v.
    const double bx = tip.x() - 0.3 * v.x, by = tip.y() - 0.3 * v.y;
    painter.drawLine(tip, QPoint(Round(bx - 0.12 * v.y), Round(by + 0.12 * v.x)));
    painter.drawLine(tip, QPoint(Round(bx + 0.12 * v.y), Round(by - 0.12 * v.x)));

    const QFontMetrics metrics(painter.font());
    const int ww = metrics.horizontalAdvance(QChar('Z')) / 2 + 2;
    const int hh = metrics.height() / 2 + 1;
    const double ax = std::abs(v.x), ay = std::abs(v.y);
    // e stretches v to the edge of the letter's half-box: v = (20, 0) gives e = ww / 20, so left =
    // tip.x + 3.
    const double e = ax * hh >= ay * ww ? ww / ax : hh / ay;
    const int left = Round(tip.x() + v.x * e - ww + 3);
    const int top = Round(tip.y() + v.y * e - hh);
    painter.drawText(QRect(left, top, 4 * ww, 4 * hh), Qt::AlignLeft | Qt::AlignTop,
                     QString(letter));
}

void DrawPreview(QImage &image, const ViewState &state, QColor buttonFace, const QFont &font)
{
    const Projection projection = BuildProjection(PreviewState(state));
    const ProjectionTables &t = projection.tables;
    // Corner 7 is SX + SY + SZ, the far corner; origin centres it: diagonal (-50, 30) gives origin
    // (78, 38).
    const Vec2 diagonal = t.corner[7];
    const Vec2 origin{HalfDown(kPreviewSize - diagonal.x), HalfDown(kPreviewSize - diagonal.y)};

    QPainter painter(&image);
    painter.fillRect(image.rect(), buttonFace);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));

    // Arrows behind the cube first; the visible faces cover what the cube hides.
    for (int i = kVisibleEdgeCount; i < kEdgeCount; ++i) {
        const CubeEdge &e = t.edges[i].edge;
        if (e.p1 == 0)
            DrawAxisArrow(painter, origin, t.corner[e.p2], AxisLetter(e.p2));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(buttonFace);
    // Faces filled in the button colour without a pen hide whatever lies behind them.
    for (const CubeFace &face : t.visibleFaces) {
        QPoint polygon[4];
        for (int i = 0; i < 4; ++i)
            polygon[i] = ToPoint(origin + t.corner[face.corners[i]]);
        painter.drawPolygon(polygon, 4);
    }
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < kVisibleEdgeCount; ++i) {
        const CubeEdge &e = t.edges[i].edge;
        if (e.p1 == 0) {
            DrawAxisArrow(painter, origin, t.corner[e.p2], AxisLetter(e.p2));
        } else {
            painter.drawLine(ToPoint(origin + t.corner[e.p1]), ToPoint(origin + t.corner[e.p2]));
            // Also sets the pixel at corner p2.
            painter.drawPoint(ToPoint(origin + t.corner[e.p2]));
        }
    }
}

} // namespace view3d
