// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/view3d/printers.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/projection.h"
#include "ui/view3d/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace view3d {
namespace {

// Only the four fields set here differ from a default ViewState; for an oblique view XParam and
// YParam are the slope of the receding axis in pixels, e.g. (6, 9).
ViewState Oblique(int orientation, int width, int xParam, int yParam)
{
    ViewState s;
    s.Orientation = orientation;
    s.CellWidth = width;
    s.XParam = xParam;
    s.YParam = yParam;
    return s;
}

// Reuses Oblique and sets the flag, so XParam and YParam then carry azimuth and elevation; the
// case names below read them in tenths of a degree (300 is 30, 900 is 90).
ViewState Isometric(int orientation, int width, int azimuth, int elevation)
{
    ViewState s = Oblique(orientation, width, azimuth, elevation);
    s.Isometric = true;
    return s;
}

// Returns the step of each visible face in table order; the steps +1, +32 and +1024 name the +
// faces of x, y and z, and their negatives the - faces.
std::vector<int> VisibleSteps(const ProjectionTables &t)
{
    std::vector<int> steps;
    for (const CubeFace &f : t.visibleFaces)
        steps.push_back(f.step);
    return steps;
}

// Linear search over the three visible steps; true only when a face with exactly this signed step
// is listed.
bool FaceVisible(const ProjectionTables &t, int step)
{
    const auto steps = VisibleSteps(t);
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// Halves round toward +infinity (2.5 to 3, -2.5 to -2, -0.5 to 0), and values beyond the int range
// clamp to INT_MAX or INT_MIN instead of overflowing.
TEST(Nearest, RoundsHalvesUpAboveMinusThousand)
{
    struct Case
    {
        double v;
        int expected;
    };
    // -8.66 is no half, so it goes to the nearer -9; only exact halves move up.
    const Case cases[] = {{0.0, 0},         {0.49, 0},     {0.5, 1},       {2.5, 3},
                          {-0.5, 0},        {-0.51, -1},   {-2.5, -2},     {-17.32, -17},
                          {-8.66, -9},      {999.5, 1000}, {-999.5, -999}, {1e300, INT_MAX},
                          {-1e300, INT_MIN}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Nearest(c.v), c.expected);
    }
}

TEST(BuildProjection, StartOrientationObliqueDrawsLikeTheEditor)
{
    // A default ViewState is oblique at width 25 with slope (6, 9); the view axes for x and y
    // point negative while their axis steps are the same vectors negated.
    const Projection p = BuildProjection(ViewState{});
    EXPECT_EQ(p.ViewAxis[0], (Vec2{-25, 0}));
    EXPECT_EQ(p.ViewAxis[1], (Vec2{0, -25}));
    EXPECT_EQ(p.ViewAxis[2], (Vec2{6, 9}));
    EXPECT_EQ(p.AxisStep[0], (Vec2{25, 0}));
    EXPECT_EQ(p.AxisStep[1], (Vec2{0, 25}));
    EXPECT_EQ(p.AxisStep[2], (Vec2{6, 9}));

    const ProjectionTables &t = p.tables;
    EXPECT_TRUE(t.facing[0]);
    EXPECT_TRUE(t.facing[1]);
    EXPECT_FALSE(t.facing[2]);
    // Bit i of HiddenCorner is clear when axis i faces the viewer: facing x, y but not z gives
    // binary 100, that is 4.
    EXPECT_EQ(t.HiddenCorner, 4);
    // + faces of x and y because they face the viewer, and the - face of z because z does not.
    EXPECT_EQ(VisibleSteps(t), (std::vector<int>{+1, +32, -1024}));
    // Corner k sums the axis steps named by its bits, so corner 7 is (25 + 0 + 6, 0 + 25 + 9) =
    // (31, 34).
    EXPECT_EQ(t.corner[0], (Vec2{0, 0}));
    EXPECT_EQ(t.corner[3], (Vec2{25, 25}));
    EXPECT_EQ(t.corner[7], (Vec2{31, 34}));

    // Edges 3, 6 and 10 meet at corner 4; the other nine come first in table order.
    std::vector<int> order;
    for (const ListedEdge &e : t.edges)
        order.push_back(e.tableIndex);
    // Nine edges away from the hidden corner come first in ascending table index, then the three
    // at corner 4, also ascending.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9, 11, 3, 6, 10}));
    // Edge 0 (+x meets +y): both faces toward the viewer, A on the +x side.
    EXPECT_TRUE(t.edges[0].a);
    EXPECT_FALSE(t.edges[0].b);
    // Edge 1 (+x meets -y): the silhouette, only +x faces the viewer.
    EXPECT_TRUE(t.edges[1].a);
    // Edge 2 (-x meets +y): -x faces away, so B (the +y side) holds.
    EXPECT_FALSE(t.edges[2].a);
    EXPECT_TRUE(t.edges[2].b);
    // Entries from kVisibleEdgeCount on touch the hidden corner and carry neither flag.
    for (int i = kVisibleEdgeCount; i < kEdgeCount; ++i) {
        EXPECT_FALSE(t.edges[i].a);
        EXPECT_FALSE(t.edges[i].b);
    }
}

TEST(BuildProjection, IsometricViewAxes)
{
    struct Case
    {
        const char *name;
        ViewState state;
        std::array<Vec2, 3> expected;
    };
    // Elevation 90 flattens the z axis to (0, 0), and the front view at 0/0 flattens y.
    const Case cases[] = {
        {"30/30 at width 20", Isometric(3, 20, 300, 300), {{{-17, 5}, {-10, -9}, {0, 17}}}},
        {"front view 0/0 at width 25", Isometric(3, 25, 0, 0), {{{-25, 0}, {0, 0}, {0, 25}}}},
        {"45/30 at width 25", Isometric(3, 25, 450, 300), {{{-18, 9}, {-18, -9}, {0, 22}}}},
        {"elevation 90 degrees", Isometric(3, 20, 0, 900), {{{-20, 0}, {0, -20}, {0, 0}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildProjection(c.state).ViewAxis, c.expected);
    }
}

// In the oblique projection the faces that face the viewer follow from the
// quadrant of the slope alone: +V0 shows when the slope points left, +V1 when
// it points up, and -V2 (the front layer) always. A world face shows when its
// image is such a view face.
TEST(BuildProjection, ObliqueFacingFollowsTheSlopeQuadrantInEveryOrientation)
{
    // One slope per quadrant, so each sign combination of the slope is tried in every orientation.
    const std::array<std::array<int, 2>, 4> slopes = {{{6, 9}, {-6, 9}, {7, -3}, {-4, -11}}};
    for (int q = 0; q < kOrientationCount; ++q)
        for (const auto &slope : slopes) {
            SCOPED_TRACE(testing::Message()
                         << "orientation " << q << ", slope " << slope[0] << "," << slope[1]);
            const AxisMap map = DecodeOrientation(q);
            // In view space, +V0 faces the viewer when the slope points left, +V1 when it points
            // up, and V2 never shows its + face.
            const bool plusViewFaceShows[3] = {slope[0] < 0, slope[1] < 0, false};
            const ProjectionTables t = BuildProjection(Oblique(q, 25, slope[0], slope[1])).tables;
            for (int i = 0; i < 3; ++i) {
                // World axis i lands on view axis perm[i]; a set sign swaps which of its two faces
                // the + face becomes.
                const bool plusShows = plusViewFaceShows[map.perm[i]];
                EXPECT_EQ(t.facing[i], map.sign[i] ? !plusShows : plusShows) << "axis " << i;
            }
        }
}

// Structure that must hold for every orientation and projection: three visible
// faces and nine visible edges away from HiddenCorner, the flags A and B
// naming a face toward the viewer, and the corners as sums of axis steps.
TEST(BuildProjection, TablesAreConsistentInEveryOrientation)
{
    const ViewState kinds[] = {Oblique(0, 25, 6, 9), Oblique(0, 40, -13, 5),
                               Isometric(0, 20, 300, 300), Isometric(0, 30, 1234, 2711)};
    for (const ViewState &kind : kinds)
        for (int q = 0; q < kOrientationCount; ++q) {
            ViewState state = kind;
            state.Orientation = q;
            SCOPED_TRACE(testing::Message()
                         << (state.Isometric ? "isometric " : "oblique ") << state.XParam << ","
                         << state.YParam << ", orientation " << q);
            const Projection p = BuildProjection(state);
            const ProjectionTables &t = p.tables;

            for (int i = 0; i < 3; ++i) {
                const Vec2 v = p.ViewAxis[DecodeOrientation(q).perm[i]];
                // Each world axis step is its permuted view axis, possibly negated by the
                // orientation.
                EXPECT_TRUE(p.AxisStep[i] == v || p.AxisStep[i] == -v) << "axis " << i;
            }
            for (int k = 0; k < 8; ++k) {
                // For example k = 5 (binary 101) expects AxisStep[0] + AxisStep[2].
                const Vec2 expected = (k & 1) * p.AxisStep[0] + ((k >> 1) & 1) * p.AxisStep[1] +
                                      ((k >> 2) & 1) * p.AxisStep[2];
                EXPECT_EQ(t.corner[k], expected) << "corner " << k;
            }

            for (int i = 0; i < 3; ++i) {
                // Ties HiddenCorner to facing bit by bit, in every orientation.
                EXPECT_EQ(((t.HiddenCorner >> i) & 1) == 0, t.facing[i]);
                // Exactly one face per axis shows: the + face when it faces the viewer.
                const int plus = i == 0 ? 1 : (i == 1 ? 32 : 1024);
                EXPECT_EQ(FaceVisible(t, plus), t.facing[i]);
                EXPECT_EQ(FaceVisible(t, -plus), !t.facing[i]);
            }

            std::set<int> listed;
            for (int e = 0; e < kEdgeCount; ++e) {
                const ListedEdge &le = t.edges[e];
                listed.insert(le.tableIndex);
                // Each listed entry keeps the endpoints and first face of its EdgeTable row.
                const CubeEdge &te = EdgeTable[le.tableIndex];
                EXPECT_EQ(le.edge.p1, te.p1);
                EXPECT_EQ(le.edge.d1, te.d1);
                // An edge is at the hidden corner when either endpoint is it, and those must be
                // exactly the entries listed last.
                const bool atHidden = le.edge.p1 == t.HiddenCorner || le.edge.p2 == t.HiddenCorner;
                EXPECT_EQ(atHidden, e >= kVisibleEdgeCount) << "entry " << e;
                if (atHidden) {
                    EXPECT_FALSE(le.a || le.b);
                    continue;
                }
                // On a visible edge, A holds when the d1 face is visible and B otherwise, so
                // exactly one flag is set.
                EXPECT_EQ(le.a, FaceVisible(t, le.edge.d1)) << "entry " << e;
                EXPECT_EQ(le.b, !le.a);
                // A visible edge always borders a face toward the viewer.
                EXPECT_TRUE(FaceVisible(t, le.edge.d1) || FaceVisible(t, le.edge.d2));
            }
            // The twelve entries must name twelve distinct table rows, so none is dropped or
            // repeated.
            EXPECT_EQ(listed.size(), 12u);
            // Each group is checked on its own; the step from the last visible entry to the first
            // hidden one may go down.
            for (int e = 1; e < kVisibleEdgeCount; ++e)
                EXPECT_LT(t.edges[e - 1].tableIndex, t.edges[e].tableIndex);
            for (int e = kVisibleEdgeCount + 1; e < kEdgeCount; ++e)
                EXPECT_LT(t.edges[e - 1].tableIndex, t.edges[e].tableIndex);
        }
}

TEST(BuildProjection, EdgesFromCornerZeroRunAlongTheWorldAxes)
{
    // Orientation 14 is used so that the world axes do not coincide with the view axes.
    const Projection p = BuildProjection(Isometric(14, 20, 300, 300));
    const struct
    {
        int edge;
        int axis;
    } cases[] = {{11, 0}, {7, 1}, {3, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edge);
        const CubeEdge &e = EdgeTable[c.edge];
        EXPECT_EQ(e.p1, 0);
        // The far endpoint of each edge lies at exactly one axis step from corner 0.
        EXPECT_EQ(p.tables.corner[e.p2], p.AxisStep[c.axis]);
    }
}

TEST(BuildProjection, DegenerateProjectionsCountZeroCrossProductsAsAway)
{
    struct Case
    {
        const char *name;
        ViewState state;
        std::array<bool, 3> facing;
        int hidden;
    };
    const Case cases[] = {
        // Slope 0: SZ vanishes, so only FZ's cross product survives, and it is positive.
        {"oblique slope 0", Oblique(3, 25, 0, 0), {false, false, false}, 7},
        {"width 0 from the settings", Oblique(3, 0, 6, 9), {false, false, false}, 7},
        {"isometric front view", Isometric(3, 25, 0, 0), {false, true, false}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectionTables t = BuildProjection(c.state).tables;
        EXPECT_EQ(t.facing, c.facing);
        EXPECT_EQ(t.HiddenCorner, c.hidden);
        // Even degenerate views list exactly three visible faces, one per axis.
        EXPECT_EQ(VisibleSteps(t).size(), 3u);
    }
}

TEST(BuildProjection, OrientationOutsideTheRangeIsTheStartOrientation)
{
    // Negative, just past the range and far past it all fall back to the start orientation.
    for (int q : {-1, 24, 1000}) {
        SCOPED_TRACE(q);
        EXPECT_EQ(BuildProjection(Oblique(q, 25, 6, 9)).AxisStep,
                  BuildProjection(Oblique(3, 25, 6, 9)).AxisStep);
    }
}

TEST(BuildProjection, AbsurdSettingsStayWithinTheAxisLimit)
{
    // Extreme widths and parameters, including INT_MIN, must still yield clamped axes.
    const ViewState cases[] = {Oblique(3, INT_MAX, INT_MIN, INT_MAX),
                               Isometric(5, INT_MIN, INT_MAX, INT_MIN)};
    for (const ViewState &s : cases) {
        const Projection p = BuildProjection(s);
        for (const Vec2 &c : p.tables.corner) {
            // Every corner is a sum of at most three axis steps, so the limit on one step bounds
            // each corner by three times it.
            EXPECT_LE(std::abs(c.x), 3 * kMaxAxisPixels);
            EXPECT_LE(std::abs(c.y), 3 * kMaxAxisPixels);
        }
    }
}

} // namespace
} // namespace view3d
