// SPDX-License-Identifier: GPL-3.0-or-later
// The scale of the 3-D picture on screen: the cell width and the oblique slope
// are multiplied by a zoom factor before the projection is built, so lines stay
// one pixel wide at every scale. The window fits a picture into its area, steps
// the zoom with the mouse wheel and keeps the point under the mouse in place;
// all of that arithmetic lives here, free of the windowing toolkit.
#pragma once

#include "ui/view3d/projection.h"
#include "ui/view3d/view_state.h"

#include <array>

namespace view3d {

inline constexpr double kMinZoom = 0.05;
inline constexpr double kMaxZoom = 8.0;
inline constexpr double kWheelStep = 1.25;      // zoom factor of one wheel notch
inline constexpr int kWheelNotch = 120;         // angle delta of one notch, 1/8 degree units
inline constexpr int kMaxPictureSide = 6000;    // pixels; a larger zoom is not allowed
inline constexpr int kFitMargin = 4;            // free pixels around a fitted picture
inline constexpr int kZoomPercentDefault = 100; // stored as an integer percentage

// kMinZoom..kMaxZoom; a value that is not a finite number gives 1.
double ClampZoom(double zoom);
// The stored percentage into a zoom, clamped; and back, rounded.
double ZoomFromPercent(int percent);
int ZoomToPercent(double zoom);

// The state the picture is drawn with: the cell width (at least 1 unless it is
// 0) and, in the oblique projection, the slope multiplied by the zoom. The
// isometric angles and the orientation stay.
ViewState ZoomedView(const ViewState &state, double zoom);

// Width and height in pixels that the projected box of the given sizes covers,
// the end pixels of its outline included; (0, 0) for an empty box.
Vec2 BoxExtent(const Projection &projection, const std::array<int, 3> &size);
// The same for the state drawn at the given zoom.
Vec2 ZoomedExtent(const ViewState &state, const std::array<int, 3> &size, double zoom);

// The largest zoom, at most kMaxZoom, at which the box's picture stays within
// kMaxPictureSide on both axes; never below kMinZoom.
double ZoomLimit(const ViewState &state, const std::array<int, 3> &size);

// The zoom at which the whole box fits into an area of width x height pixels
// with kFitMargin around it, clamped to kMinZoom..ZoomLimit; `current` when
// there is nothing to fit (an empty box, a cell width of 0, no area).
double FitZoom(const ViewState &state, const std::array<int, 3> &size, int width, int height,
               double current);

// The zoom after turning the wheel by angleDelta (kWheelNotch per notch,
// fractions from fine-grained wheels count in proportion), within kMinZoom..limit.
double WheelZoom(double zoom, int angleDelta, double limit = kMaxZoom);

// Keeps a point of the picture under the mouse while the zoom changes. The
// picture is centred in an image of oldSide pixels (one axis); the mouse is
// at pointInImage in it and at pointInViewport in the visible area. Returns
// the scroll position that puts the same point of the picture, now scaled by
// ratio and centred in newSide pixels, under the mouse again.
int AnchoredScroll(int oldSide, int newSide, double ratio, int pointInImage, int pointInViewport);

} // namespace view3d
