// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/small_controls.h"

#include <QMouseEvent>

namespace ui {

SpinEdit::SpinEdit(QWidget *parent, QRect geometry, int minimum, int maximum, int value, int tag)
    : QSpinBox(parent)
    , Tag(tag)
{
    setGeometry(geometry);
    setRange(minimum, maximum);
    setValue(value);
    // A value typed digit by digit would otherwise pass through every prefix
    // ("1" on the way to "12") and move the cells on the way.
    setKeyboardTracking(false);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void SetTextColor(QWidget *w, const QColor &color)
{
    QPalette palette = w->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    w->setPalette(palette);
}

} // namespace ui
