// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/view3d/printers.h"
#include "ui/view3d/zoom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace view3d {
namespace {

// An oblique state that sets only the live width and slope; the reference keeps its defaults.
ViewState Oblique(int width, int xParam, int yParam)
{
    ViewState s;
    s.CellWidth = width;
    s.XParam = xParam;
    s.YParam = yParam;
    return s;
}

// An isometric state at the standard angles, 30 and 30 degrees, written in tenths of a degree.
ViewState Isometric(int width)
{
    ViewState s;
    s.Isometric = true;
    s.CellWidth = width;
    s.XParam = 300;
    s.YParam = 300;
    return s;
}

// ClampZoom keeps finite values inside kMinZoom..kMaxZoom and maps NaN and both infinities to 1.0,
// so minus infinity gives 1.0, not the minimum. ZoomFromPercent divides by 100 and clamps, even
// for INT_MIN and INT_MAX. ZoomToPercent rounds to a whole percent (0.333 gives 33), maps NaN to
// 100 and expects 800 for 1e9.
TEST(Zoom, ClampsAbsurdValuesFromTheSettings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        double zoom;
        double expected;
    } cases[] = {
        {"one", 1.0, 1.0},          {"fraction", 0.5, 0.5},        {"zero", 0.0, kMinZoom},
        {"negative", -3, kMinZoom}, {"huge", 1e9, kMaxZoom},       {"nan", nan, 1.0},
        {"infinity", inf, 1.0},     {"minus infinity", -inf, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ClampZoom(c.zoom), c.expected);
    }

    struct PercentCase
    {
        int percent;
        double expected;
    } percents[] = {{100, 1.0},      {250, 2.5},          {5, kMinZoom},      {0, kMinZoom},
                    {-40, kMinZoom}, {INT_MIN, kMinZoom}, {100000, kMaxZoom}, {INT_MAX, kMaxZoom}};
    for (const PercentCase &c : percents) {
        SCOPED_TRACE(c.percent);
        EXPECT_DOUBLE_EQ(ZoomFromPercent(c.percent), c.expected);
    }
    EXPECT_EQ(ZoomToPercent(1.25), 125);
    EXPECT_EQ(ZoomToPercent(0.333), 33);
    EXPECT_EQ(ZoomToPercent(nan), 100);
    EXPECT_EQ(ZoomToPercent(1e9), 800);
}

