// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse dragging in the 3-D picture as plain arithmetic on the view state:
// which constraint the held buttons and keys select, the new slope or angles
// for a mouse position, and the normalisation of the angles on release.
#pragma once

#include "ui/view3d/view_state.h"

namespace view3d {

// The state and the mouse point at mouse-down.
struct DragStart
{
    ViewState state;
    int x0 = 0;
    int y0 = 0;
};

// Buttons and keys held during a mouse move.
struct DragKeys
{
    bool left = false;
    bool right = false;
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
};

// H (Alt, Shift, or both buttons): only the azimuth turns.
// V (not H, and Ctrl or the right button): only the elevation, or in the
// oblique projection only the length of the slope.
struct DragMode
{
    bool h = false;
    bool v = false;
};

DragMode DragModeOf(const DragKeys &keys);

// The integer nearest to v (halves up), brought into 0..3599 tenths of a degree.
int WrapAngle(double v);

// One mouse move to (x, y) over a picture of viewWidth x viewHeight pixels.
// Returns false when the drag has to end: neither the left nor the right
// button is held, or the cell width is not positive; the state is then left
// alone. Otherwise sets XParam and YParam from the start state: a travel of a
// quarter of the picture's smaller side turns an angle by 90 degrees or moves
// an oblique slope by half a cell.
bool DragMove(ViewState &state, const DragStart &start, int x, int y, int viewWidth, int viewHeight,
              const DragKeys &keys);

// End of a drag. In the isometric projection brings XParam into -449..450 and
// YParam into -899..900 by composing turns that leave the picture unchanged;
// the oblique state is left as it is.
void FinishDrag(ViewState &state);

} // namespace view3d
