// SPDX-License-Identifier: GPL-3.0-or-later
// The flat speed buttons of the 3-D window: a tool button with a picture or a
// short caption, a hint, and a Tag that tells a shared handler which button
// was clicked.
#pragma once

#include "ui/view3d/button_pictures.h"

#include <QRect>
#include <QToolButton>

namespace view3d {

class ViewButton : public QToolButton
{
    Q_OBJECT

  public:
    // A button with a picture at `geometry` of its parent.
    ViewButton(QWidget *parent, const QRect &geometry, ButtonPicture picture,
               const QString &hint = {}, int tag = 0);
    // A button with a caption.
    ViewButton(QWidget *parent, const QRect &geometry, const QString &caption,
               const QString &hint = {}, int tag = 0);

    int Tag = 0;
};

} // namespace view3d
