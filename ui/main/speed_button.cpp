// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/speed_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {
namespace {

// Side of every icon in pixels; all coordinates below assume a 16 x 16 canvas with its centre at
// (8, 8).
constexpr int kSize = 16;

void Arrow(QPainter &p, int dx, int dy, const QColor &color)
{
    // A filled arrow head with a short shaft, pointing along (dx, dy).
    p.save();
    p.translate(8, 8);
    // Only the signs count: dx > 0 gives 0°, dx < 0 gives 180°, else dy > 0 gives 90° (down, since
    // y grows downwards) and anything else, including (0, 0), gives 270° (up).
    p.rotate(dx > 0 ? 0 : dx < 0 ? 180 : dy > 0 ? 90 : 270);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    // In the rotated frame the shaft spans x -6..1 and the head 1..6.5, so the tip ends 6.5 px
    // right of the centre.
    p.drawRect(QRectF(-6, -1.5, 7, 3));
    p.drawPolygon(QPolygonF({QPointF(1, -5.5), QPointF(6.5, 0), QPointF(1, 5.5)}));
    // Undoes the translation, rotation, pen and brush so that later drawing on the same painter is
    // not affected.
    p.restore();
}

// Unlike Arrow, this and the helpers below leave the painter's pen and brush changed; each Paint
// case sets its own before drawing more.
void LayerArrow(QPainter &p, bool up)
{
    // Two stacked layers and an arrow from one to the other.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(220, 220, 220));
    // The .5 offsets put one-pixel outlines on pixel centres, so antialiasing keeps them sharp
    // instead of spreading them over two pixels.
    p.drawRect(QRectF(1.5, 1.5, 7, 5));
    p.drawRect(QRectF(1.5, 9.5, 7, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 200));
    // The arrow column lies right of the layers, which end at x = 8.5.
    const qreal x = 12;
    // Up: tip at y = 1, shaft y 5..14; down: tip at y = 15, shaft y 2..11.
    if (up) {
        p.drawPolygon(QPolygonF({QPointF(x - 3.5, 6), QPointF(x, 1), QPointF(x + 3.5, 6)}));
        p.drawRect(QRectF(x - 1, 5, 2, 9));
    } else {
        p.drawPolygon(QPolygonF({QPointF(x - 3.5, 10), QPointF(x, 15), QPointF(x + 3.5, 10)}));
        p.drawRect(QRectF(x - 1, 2, 2, 9));
    }
}

void Axes(QPainter &p, const QColor &color)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Two overlapping triangles in the given colour sit in the corner formed by the axis lines.
    p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(9, 7), QPointF(9, 14)}));
    p.drawPolygon(QPolygonF({QPointF(2.5, 13.5), QPointF(3, 9), QPointF(7, 13)}));
}

void Cube(QPainter &p, const QColor &front, const QColor &top, const QColor &side)
{
    // Front square, then the top and right parallelograms drawn against its edges in three shades.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(front);
    p.drawRect(QRectF(1.5, 5.5, 9, 9));
    p.setBrush(top);
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 5.5), QPointF(5.5, 1.5), QPointF(14.5, 1.5), QPointF(10.5, 5.5)}));
    p.setBrush(side);
    p.drawPolygon(QPolygonF(
        {QPointF(10.5, 5.5), QPointF(14.5, 1.5), QPointF(14.5, 10.5), QPointF(10.5, 14.5)}));
}

// A 2 x 2 grid; hatch adds three diagonals, dot adds dots near the centres of the top-left and
// bottom-right cells (4.8 is about the middle of 1.5..8).
void Grid(QPainter &p, bool hatch, bool dot)
{
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.setPen(QPen(Qt::black, 1));
    if (hatch) {
        p.drawLine(QPointF(2, 7), QPointF(7, 2));
        p.drawLine(QPointF(9, 14), QPointF(14, 9));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    if (dot) {
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(4.8, 4.8), 1.8, 1.8);
        p.drawEllipse(QPointF(11.2, 11.2), 1.8, 1.8);
    }
}

void Page(QPainter &p, qreal x, qreal y)
{
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    // (x, y) is the top-left corner; the page is 9 wide and 11 tall, with its top-right corner cut
    // off by 3 px.
    p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + 6, y), QPointF(x + 9, y + 3),
                             QPointF(x + 9, y + 11), QPointF(x, y + 11)}));
}

void Cross(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void Bar(QPainter &p, qreal x)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(x, 3, 2, 10));
}

void Chevron(QPainter &p, qreal tipX, bool right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // The back edge lies 5 px behind the tip: for right = true and tipX = 11 it is at x = 6, so
    // the chevron points right.
    const qreal back = right ? tipX - 5 : tipX + 5;
    p.drawPolygon(QPolygonF({QPointF(back, 3), QPointF(tipX, 8), QPointF(back, 13)}));
}

