// SPDX-License-Identifier: GPL-3.0-or-later
// The red message line of the main window (ErL): every message must be
// readable in full within the line's fixed rectangle, whatever its length.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QLabel;

namespace ui {

struct MessageFit
{
    QFont font;
    bool wrap = false; // two lines
};

// One line in the base font when the text fits; else one line in a font
// narrowed to no less than 85 %, at the base pixel size or, when that is not
// enough, a pixel or two smaller; else two lines in the largest pixel size
// whose two lines fit the height.
MessageFit FitMessage(const QString &text, const QFont &base, QSize box);

// Shows the text in the label fitted into the label's rectangle, with the
// whole text as its tooltip.
void ShowMessageLine(QLabel *label, const QString &text, const QFont &base);

} // namespace ui
