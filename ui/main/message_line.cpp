// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/message_line.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace ui {
namespace {

constexpr int kNarrowest = 85; // per cent of the normal width
constexpr int kSmallerBy = 2;  // pixels below the base size for one line
constexpr int kSmallestPixels = 7;

bool FitsOneLine(const QString &text, const QFont &font, QSize box)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

bool FitsTwoLines(const QString &text, const QFont &font, QSize box)
{
    const QFontMetrics metrics(font);
    // The trial rectangle is ten box heights tall, so the wrapped text is measured in full rather
    // than cut off at the box's height.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.width(), 10 * box.height()), Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height() &&
           needed.height() <= 2 * metrics.lineSpacing();
}

} // namespace

MessageFit FitMessage(const QString &text, const QFont &base, QSize box)
{
    if (FitsOneLine(text, base, box))
        return {base, false};
    const int pixels = base.pixelSize();
    // One-line attempts go down at most kSmallerBy pixels, never below kSmallestPixels, and at
    // each size narrow the stretch from 100 % to kNarrowest in steps of 1 %. The first fit is the
    // largest, widest font.
    for (int size = pixels; size >= std::max(kSmallestPixels, pixels - kSmallerBy); --size) {
        for (int stretch = 100; stretch >= kNarrowest; --stretch) {
            QFont font = base;
            font.setPixelSize(size);
            font.setStretch(stretch);
            if (FitsOneLine(text, font, box))
                return {font, false};
        }
    }
    QFont font = base;
    // The two-line fallback uses the base stretch. If no size fits, the loop ends with the font at
    // kSmallestPixels, which is still returned wrapped.
    for (int size = pixels; size >= kSmallestPixels; --size) {
        font.setPixelSize(size);
        if (FitsTwoLines(text, font, box))
            break;
    }
    return {font, true};
}

void ShowMessageLine(QLabel *label, const QString &text, const QFont &base)
{
    // The label's current size is the box, so the label must already be laid out at its final
    // size.
    const MessageFit fit = FitMessage(text, base, label->size());
    label->setFont(fit.font);
    label->setWordWrap(fit.wrap);
    label->setText(text);
    label->setToolTip(text);
}

} // namespace ui
