// SPDX-License-Identifier: GPL-3.0-or-later
#include "compact_spin_style.h"

#include <QSpinBox>

namespace dialogs {

// QProxyStyle's default constructor follows the application style; the parent takes ownership and
// deletes the style along with itself.
CompactSpinStyle::CompactSpinStyle(QObject *parent)
{
    setParent(parent);
}

// For spin boxes only: when the base style's up button is wider than kButtonWidth, the spare
// pixels move the left edge of both buttons to the right and widen the edit field by the same
// amount. A 16-pixel button has a spare of 7, so both buttons become 9 wide and the field gains 7.
QRect CompactSpinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                       SubControl sub, const QWidget *widget) const
{
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_SpinBox)
        return r;
    const QRect up = QProxyStyle::subControlRect(control, option, SC_SpinBoxUp, widget);
    const int spare = up.width() - kButtonWidth;
    if (spare <= 0)
        return r;
    if (sub == SC_SpinBoxUp || sub == SC_SpinBoxDown)
        r.setLeft(r.left() + spare);
    else if (sub == SC_SpinBoxEditField)
        r.setRight(r.right() + spare);
    return r;
}

void MakeCompact(QSpinBox *spin, CompactSpinStyle *style)
{
    spin->setStyle(style);
}

} // namespace dialogs