void Paint(QPainter &p, ButtonPicture picture)
{
    const QColor blue(0, 90, 200);
    switch (picture) {
    // Nothing is painted, so the pixmap stays fully transparent.
    case ButtonPicture::None:
        break;
    case ButtonPicture::ArrowLeft:
        Arrow(p, -1, 0, blue);
        break;
    case ButtonPicture::ArrowRight:
        Arrow(p, 1, 0, blue);
        break;
    case ButtonPicture::ArrowUp:
        Arrow(p, 0, -1, blue);
        break;
    case ButtonPicture::ArrowDown:
        Arrow(p, 0, 1, blue);
        break;
    case ButtonPicture::LayerUp:
        LayerArrow(p, true);
        break;
    case ButtonPicture::LayerDown:
        LayerArrow(p, false);
        break;
    case ButtonPicture::ToOrigin:
        Axes(p, blue);
        break;
    case ButtonPicture::AllToOrigin:
        Axes(p, QColor(0, 150, 60));
        // A blue square at the top right sets this picture apart from ToOrigin's blue axes.
        p.setBrush(blue);
        p.drawRect(QRectF(10, 2, 4, 4));
        break;
    case ButtonPicture::Clear:
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        Cross(p, QColor(200, 30, 30));
        break;
    case ButtonPicture::Box:
        Cube(p, QColor(250, 210, 120), QColor(255, 235, 170), QColor(220, 170, 80));
        break;
    case ButtonPicture::View3D:
        Cube(p, QColor(120, 170, 250), QColor(180, 210, 255), QColor(80, 130, 220));
        break;
    case ButtonPicture::PrevLayer:
        Grid(p, true, false);
        break;
    case ButtonPicture::NextLayer:
        Grid(p, false, true);
        break;
    case ButtonPicture::Open:
        p.setPen(QPen(QColor(140, 100, 20), 1));
        p.setBrush(QColor(250, 210, 90));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5),
                                 QPointF(13.5, 5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(QColor(255, 230, 140));
        p.drawPolygon(QPolygonF(
            {QPointF(1.5, 13.5), QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5)}));
        break;
    case ButtonPicture::Save:
    case ButtonPicture::SaveAs:
        p.setPen(QPen(QColor(20, 40, 110), 1));
        p.setBrush(QColor(50, 90, 190));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        // SaveAs is the Save picture plus an orange diagonal stroke.
        if (picture == ButtonPicture::SaveAs) {
            p.setPen(QPen(QColor(230, 120, 0), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 14), QPointF(15, 8));
        }
        break;
    case ButtonPicture::ClearAll:
        Page(p, 3.5, 2.5);
        Cross(p, QColor(200, 30, 30));
        break;
    case ButtonPicture::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        // The digit's size comes from the pixel size, so it fits the 14 px circle regardless of
        // screen resolution.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ButtonPicture::Plus:
    case ButtonPicture::Minus:
        p.setPen(Qt::NoPen);
        p.setBrush(picture == ButtonPicture::Plus ? QColor(0, 150, 60) : QColor(200, 30, 30));
        p.drawRect(QRectF(2, 6.5, 12, 3));
        if (picture == ButtonPicture::Plus)
            p.drawRect(QRectF(6.5, 2, 3, 12));
        break;
    case ButtonPicture::Copy:
    case ButtonPicture::CopyKeep: {
        const bool keep = picture == ButtonPicture::CopyKeep;
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(120, 200, 255));
        p.drawRect(QRectF(1.5, 1.5, 8, 8));
        // CopyKeep draws both squares in the same colour; Copy makes the second one pink.
        p.setBrush(keep ? QColor(120, 200, 255) : QColor(255, 150, 200));
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        break;
    }
    case ButtonPicture::First:
        // Bar at x 3..5, then chevrons with tips at 5 and 10 pointing left; Last mirrors this with
        // tips at 6 and 11 and the bar at x 11..13.
        Bar(p, 3);
        Chevron(p, 5, false);
        Chevron(p, 10, false);
        break;
    case ButtonPicture::Prev:
        Chevron(p, 5, false);
        break;
    case ButtonPicture::Next:
        Chevron(p, 11, true);
        break;
    case ButtonPicture::Last:
        Chevron(p, 6, true);
        Chevron(p, 11, true);
        Bar(p, 11);
        break;
    case ButtonPicture::Palette: {
        const QColor colors[4] = {QColor(255, 80, 80), QColor(80, 200, 80), QColor(80, 120, 255),
                                  QColor(255, 220, 60)};
        p.setPen(QPen(QColor(60, 60, 60), 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colors[i]);
            // i % 2 picks the column and i / 2 the row: i = 3 gives the square at (8.5, 8.5).
            p.drawRect(QRectF(1.5 + 7 * (i % 2), 1.5 + 7 * (i / 2), 6, 6));
        }
        break;
    }
    case ButtonPicture::Ok:
        p.setPen(QPen(QColor(0, 140, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case ButtonPicture::Edit:
        p.setPen(QPen(QColor(120, 60, 0), 1));
        p.setBrush(QColor(250, 200, 80));
        p.drawPolygon(QPolygonF(
            {QPointF(3, 10), QPointF(11, 2), QPointF(14, 5), QPointF(6, 13), QPointF(2.5, 13.5)}));
        break;
    }
}

} // namespace

QIcon DrawButtonPicture(ButtonPicture picture)
{
    QPixmap pixmap(kSize, kSize);
    // A transparent fill lets the button background show through wherever the picture draws
    // nothing.
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it finishes before the pixmap is turned into
        // an icon.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        Paint(p, picture);
    }
    return QIcon(pixmap);
}

SpeedButton::SpeedButton(QWidget *parent, int x, int y, ButtonPicture picture, const QString &hint,
                         int tag)
    : QToolButton(parent)
    , Tag(tag)
{
    setAutoRaise(true);
    // NoFocus keeps a click from taking keyboard focus away from the control that has it.
    setFocusPolicy(Qt::NoFocus);
    // Every speed button has the fixed size of 23 x 22 px, leaving a margin around the 16 px icon.
    setGeometry(x, y, 23, 22);
    setIconSize(QSize(kSize, kSize));
    // None gives a button without an icon, and an empty hint gives no tooltip.
    if (picture != ButtonPicture::None)
        setIcon(DrawButtonPicture(picture));
    if (!hint.isEmpty())
        setToolTip(hint);
}

} // namespace ui