// ZoomedView multiplies the width and the oblique slope by the clamped zoom and rounds half up: 25
// × 0.5 = 12.5 gives 13, and 9 × 0.5 = 4.5 gives 5. The width stays at least 1 unless it was 0.
// Isometric angles, orientation and projection are kept, and zoom 1e6 is clamped so that width 10
// becomes 80.
TEST(Zoom, ScalesTheWidthAndTheObliqueSlopeOnly)
{
    struct Case
    {
        const char *name;
        ViewState state;
        double zoom;
        int width, xParam, yParam;
    } cases[] = {
        {"oblique doubled", Oblique(25, 6, 9), 2.0, 50, 12, 18},
        {"oblique halved, rounded half up", Oblique(25, 6, 9), 0.5, 13, 3, 5},
        {"negative slope", Oblique(20, -6, -10), 1.5, 30, -9, -15},
        {"width never below one", Oblique(25, 6, 9), kMinZoom, 1, 0, 0},
        {"width zero stays zero", Oblique(0, 6, 9), 2.0, 0, 12, 18},
        {"isometric angles stay", Isometric(25), 2.0, 50, 300, 300},
        {"absurd zoom clamped", Oblique(10, 2, 3), 1e6, 80, 16, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ViewState z = ZoomedView(c.state, c.zoom);
        EXPECT_EQ(z.CellWidth, c.width);
        EXPECT_EQ(z.XParam, c.xParam);
        EXPECT_EQ(z.YParam, c.yParam);
        EXPECT_EQ(z.Orientation, c.state.Orientation);
        EXPECT_EQ(z.Isometric, c.state.Isometric);
    }
}

TEST(Zoom, BoxExtentCoversTheProjectedBoxWithItsOutline)
{
    // One cell at width 25 with slope (6, 9): 25 + 6 pixels across and 25 + 9
    // down, plus the end pixel of the outline, whatever the orientation.
    for (int orientation = 0; orientation < 24; ++orientation) {
        SCOPED_TRACE(orientation);
        ViewState s = Oblique(25, 6, 9);
        s.Orientation = orientation;
        EXPECT_EQ(BoxExtent(BuildProjection(s), {1, 1, 1}), (Vec2{32, 35}));
    }
    const Projection p = BuildProjection(Oblique(25, 6, 9));
    // A box with zero cells along any axis projects to nothing, so even the outline pixel is left
    // out.
    EXPECT_EQ(BoxExtent(p, {0, 5, 5}), (Vec2{0, 0}));
    // The flat 20 x 20 staircase field: 20 cells each way and one layer deep.
    const Vec2 field = BoxExtent(p, {20, 20, 1});
    // The slope is added once because the field is one layer deep: 500 + 6 + 1 = 507 across and
    // 500 + 9 + 1 = 510 down.
    EXPECT_EQ(field.x, 20 * 25 + 6 + 1);
    EXPECT_EQ(field.y, 20 * 25 + 9 + 1);
}

// FitZoom returns the zoom at which the box's picture fits the area less kFitMargin on each side.
// Each case checks the result against the zoom limits, checks that the zoomed extent fits both
// ways, and checks that the fit is tight, filling at least 85 % of one axis.
TEST(Zoom, FitPutsTheWholePictureIntoTheArea)
{
    struct Case
    {
        const char *name;
        ViewState state;
        std::array<int, 3> size;
        int width, height;
    } cases[] = {
        {"staircase field in the design area", Oblique(25, 6, 9), {20, 20, 1}, 302, 242},
        {"staircase field, wide window", Oblique(25, 6, 9), {20, 20, 1}, 1000, 300},
        {"largest box isometric", Isometric(100), {30, 30, 30}, 302, 242},
        {"largest box oblique, steep slope", Oblique(100, -50, 50), {30, 30, 30}, 640, 480},
        {"long bar in a tall window", Oblique(25, 6, 9), {30, 1, 1}, 200, 900},
        {"small figure grows", Oblique(25, 6, 9), {3, 2, 1}, 500, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double zoom = FitZoom(c.state, c.size, c.width, c.height, 1.0);
        EXPECT_GE(zoom, kMinZoom);
        EXPECT_LE(zoom, kMaxZoom);
        const Vec2 e = ZoomedExtent(c.state, c.size, zoom);
        const int w = c.width - 2 * kFitMargin, h = c.height - 2 * kFitMargin;
        EXPECT_LE(e.x, w);
        EXPECT_LE(e.y, h);
        // Tight: one axis is nearly filled.
        EXPECT_TRUE(e.x >= w * 0.85 || e.y >= h * 0.85) << e.x << " x " << e.y;
    }
}

// When there is nothing to fit (width 0, an empty box, or an area only 3 pixels wide), FitZoom
// returns the current zoom passed as its last argument unchanged.
TEST(Zoom, FitKeepsTheZoomWhenThereIsNothingToFitAndStopsAtTheLimits)
{
    EXPECT_DOUBLE_EQ(FitZoom(Oblique(0, 6, 9), {5, 5, 5}, 300, 300, 1.5), 1.5);
    EXPECT_DOUBLE_EQ(FitZoom(Oblique(25, 6, 9), {0, 5, 5}, 300, 300, 0.7), 0.7);
    EXPECT_DOUBLE_EQ(FitZoom(Oblique(25, 6, 9), {5, 5, 5}, 3, 300, 2.0), 2.0);
    // One cell in a large area: the zoom stops at its maximum.
    EXPECT_DOUBLE_EQ(FitZoom(Oblique(25, 6, 9), {1, 1, 1}, 2000, 2000, 1.0), kMaxZoom);
    // A huge picture in a tiny area: the zoom stops at its minimum.
    EXPECT_DOUBLE_EQ(FitZoom(Isometric(100), {30, 30, 30}, 20, 20, 1.0), kMinZoom);
}

// ZoomLimit is the largest zoom at which the picture's longer side stays within kMaxPictureSide. A
// 3 x 3 x 3 box never reaches that side and gets kMaxZoom. For the 30 x 30 x 30 box the limit must
// be below kMaxZoom and leave the longer side between 90 % and 100 % of kMaxPictureSide.
TEST(Zoom, LimitKeepsThePictureWithinItsMaximalSide)
{
    EXPECT_DOUBLE_EQ(ZoomLimit(Oblique(25, 6, 9), {3, 3, 3}), kMaxZoom);
    for (const ViewState &s : {Isometric(100), Oblique(100, 50, 50), Oblique(25, 12, 12)}) {
        const double limit = ZoomLimit(s, {30, 30, 30});
        EXPECT_LT(limit, kMaxZoom);
        const Vec2 e = ZoomedExtent(s, {30, 30, 30}, limit);
        EXPECT_LE(std::max(e.x, e.y), kMaxPictureSide);
        EXPECT_GT(std::max(e.x, e.y), kMaxPictureSide * 0.9);
    }
}

// One notch of 120 multiplies the zoom by 1.25 and -120 gives 0.8. Deltas count as fractions or
// multiples of a notch, so 240 gives 1.5625 and 60 gives the square root of 1.25. The result is
// clamped to kMinZoom and the given limit, a limit below kMinZoom still yields kMinZoom, and NaN
// starts from 1.
TEST(Zoom, WheelStepsAreSymmetricAndClamped)
{
    struct Case
    {
        const char *name;
        double zoom;
        int delta;
        double limit;
        double expected;
    } cases[] = {
        {"one notch in", 1.0, 120, kMaxZoom, 1.25},
        {"one notch out", 1.0, -120, kMaxZoom, 0.8},
        {"two notches in", 1.0, 240, kMaxZoom, 1.5625},
        {"half a notch from a fine wheel", 1.0, 60, kMaxZoom, std::sqrt(1.25)},
        {"no turn", 0.7, 0, kMaxZoom, 0.7},
        {"at the maximum", kMaxZoom, 120, kMaxZoom, kMaxZoom},
        {"below the minimum", 0.06, -120, kMaxZoom, kMinZoom},
        {"at the picture's limit", 1.8, 120, 2.0, 2.0},
        {"limit below the minimum", 1.0, 120, 0.0, kMinZoom},
        {"absurd zoom starts from one", std::numeric_limits<double>::quiet_NaN(), 120, kMaxZoom,
         1.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(WheelZoom(c.zoom, c.delta, c.limit), c.expected);
    }
    // Called with two arguments, so the limit has a default. Five notches in and five out return
    // to 1 within 1e-12, because the in and out factors are reciprocals and only rounding error
    // remains.
    double zoom = 1.0;
    for (int i = 0; i < 5; ++i)
        zoom = WheelZoom(zoom, 120);
    for (int i = 0; i < 5; ++i)
        zoom = WheelZoom(zoom, -120);
    EXPECT_NEAR(zoom, 1.0, 1e-12);
}

// AnchoredScroll gives the new scroll offset that keeps the image point under the mouse. In the
// first three cases it is point × ratio − point in viewport: 300 × 2 − 150 = 450 and 600 × 0.5 −
// 100 = 200. The last case, where that formula gives −20, expects 10.
TEST(Zoom, AnchoredScrollKeepsThePointUnderTheMouse)
{
    struct Case
    {
        const char *name;
        int oldSide, newSide;
        double ratio;
        int pointInImage, pointInViewport;
        int expected;
    } cases[] = {
        {"centre stays centre", 400, 800, 2.0, 200, 150, 250},
        {"right of centre moves twice as far", 400, 800, 2.0, 300, 150, 450},
        {"zoom out", 800, 400, 0.5, 600, 100, 200},
        {"left edge of a picture that fills the view", 300, 300, 1.0, 0, 0, 0},
        {"zoom out left of centre", 300, 300, 0.8, 100, 100, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnchoredScroll(c.oldSide, c.newSide, c.ratio, c.pointInImage, c.pointInViewport),
                  c.expected);
    }
}

} // namespace
} // namespace view3d
