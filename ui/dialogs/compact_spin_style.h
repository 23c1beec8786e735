// SPDX-License-Identifier: GPL-3.0-or-later
// Spin edits of the windows are narrow (35 to 38 pixels for values up to 30);
// with the usual arrow buttons the number itself would be cut. This style keeps
// the look of the application style but gives the arrows a narrow column, so the
// edit field gets the room.
#pragma once

#include <QProxyStyle>

class QSpinBox;

namespace dialogs {

class CompactSpinStyle final : public QProxyStyle
{
  public:
    static constexpr int kButtonWidth = 9;

    // Follows the application style; owned by parent (usually the window).
    explicit CompactSpinStyle(QObject *parent);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
};

// Gives the spin edit narrow arrow buttons; the style is shared through owner.
void MakeCompact(QSpinBox *spin, CompactSpinStyle *style);

} // namespace dialogs
