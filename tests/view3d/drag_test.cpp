// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/view3d/printers.h"
#include "ui/view3d/drag.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/projection.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace view3d {
namespace {

constexpr int kView = 400; // square picture: a quarter of its side is 100 pixels

// Builds DragKeys in the field order left, right, alt, shift, ctrl, so a case only spells out the
// modifiers it sets and the rest stay off.
DragKeys Keys(bool left, bool right, bool alt = false, bool shift = false, bool ctrl = false)
{
    return {left, right, alt, shift, ctrl};
}

// Oblique state with cell width and slope (x, y), passed through SetReference before use so every
// oblique case starts from a state that has been through that call.
ViewState Oblique(int width, int x, int y)
{
    ViewState s;
    s.CellWidth = width;
    s.XParam = x;
    s.YParam = y;
    SetReference(s);
    return s;
}

// XParam carries the azimuth and YParam the elevation, and Orientation and CellWidth keep the
// ViewState defaults; the isometric drag test expects Orientation to equal kStartOrientation
// afterwards.
ViewState Isometric(int azimuth, int elevation)
{
    ViewState s;
    s.Isometric = true;
    s.XParam = azimuth;
    s.YParam = elevation;
    return s;
}

// Drags from the picture's centre by (dx, dy) pixels and returns the new state.
ViewState Dragged(const ViewState &start, int dx, int dy, const DragKeys &keys)
{
    ViewState s = start;
    // The press is recorded at (200, 200), the picture's centre, and the move point is that plus
    // (dx, dy), so travel is measured from the press against a 400 by 400 picture.
    const DragStart from{start, 200, 200};
    // Every caller drags with a button held and a nonzero width, so DragMove must report that the
    // drag goes on.
    EXPECT_TRUE(DragMove(s, from, 200 + dx, 200 + dy, kView, kView, keys));
    return s;
}

// The table fixes the precedence: Alt, Shift or both buttons give h only, while Ctrl or the right
// button alone give v only. Shift with Ctrl gives h, so Shift is checked before Ctrl, and a plain
// left drag sets neither flag.
TEST(DragMode, FromButtonsAndKeys)
{
    struct Case
    {
        const char *name;
        DragKeys keys;
        bool h, v;
    };
    const Case cases[] = {
        {"plain left", Keys(true, false), false, false},
        {"left with Alt", Keys(true, false, true), true, false},
        {"left with Shift", Keys(true, false, false, true), true, false},
        {"both buttons", Keys(true, true), true, false},
        {"left with Ctrl", Keys(true, false, false, false, true), false, true},
        {"right alone", Keys(false, true), false, true},
        {"Shift wins over Ctrl", Keys(true, false, false, true, true), true, false},
    };
    for (const Case &c : cases) {
        // The loop shares one set of assertions, so the trace names the failing row.
        SCOPED_TRACE(c.name);
        const DragMode m = DragModeOf(c.keys);
        EXPECT_EQ(m.h, c.h);
        EXPECT_EQ(m.v, c.v);
    }
}

// One turn is 3600 and halves round upward before wrapping. So 3599.5 becomes 3600 and wraps to 0,
// and -0.5 becomes 0 rather than 3599. Likewise -1 gives 3599, 7300.2 rounds to 7300 and loses two
// turns to give 100, and -7300.2 gains three turns to give 3500.
TEST(WrapAngle, RoundsAndWrapsIntoOneTurn)
{
    const struct
    {
        double v;
        int expected;
    } cases[] = {{0, 0},    {3599.4, 3599}, {3599.5, 0},   {3600, 0},      {-1, 3599},
                 {-0.5, 0}, {-3600, 0},     {7300.2, 100}, {-7300.2, 3500}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(WrapAngle(c.v), c.expected);
    }
    // These magnitudes are far beyond the int range, so only the bounds [0, 3600) are checked, not
    // an exact value.
    for (double v : {1e300, -1e300, 1e12, -1e12}) {
        SCOPED_TRACE(v);
        EXPECT_GE(WrapAngle(v), 0);
        EXPECT_LT(WrapAngle(v), 3600);
    }
}

TEST(DragMove, EndsWithoutButtonsOrWidth)
{
    ViewState s = Oblique(25, 6, 9);
    const DragStart from{s, 0, 0};
    // Ctrl with no button is no drag: DragMove returns false and s stays as it was at the press.
    EXPECT_FALSE(DragMove(s, from, 50, 50, kView, kView, Keys(false, false, false, false, true)));
    EXPECT_EQ(s, from.state);

    // With a cell width of zero even a held left button ends the drag, and XParam keeps its value
    // 6.
    ViewState zero = Oblique(0, 6, 9);
    EXPECT_FALSE(DragMove(zero, {zero, 0, 0}, 50, 50, kView, kView, Keys(true, false)));
    EXPECT_EQ(zero.XParam, 6);

    // A picture of no size measures no travel.
    EXPECT_TRUE(DragMove(s, from, 50, 50, 0, kView, Keys(true, false)));
    // The call above still returned true, so the drag stays active, yet nothing moved.
    EXPECT_EQ(s, from.state);
}

// A free drag moves the slope by two cell widths per picture side: 100 of 400 pixels at width 40
// moves 20, and 50 pixels moves 10. Ctrl or the right button scale the slope along its own
// direction. At width 25 the larger component stops at 12, so (6, 9) ends at (8, 12) and keeps its
// 6:9 ratio. Shift's h mode acts as a free drag here.
TEST(DragMove, Oblique)
{
    struct Case
    {
        const char *name;
        ViewState start;
        int dx, dy;
        DragKeys keys;
        int x, y;
    };
    const Case cases[] = {
        {"Ctrl far to the lower right stops at half a cell", Oblique(25, 6, 9), 5000, 5000,
         Keys(true, false, false, false, true), 8, 12},
        {"right button alone is the same", Oblique(25, 6, 9), 5000, 5000, Keys(false, true), 8, 12},
        {"Ctrl far to the upper left", Oblique(25, 6, 9), -5000, -5000,
         Keys(true, false, false, false, true), -8, -12},
        {"Ctrl from no slope grows along the standard one", Oblique(50, 0, 0), 100, 0,
         Keys(true, false, false, false, true), 9, 13},
        {"Ctrl along the slope by its length doubles it", Oblique(25, 3, 4), 60, 80,
         Keys(true, false, false, false, true), 6, 8},
        {"free drag far right stops at 12", Oblique(25, 6, 9), 5000, 0, Keys(true, false), 12, 9},
        {"free drag a quarter down moves half a cell", Oblique(40, 6, -9), 0, 100,
         Keys(true, false), 6, 11},
        {"free drag an eighth up and right moves a quarter cell", Oblique(40, 0, 0), 50, -50,
         Keys(true, false), 10, -10},
        {"free drag ignores Shift", Oblique(40, 6, -9), 0, 100, Keys(true, false, false, true), 6,
         11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ViewState s = Dragged(c.start, c.dx, c.dy, c.keys);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
    }
}

// A full picture width is one turn, so 300 of 400 pixels adds 2700 to the azimuth (300 becomes
// 3000). Dragging up by 50 lowers the elevation by 450, and 300 - 450 wraps to 3450. Alt keeps
// only the horizontal part of the move, and Ctrl or the right button keep only the vertical part.
TEST(DragMove, IsometricTurnsTheAngles)
{
    struct Case
    {
        const char *name;
        int dx, dy;
        DragKeys keys;
        int x, y;
    };
    const Case cases[] = {
        {"three quarters right", 300, 0, Keys(true, false), 3000, 300},
        {"plain left changes both", 100, -50, Keys(true, false), 1200, 3450},
        {"Alt turns only the azimuth", 100, 100, Keys(true, false, true), 1200, 300},
        {"Ctrl tilts only the elevation", 100, 100, Keys(true, false, false, false, true), 300,
         1200},
        {"right button tilts only the elevation", 100, 100, Keys(false, true), 300, 1200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ViewState s = Dragged(Isometric(300, 300), c.dx, c.dy, c.keys);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
        EXPECT_EQ(s.Orientation, kStartOrientation);
    }
}

// After the release the azimuth must lie in [-449, 450] and the elevation in [-899, 900]. Whole
// turns of 3600 unwind with no orientation change, as when 3200 becomes -400. Going further by
// quarters of 900 composes a quarter turn: 3000 becomes 300 with kRTurn, and 451 becomes -449 with
// kLTurn. An elevation of 1000 comes back as -800, with the azimuth negated and kHalfAboutV0
// composed.
TEST(FinishDrag, NormalisesTheAnglesWithComposedTurns)
{
    struct Case
    {
        const char *name;
        ViewState state;
        int x, y, orientation;
    };
    const Case cases[] = {
        {"azimuth 3000 back to 300 with turn 10", Isometric(3000, 300), 300, 300,
         ComposeTurn(3, turn::kRTurn)},
        {"elevation 1000 to -800, azimuth negated, turn 6", Isometric(300, 1000), -300, -800,
         ComposeTurn(3, turn::kHalfAboutV0)},
        {"azimuth 3200 only unwinds", Isometric(3200, 100), -400, 100, 3},
        {"azimuth 1800 with a half turn", Isometric(1800, 0), 0, 0,
         ComposeTurn(3, turn::kHalfAboutV2)},
        {"azimuth 451 with turn 9", Isometric(451, 0), -449, 0, ComposeTurn(3, turn::kLTurn)},
        {"elevation 2701 only unwinds", Isometric(0, 2701), 0, -899, 3},
        {"in range stays", Isometric(450, 900), 450, 900, 3},
        {"oblique is left alone", Oblique(25, 3000, 1000), 3000, 1000, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewState s = c.state;
        FinishDrag(s);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
        EXPECT_EQ(s.Orientation, c.orientation);
    }
}

// The release must not change the picture: for every wrapped pair of angles
// and a few orientations, the world axis steps before and after agree up to
// the rounding of one pixel.
TEST(FinishDrag, LeavesThePictureUnchanged)
{
    // The orientations and the strides of 37 and 41 sample the whole turn without landing only on
    // multiples of 900. Width 40 makes each axis step large enough that a wrongly composed turn
    // would show.
    for (int q : {0, 3, 13, 22})
        for (int a = 0; a < 3600; a += 37)
            for (int b = 0; b < 3600; b += 41) {
                ViewState s = Isometric(a, b);
                s.Orientation = q;
                s.CellWidth = 40;
                const Projection before = BuildProjection(s);
                FinishDrag(s);
                ASSERT_GE(s.XParam, -449);
                ASSERT_LE(s.XParam, 450);
                ASSERT_GE(s.YParam, -899);
                ASSERT_LE(s.YParam, 900);
                const Projection after = BuildProjection(s);
                // Each of the three world axis steps is compared in x and y, allowing one pixel
                // for the rounding of the rebuilt projection.
                for (int i = 0; i < 3; ++i) {
                    ASSERT_LE(std::abs(before.AxisStep[i].x - after.AxisStep[i].x), 1)
                        << "orientation " << q << ", angles " << a << "," << b << ", axis " << i;
                    ASSERT_LE(std::abs(before.AxisStep[i].y - after.AxisStep[i].y), 1)
                        << "orientation " << q << ", angles " << a << "," << b << ", axis " << i;
                }
            }
}

} // namespace
} // namespace view3d
