// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/orientation.h"

#include <cassert>

namespace view3d {

AxisMap DecodeOrientation(int q)
{
    if (!IsOrientationCode(q))
        q = kStartOrientation;
    const int s = q / 8;
    const int b0 = q & 1, b1 = (q >> 1) & 1, b2 = (q >> 2) & 1;
    // An odd number of sign flips goes with an odd permutation, so every code
    // is a rotation and none a mirror image.
    const int a = b0 ^ b1 ^ b2;
    AxisMap map;
    map.perm = {s, (s + a + 1) % 3, (s + 2 - a) % 3};
    map.sign = {b0, b1, b2};
    return map;
}

int EncodeOrientation(const AxisMap &map)
{
    return 8 * map.perm[0] + map.sign[0] + 2 * map.sign[1] + 4 * map.sign[2];
}

int ComposeTurn(int orientation, int turn)
{
    assert(IsOrientationCode(turn));
    const AxisMap current = DecodeOrientation(orientation);
    const AxisMap t = DecodeOrientation(turn);
    AxisMap composed;
    for (int i = 0; i < 3; ++i) {
        composed.perm[i] = t.perm[current.perm[i]];
        composed.sign[i] = current.sign[i] ^ t.sign[current.perm[i]];
    }
    return EncodeOrientation(composed);
}

} // namespace view3d
