// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the 3-D window's buttons, drawn in code: the two projections,
// help, and the arrows of the turn pad.
#pragma once

#include <QIcon>

namespace view3d {

enum class ButtonPicture
{
    Oblique,   // a cube drawn with a receding slope
    Isometric, // a cube standing on a corner's vertical
    Help,
    TurnLeft,  // quarter turn counter-clockwise in the picture
    TurnRight, // quarter turn clockwise in the picture
    Up,
    Down,
    Left,
    Right,
};

// A 16 x 16 picture.
QIcon DrawButtonPicture(ButtonPicture picture);

} // namespace view3d
