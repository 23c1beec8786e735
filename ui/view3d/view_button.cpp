// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/view_button.h"

namespace view3d {

ViewButton::ViewButton(QWidget *parent, const QRect &geometry, ButtonPicture picture,
                       const QString &hint, int tag)
    : QToolButton(parent)
    , Tag(tag)
{
    setGeometry(geometry);
    setAutoRaise(true);
    // With no focus, clicking a button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // The picture is drawn once, here; the button keeps that icon for its whole life.
    setIcon(DrawButtonPicture(picture));
    setIconSize(QSize(16, 16));
    setToolTip(hint);
}

ViewButton::ViewButton(QWidget *parent, const QRect &geometry, const QString &caption,
                       const QString &hint, int tag)
    : QToolButton(parent)
    , Tag(tag)
{
    setGeometry(geometry);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // A caption button has no icon; the text alone fills it, keeping the same flat look and focus
    // rule.
    setText(caption);
    setToolTip(hint);
}

} // namespace view3d
