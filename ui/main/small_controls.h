// SPDX-License-Identifier: GPL-3.0-or-later
// Two small controls of the main window: a spin edit that carries a Tag for
// its shared change handler, and a label that reports clicks.
#pragma once

#include <QLabel>
#include <QSpinBox>

namespace ui {

class SpinEdit : public QSpinBox
{
    Q_OBJECT

  public:
    // A spin edit over min..max at (x, y) of its parent, w x h, reporting a new
    // value when a step is taken or typing is finished.
    SpinEdit(QWidget *parent, QRect geometry, int minimum, int maximum, int value, int tag);

    int Tag = 0;
};

class ClickLabel : public QLabel
{
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// The colour of a control's text while it is enabled; disabled it greys as usual.
void SetTextColor(QWidget *w, const QColor &color);

} // namespace ui
