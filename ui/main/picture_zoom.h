// SPDX-License-Identifier: GPL-3.0-or-later
// The scale of the main window's pictures: the layered editor and the figure
// list are shown at one zoom, a percentage from a fixed ladder of steps, which
// the keys and the mouse wheel climb and the settings file keeps. The
// arithmetic lives here, free of the windowing toolkit.
#pragma once

#include <array>

namespace ui {

inline constexpr int kZoomNormal = 100;
inline constexpr std::array<int, 12> kZoomSteps = {50,  67,  75,  90,  100, 110,
                                                   125, 150, 175, 200, 250, 300};
inline constexpr int kZoomWheelNotch = 120; // angle delta of one notch of the wheel

// The step nearest to a percentage read from the settings file; values below
// the first step or above the last give that step (the nearer of two
// neighbours wins, the larger on a tie).
int ClampZoomPercent(int percent);

// The next step up or down from a percentage, which need not be a step; the
// last or first step stays where it is.
int NextZoomStep(int percent);
int PrevZoomStep(int percent);
// `steps` steps up (positive) or down (negative) from the percentage.
int StepZoom(int percent, int steps);

// Turns of the wheel in units of 1/8 degree: fine-grained wheels send parts of
// a notch, which add up until a whole notch makes one step. A turn against the
// direction of the parts collected so far drops them.
struct WheelTurn
{
    int steps = 0; // whole notches, positive away from the user
    int rest = 0;  // what is left for the next turn
};
WheelTurn TurnWheel(int rest, int angleDelta);

// A length in pixels at 100 %, scaled to the percentage and rounded to the
// nearest pixel (halves up). The same at 100 %; a positive length stays at
// least one pixel.
int ZoomLength(int pixels, int percent);
// The same, rounded up: a picture of that many pixels covers everything drawn
// into `pixels` at 100 %.
int ZoomExtent(int pixels, int percent);
// The length at 100 % whose scaled extent fits into `pixels` (rounded down).
int UnzoomLength(int pixels, int percent);
// A pixel of a picture drawn through a painter scaled to the percentage back to
// the pixel at 100 % whose drawing covers the pixel's centre.
int UnzoomPixel(int pixel, int percent);

// Keeps a point of a picture under the mouse while the zoom changes from
// oldPercent to newPercent: the point lies at pointInPicture in the picture and
// at pointInViewport in the visible part of it. Returns the scroll position
// that shows the same point of the scaled picture at the same place.
int AnchoredZoomScroll(int pointInPicture, int oldPercent, int newPercent, int pointInViewport);

} // namespace ui
