// SPDX-License-Identifier: GPL-3.0-or-later
// The 24 orientations of the 3-D view: codes 0..23, each a proper rotation of
// the cube that maps the world axes x, y, z onto the viewer's axes V0, V1, V2,
// and the quarter and half turns that move from one orientation to another.
#pragma once

#include <array>

namespace view3d {

inline constexpr int kOrientationCount = 24;
// x to the right, y downward, z receding along the slope, as in the layered editor.
inline constexpr int kStartOrientation = 3;

// Turn codes of the turn pad and of the end of an isometric drag. A turn code
// is itself an orientation, read as a map of the view axes onto themselves.
namespace turn {
inline constexpr int kLTurn = 9;       // V0 -> -V1, V1 -> V0: counter-clockwise in the picture
inline constexpr int kRTurn = 10;      // V0 -> V1, V1 -> -V0: clockwise in the picture
inline constexpr int kLeft = 20;       // V0 -> V2, V2 -> -V0: front face moves left
inline constexpr int kRight = 17;      // V0 -> -V2, V2 -> V0: front face moves right
inline constexpr int kUp = 4;          // V1 -> V2, V2 -> -V1: front face moves up
inline constexpr int kDown = 2;        // V1 -> -V2, V2 -> V1: front face moves down
inline constexpr int kHalfAboutV2 = 3; // V0 -> -V0, V1 -> -V1
inline constexpr int kHalfAboutV0 = 6; // V1 -> -V1, V2 -> -V2
} // namespace turn

// Axis i (world axis for an orientation, view axis for a turn) goes to view
// axis perm[i], negated where sign[i] is 1.
struct AxisMap
{
    std::array<int, 3> perm{0, 1, 2};
    std::array<int, 3> sign{0, 0, 0}; // 0 or 1

    bool operator==(const AxisMap &) const = default;
};

// True for the codes 0..23.
constexpr bool IsOrientationCode(int q)
{
    return q >= 0 && q < kOrientationCount;
}

// The map of code q. A code outside 0..23 (possible only from the settings)
// is read as the start orientation, so no axis outside V0..V2 is ever chosen.
AxisMap DecodeOrientation(int q);

// The code of a map; perm[1] and perm[2] follow from perm[0] and the parity of
// the signs, so the map must be a proper rotation (as every decoded or
// composed map is).
int EncodeOrientation(const AxisMap &map);

// The orientation reached from `orientation` by the turn code `turn`: the
// object turns relative to the viewer, whatever the current orientation.
int ComposeTurn(int orientation, int turn);

} // namespace view3d
