// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/projection.h"

#include "ui/view3d/orientation.h"
#include "ui/view3d/rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace view3d {
namespace {

int ClampAxis(int v)
{
    return std::clamp(v, -kMaxAxisPixels, kMaxAxisPixels);
}

std::array<Vec2, 3> ViewAxes(const ViewState &state)
{
    // Oblique: V0 and V1 are cell width leftward and upward, V2 is the slope itself.
    const int w = ClampAxis(state.CellWidth);
    if (!state.Isometric)
        return {{{-w, 0}, {0, -w}, {ClampAxis(state.XParam), ClampAxis(state.YParam)}}};

    // Tenths of a degree to radians: 900 gives pi / 2.
    const double alpha = state.XParam * std::numbers::pi / 1800;
    const double beta = state.YParam * std::numbers::pi / 1800;
    const double sa = std::sin(alpha), ca = std::cos(alpha);
    const double sb = std::sin(beta), cb = std::cos(beta);
    // With alpha = beta = 0 this gives V0 = (-w, 0), V1 = (0, 0), V2 = (0, w); V2 never has an x
    // part.
    return {{
        {Nearest(-w * ca), Nearest(w * sa * sb)},
        {Nearest(-w * sa), Nearest(-w * ca * sb)},
        {0, Nearest(w * cb)},
    }};
}

bool HasCorner(const std::array<int, 4> &corners, int k)
{
    return std::find(corners.begin(), corners.end(), k) != corners.end();
}

} // namespace

Projection BuildProjection(const ViewState &state)
{
    Projection p;
    p.ViewAxis = ViewAxes(state);

    const AxisMap map = DecodeOrientation(state.Orientation);
    for (int i = 0; i < 3; ++i) {
        // World axis i takes the view axis chosen by the orientation, negated where its sign bit
        // is set.
        const Vec2 v = p.ViewAxis[map.perm[i]];
        p.AxisStep[i] = map.sign[i] ? -v : v;
    }

    ProjectionTables &t = p.tables;
    for (int k = 0; k < 8; ++k) {
        Vec2 c;
        for (int i = 0; i < 3; ++i)
            if (k & (1 << i))
                c = c + p.AxisStep[i];
        t.corner[k] = c;
    }

    // A zero cross product (a degenerate axis) counts as not facing.
    const auto &s = p.AxisStep;
    // The + face of an axis faces the viewer when the cross product of the other two steps, in
    // cyclic order, is negative.
    t.facing = {Cross(s[1], s[2]) < 0, Cross(s[2], s[0]) < 0, Cross(s[0], s[1]) < 0};
    // A bit is set for each axis whose + face is away; all three facing gives corner 0.
    t.HiddenCorner = (t.facing[0] ? 0 : 1) + (t.facing[1] ? 0 : 2) + (t.facing[2] ? 0 : 4);

    int faces = 0;
    // Each corner lies on three faces, so exactly three are left.
    for (const CubeFace &face : FaceTable)
        if (!HasCorner(face.corners, t.HiddenCorner))
            t.visibleFaces[faces++] = face;

    // Each corner meets three edges, so nine fill slots 0..8 and three fill 9..11.
    int visible = 0, hidden = kVisibleEdgeCount;
    for (int i = 0; i < kEdgeCount; ++i) {
        const CubeEdge &e = EdgeTable[i];
        if (e.p1 == t.HiddenCorner || e.p2 == t.HiddenCorner) {
            t.edges[hidden++] = {e, i, false, false};
            continue;
        }
        // For a - face d1, facing is the opposite of the + face's flag.
        const bool a = (e.d1 < 0) != t.facing[StepAxis(e.d1)];
        t.edges[visible++] = {e, i, a, !a};
    }
    return p;
}

} // namespace view3d
