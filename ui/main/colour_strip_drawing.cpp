// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/colour_strip_drawing.h"

#include "model/colors.h"
#include "ui/main/cell_painting.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui {

// Draws into the image in palette order; slot i of census.ColorCounts is read as the count of
// model::Palette[i], so the census must be indexed the same way.
void DrawColorStrip(QImage &image, const QFont &font, const model::ColorCensus &census)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // The text's top line is shared by every square: the font height is centred in a cell, plus
    // one pixel; a 20-pixel cell and a 14-pixel font give ty = 4.
    const int ty = (kCellPixels - metrics.height()) / 2 + 1;
    for (int i = 0; i < model::kPaletteSize; ++i) {
        const int x = kCellPixels * i;
        const QRect square(x, 0, kCellPixels, kCellPixels);
        p.fillRect(square, FromColorRef(model::Palette[static_cast<std::size_t>(i)]));
        const int n = census.ColorCounts[static_cast<std::size_t>(i)];
        // A zero count leaves the square bare; the clip keeps a wide number inside its own square,
        // and restore drops that clip before the separator below is drawn.
        if (n != 0) {
            const QString text = QString::number(n);
            p.save();
            p.setClipRect(square);
            p.setPen(Qt::black);
            p.drawText(x + (kCellPixels - metrics.horizontalAdvance(text)) / 2 + 1,
                       ty + metrics.ascent(), text);
            p.restore();
        }
        // Each square draws only its left separator, so the right edge of the last square comes
        // from the frame below.
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(x, 0, x, kCellPixels - 1);
    }
    // The frame ends at x = right and y = kCellPixels, one pixel past the squares; 28 squares of
    // 20 pixels give 561 by 21.
    const int right = kCellPixels * model::kPaletteSize;
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(0, 0, right, 0);
    p.drawLine(right, 0, right, kCellPixels);
    p.drawLine(right, kCellPixels, 0, kCellPixels);
    p.drawLine(0, kCellPixels, 0, 0);
    // A negative SelColorSlot draws no dotted mark.
    if (census.SelColorSlot >= 0) {
        const int x = kCellPixels * census.SelColorSlot;
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        p.drawRect(x, 0, kCellPixels, kCellPixels);
    }
}

} // namespace ui
