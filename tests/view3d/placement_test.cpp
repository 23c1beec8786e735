// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/view3d/printers.h"
#include "ui/view3d/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace view3d {
namespace {

// Cell box with the given minimum corner and size per axis; other TFigure fields keep their
// defaults.
model::TFigure Box(std::array<int, 3> min, std::array<int, 3> size)
{
    model::TFigure r;
    r.minX = min[0];
    r.minY = min[1];
    r.minZ = min[2];
    r.sizeX = size[0];
    r.sizeY = size[1];
    r.sizeZ = size[2];
    return r;
}

// Angles are fixed at (300, 300), so only the orientation varies between calls.
ViewState Isometric(int orientation)
{
    ViewState s;
    s.Isometric = true;
    s.Orientation = orientation;
    s.XParam = 300;
    s.YParam = 300;
    return s;
}

TEST(Placement, OriginCentresTheProjectedBox)
{
    struct Case
    {
        const char *name;
        ViewState state;
        model::TFigure record;
        int width, height;
        Vec2 origin;
    };
    const Case cases[] = {
        // 3 x 2 x 1 cells project to 81 x 59 pixels.
        {"3x2x1 at orientation 3", ViewState{}, Box({0, 0, 0}, {3, 2, 1}), 302, 242, {110, 91}},
        {"the box corner does not move the origin",
         ViewState{},
         Box({4, 5, 6}, {3, 2, 1}),
         302,
         242,
         {110, 91}},
        // An odd remainder below zero rounds toward minus infinity: (10 - 81) div 2 = -36.
        {"image smaller than the picture",
         ViewState{},
         Box({0, 0, 0}, {3, 2, 1}),
         10,
         10,
         {-36, -25}},
        {"empty record", ViewState{}, Box({0, 0, 0}, {0, 0, 0}), 101, 100, {50, 50}},
        // Orientation 10 (one LTurnBt press): x runs up (0, -25), y right (25, 0).
        {"turned counter-clockwise",
         [] {
             ViewState s;
             s.Orientation = 10;
             return s;
         }(),
         Box({0, 0, 0}, {3, 2, 1}),
         302,
         242,
         {123, 154}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = PlaceRecord(BuildProjection(c.state), c.record, c.width, c.height);
        EXPECT_EQ(p.origin, c.origin);
    }
}

TEST(Placement, CellsSitOnTheAxisStepsFromTheBoxCorner)
{
    const Projection proj = BuildProjection(ViewState{});
    const Placement p = PlaceRecord(proj, Box({2, 1, 3}, {3, 2, 2}), 302, 242);
    // The origin is where the box's minimum corner lands. One cell along x adds 25, one along y
    // adds 25 downward, and one along z adds the slope (6, 9).
    EXPECT_EQ(p.CellCorner(2, 1, 3), p.origin);
    EXPECT_EQ(p.CellCorner(4, 2, 4), (p.origin + Vec2{50 + 6, 25 + 9}));
    // The packed cell code must place the cell exactly as its three coordinates do.
    EXPECT_EQ(p.CellCorner(model::MakeCellCode(4, 2, 4)), p.CellCorner(4, 2, 4));
}

// Whatever the orientation, the projected corners of the whole box lie
// symmetrically about the image centre (up to the halving remainder).
TEST(Placement, BoxIsCentredInEveryOrientation)
{
    const model::TFigure record = Box({1, 2, 3}, {4, 3, 2});
    const int w = 401, h = 300;
    // The loop runs over all 24 orientation codes.
    for (int q = 0; q < 24; ++q) {
        SCOPED_TRACE(q);
        const Projection proj = BuildProjection(Isometric(q));
        const Placement p = PlaceRecord(proj, record, w, h);
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        // The three low bits of k pick the minimum or maximum side on each axis, covering all
        // eight corners.
        for (int k = 0; k < 8; ++k) {
            const Vec2 c = p.CellCorner(record.minX + (k & 1) * record.sizeX,
                                        record.minY + ((k >> 1) & 1) * record.sizeY,
                                        record.minZ + ((k >> 2) & 1) * record.sizeZ);
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        // An odd width of 401 makes the halving remainder occur, hence the tolerance of one pixel.
        EXPECT_LE(std::abs(minX + maxX - w), 1);
        EXPECT_LE(std::abs(minY + maxY - h), 1);
    }
}

TEST(Placement, UnitBoxOfThePreview)
{
    // The origin is (106 - 31) div 2 = 37 by (106 - 34) div 2 = 36.
    const Placement p = PlaceBox(BuildProjection(ViewState{}), {0, 0, 0}, {1, 1, 1}, 106, 106);
    // One cube at width 25 with slope (6, 9) spans 31 x 34 pixels.
    EXPECT_EQ(p.origin, (Vec2{37, 36}));
}

} // namespace
} // namespace view3d
