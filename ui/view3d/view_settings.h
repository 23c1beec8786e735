// SPDX-License-Identifier: GPL-3.0-or-later
// The 3-D view's persistent settings as the main window keeps them from one run
// to the next: the four display switches of the window's check boxes and the
// projection state. The 3-D window reads and changes them in place; it keeps
// the zoom of its picture in the settings file itself.
#pragma once

#include "ui/view3d/view_state.h"

namespace view3d {

struct View3DSettings
{
    bool IsColor = true;   // figures in their own colours; off: all grey, background field white
    bool IsTransp = false; // hidden contours drawn over the faces
    bool IsGrid = false;   // every cell's outline drawn on the surfaces
    bool IsField = true;   // the field as background of the selected figures on the field
    ViewState view;
    double Zoom = 1.0; // scale of the picture on screen (zoom.h); key "Zoom" in "3D", percent
};

} // namespace view3d
