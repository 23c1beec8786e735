// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/button_pictures.h"

#include "ui/view3d/view_font.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace view3d {
namespace {

constexpr int kSize = 16;
// Module-level QColor constants, shared by every picture.
const QColor kBlue(0, 90, 200);
const QColor kEdge(40, 40, 40);

// A straight arrow through the middle, pointing along (dx, dy).
void Arrow(QPainter &p, int dx, int dy)
{
    p.save();
    p.translate(8, 8);
    // Screen y grows downward, so 90 degrees points down and 270 points up; (0, 0) falls through
    // to up.
    p.rotate(dx > 0 ? 0 : dx < 0 ? 180 : dy > 0 ? 90 : 270);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The shaft spans x -6..1 and the head spans 1..6.5, so the arrow is centred on the pixmap's
    // middle after translate(8, 8).
    p.drawRect(QRectF(-6, -1.5, 7, 3));
    p.drawPolygon(QPolygonF({QPointF(1, -5.5), QPointF(6.5, 0), QPointF(1, 5.5)}));
    p.restore();
}

// Three quarters of a circle with a head at its end, turning the given way.
void TurnArrow(QPainter &p, bool clockwise)
{
    p.save();
    if (clockwise) { // mirror image of the counter-clockwise arrow
        // The mapping x -> 16 - x mirrors about the pixmap's vertical centre line, so the
        // clockwise arrow stays inside the 16 x 16 square.
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(2.5, 2.5, 11, 11);
    QPainterPath arc;
    arc.arcMoveTo(circle, 150);
    // Qt angles run counter-clockwise from three o'clock, so a negative span draws the 250 degrees
    // clockwise on screen, starting at 150 degrees.
    arc.arcTo(circle, 150, -250);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The arc runs from the bottom up over the right side to the upper left,
    // where the head points on, down and to the left.
    p.drawPolygon(QPolygonF({QPointF(0.5, 6.5), QPointF(7.5, 3.5), QPointF(2.0, 0.5)}));
    p.restore();
}

void ObliqueCube(QPainter &p)
{
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(120, 170, 250));
    // Half-pixel coordinates put the 1-pixel edges on pixel centres, so antialiasing keeps them
    // sharp. The front face is 9 x 9, and the top and side faces are slanted 4 pixels up and to
    // the right.
    p.drawRect(QRectF(1.5, 5.5, 9, 9));
    p.setBrush(QColor(180, 210, 255));
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 5.5), QPointF(5.5, 1.5), QPointF(14.5, 1.5), QPointF(10.5, 5.5)}));
    p.setBrush(QColor(80, 130, 220));
    p.drawPolygon(QPolygonF(
        {QPointF(10.5, 5.5), QPointF(14.5, 1.5), QPointF(14.5, 10.5), QPointF(10.5, 14.5)}));
}

void IsometricCube(QPainter &p)
{
    // The three visible faces share the centre point, so the lightest top, middle left and darkest
    // right faces meet at one corner.
    const QPointF top(8, 1.5), left(1.5, 5), right(14.5, 5), centre(8, 8.5);
    const QPointF bottom(8, 15), lowLeft(1.5, 11.5), lowRight(14.5, 11.5);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(180, 210, 255));
    p.drawPolygon(QPolygonF({top, right, centre, left}));
    p.setBrush(QColor(120, 170, 250));
    p.drawPolygon(QPolygonF({left, centre, bottom, lowLeft}));
    p.setBrush(QColor(80, 130, 220));
    p.drawPolygon(QPolygonF({centre, right, lowRight, bottom}));
}

void Help(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    p.setFont(ViewFont(12, true));
    // The "?" is centred over the whole 16 x 16 square, which is also the bounds of the circle.
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon DrawButtonPicture(ButtonPicture picture)
{
    QPixmap pixmap(kSize, kSize);
    // A transparent fill lets the button's own background show around the drawn shapes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case ButtonPicture::Oblique:
        ObliqueCube(p);
        break;
    case ButtonPicture::Isometric:
        IsometricCube(p);
        break;
    case ButtonPicture::Help:
        Help(p);
        break;
    case ButtonPicture::TurnLeft:
        TurnArrow(p, false);
        break;
    case ButtonPicture::TurnRight:
        TurnArrow(p, true);
        break;
    case ButtonPicture::Up:
        Arrow(p, 0, -1);
        break;
    case ButtonPicture::Down:
        Arrow(p, 0, 1);
        break;
    case ButtonPicture::Left:
        Arrow(p, -1, 0);
        break;
    case ButtonPicture::Right:
        Arrow(p, 1, 0);
        break;
    }
    // Painting is finished before the pixmap is copied into the icon. The painter would otherwise
    // still be active on it, because its destructor runs only after the return expression.
    p.end();
    return QIcon(pixmap);
}

} // namespace view3d
