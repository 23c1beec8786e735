// SPDX-License-Identifier: GPL-3.0-or-later
// The persisted state of the 3-D projection (`ViewState`) and the operations of
// the window's width, slope and projection controls on it. The functions only
// change the state; the caller redraws and updates its controls afterwards.
#pragma once

namespace view3d {

inline constexpr int kDefaultCellWidth = 25; // also the width of the preview cube
inline constexpr int kMinCellWidth = 10;     // range of SetCellWidth
inline constexpr int kMaxCellWidth = 100;
inline constexpr int kDefaultXParam = 6; // standard oblique slope at width 25
inline constexpr int kDefaultYParam = 9;
inline constexpr int kIsometricAngle = 300; // standard azimuth and elevation, 30 degrees

// Eight values, stored under keys of the same names in section "3D"; compared
// and copied as one block. Angles are in tenths of a degree.
struct ViewState
{
    bool Isometric = false;             // false: oblique onto the top face
    int Orientation = 3;                // 0..23, see orientation.h
    int CellWidth = kDefaultCellWidth;  // pixels per cell along an undistorted axis
    int XParam = kDefaultXParam;        // oblique: x pixels per receding step; isometric: azimuth
    int YParam = kDefaultYParam;        // oblique: y pixels per receding step; isometric: elevation
    int CellWidth0 = kDefaultCellWidth; // reference width for XParam0, YParam0
    int XParam0 = kDefaultXParam;       // reference oblique slope, scaled by SetCellWidth
    int YParam0 = kDefaultYParam;

    bool operator==(const ViewState &) const = default;
};

// Clamps w into 10..100 and makes it the cell width; an oblique slope is
// rescaled from the reference, so repeated changes never accumulate rounding.
// Returns the clamped width for the caller to show in the width spin edit.
int SetCellWidth(ViewState &state, int w);

// The current width and slope become the reference of later width changes.
void SetReference(ViewState &state);

// Slope presets of the "Наклон" row.
void Slope0(ViewState &state);       // no receding axis (oblique) or a front view (isometric)
void Slope45(ViewState &state);      // the slope turned to the diagonal, or 45/30 degrees
void DefaultSlope(ViewState &state); // (6, 9) scaled to the width, or 30/30 degrees

// Switch the projection kind and start from its standard slope; orientation
// and width stay. Return false (nothing changed) when already in that kind.
bool SetOblique(ViewState &state);
bool SetIsometric(ViewState &state);

// The state the orientation preview is drawn with: width 25, and an oblique
// slope scaled to that width ((6, 9) when the width is 0).
ViewState PreviewState(const ViewState &state);

} // namespace view3d
