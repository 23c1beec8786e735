// SPDX-License-Identifier: GPL-3.0-or-later
// The flat picture buttons of the main window: a tool button that keeps a
// Tag telling shared handlers which button was clicked, and the pictures the
// program draws for them.
#pragma once

#include <QIcon>
#include <QToolButton>

namespace ui {

enum class ButtonPicture
{
    None,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    LayerUp,   // toward the layer above (z - 1)
    LayerDown, // toward the layer below (z + 1)
    ToOrigin,
    AllToOrigin,
    Clear,
    Box,
    View3D,
    PrevLayer,
    NextLayer,
    Open,
    Save,
    SaveAs,
    ClearAll,
    Help,
    Plus,
    Copy,
    CopyKeep,
    Minus,
    First,
    Prev,
    Next,
    Last,
    Palette,
    Ok,
    Edit,
};

// A 16 x 16 picture drawn in code.
QIcon DrawButtonPicture(ButtonPicture picture);

class SpeedButton : public QToolButton
{
    Q_OBJECT

  public:
    // A flat 23 x 22 button at (x, y) of its parent with a picture and a hint.
    SpeedButton(QWidget *parent, int x, int y, ButtonPicture picture, const QString &hint,
                int tag = 0);

    int Tag = 0;
};

} // namespace ui
