// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/view_state.h"

#include <gtest/gtest.h>

#include <climits>

namespace view3d {
namespace {

// An oblique state at the given width and slope. SetReference makes these values the reference, so
// later width changes and presets scale from them.
ViewState Oblique(int width, int x, int y)
{
    ViewState s;
    s.CellWidth = width;
    s.XParam = x;
    s.YParam = y;
    SetReference(s);
    return s;
}

// An isometric state: XParam and YParam hold azimuth and elevation in tenths of a degree (450 is
// 45 degrees), and the reference keeps its defaults.
ViewState IsometricAt(int width, int azimuth, int elevation)
{
    ViewState s;
    s.Isometric = true;
    s.CellWidth = width;
    s.XParam = azimuth;
    s.YParam = elevation;
    return s;
}

// A state whose width was changed after its reference was taken.
ViewState Widened(ViewState s, int width)
{
    SetCellWidth(s, width);
    return s;
}

// A default state is oblique, with orientation 3, width 25 and slope (6, 9), and its reference
// equals those values.
TEST(ViewState, DefaultsAreTheStoredDefaults)
{
    const ViewState s;
    EXPECT_FALSE(s.Isometric);
    EXPECT_EQ(s.Orientation, 3);
    EXPECT_EQ(s.CellWidth, 25);
    EXPECT_EQ(s.XParam, 6);
    EXPECT_EQ(s.YParam, 9);
    EXPECT_EQ(s.CellWidth0, 25);
    EXPECT_EQ(s.XParam0, 6);
    EXPECT_EQ(s.YParam0, 9);
}

// SetCellWidth clamps the width to 10..100 and sets the slope to the reference slope times width
// over reference width, rounded. At width 10, (6, 9) becomes (2.4, 3.6), so (2, 4); at width 100
// it becomes (24, 36). The reference never changes, a zero reference width leaves no slope, and
// isometric angles are left untouched.
TEST(SetCellWidth, ClampsAndRescalesTheObliqueSlope)
{
    struct Case
    {
        const char *name;
        ViewState before;
        int request;
        int width, x, y;
    };
    const Case cases[] = {
        {"below the range", ViewState{}, 5, 10, 2, 4},
        {"above the range", ViewState{}, 250, 100, 24, 36},
        {"double width", ViewState{}, 50, 50, 12, 18},
        {"slope 0 stays 0", Oblique(25, 0, 0), 70, 70, 0, 0},
        {"zero reference width gives no slope",
         [] {
             ViewState s;
             s.CellWidth0 = 0;
             return s;
         }(),
         40, 40, 0, 0},
        {"isometric keeps its angles", IsometricAt(25, 450, 300), 60, 60, 450, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewState s = c.before;
        EXPECT_EQ(SetCellWidth(s, c.request), c.width);
        EXPECT_EQ(s.CellWidth, c.width);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
        EXPECT_EQ(s.CellWidth0, c.before.CellWidth0);
        EXPECT_EQ(s.XParam0, c.before.XParam0);
        EXPECT_EQ(s.YParam0, c.before.YParam0);
    }
}

// Each change scales from the reference rather than from the current slope, so rounding never
// accumulates. Width 11 gives (2.64, 3.96), rounded to (3, 4), yet going back to width 25 gives
// exactly (6, 9).
TEST(SetCellWidth, RepeatedChangesDoNotDrift)
{
    ViewState s;
    SetCellWidth(s, 50);
    EXPECT_EQ(s.XParam, 12);
    EXPECT_EQ(s.YParam, 18);
    SetCellWidth(s, 25);
    EXPECT_EQ(s.XParam, 6);
    EXPECT_EQ(s.YParam, 9);

    // A walk through odd widths, each rounding differently, ends where it began.
    for (int w : {11, 37, 13, 99, 17, 23, 10, 100, 25})
        SetCellWidth(s, w);
    // The whole state, reference included, must equal a default one after the walk.
    EXPECT_EQ(s, ViewState{});
}

// With reference width 1, scaling INT_MAX by 100 goes beyond the range of int; the expected slope
// is held at INT_MAX and INT_MIN.
TEST(SetCellWidth, AbsurdReferenceFromTheSettingsDoesNotOverflow)
{
    ViewState s;
    s.CellWidth0 = 1;
    s.XParam0 = INT_MAX;
    s.YParam0 = INT_MIN;
    SetCellWidth(s, 100);
    EXPECT_EQ(s.XParam, INT_MAX);
    EXPECT_EQ(s.YParam, INT_MIN);
}

// Slope45 keeps the length and signs of the current slope and turns it to 45 degrees. (6, 9) has
// length about 10.82, and dividing by the square root of 2 gives 7.65, so (8, 8). From (0, 0) at
// width 50 it uses the standard slope's length at that width, so (12, 18) gives 15. Slope0 and
// Slope45 take the width and the new slope as the reference. DefaultSlope resets the reference to
// (25, 6, 9) and scales it, so width 40 gives (9.6, 14.4), rounded to (10, 14).
TEST(SlopePresets, Oblique)
{
    struct Case
    {
        const char *name;
        void (*preset)(ViewState &);
        ViewState before;
        int x, y;
        int refWidth, refX, refY; // reference afterwards
    };
    const Case cases[] = {
        {"45 from the standard slope", Slope45, Oblique(25, 6, 9), 8, 8, 25, 8, 8},
        {"45 keeps the quadrant", Slope45, Oblique(25, -6, 9), -8, 8, 25, -8, 8},
        {"45 keeps the other quadrant", Slope45, Oblique(25, 6, -9), 8, -8, 25, 8, -8},
        {"45 from no slope takes the standard length at the width", Slope45,
         Widened(Oblique(25, 0, 0), 50), 15, 15, 50, 15, 15},
        {"45 from a horizontal slope", Slope45, Oblique(25, 10, 0), 7, 7, 25, 7, 7},
        {"0 removes the receding axis", Slope0, Oblique(40, 10, 14), 0, 0, 40, 0, 0},
        {"standard at width 40", DefaultSlope, Oblique(40, 3, 3), 10, 14, 25, 6, 9},
        {"standard at width 25", DefaultSlope, Oblique(25, -12, 0), 6, 9, 25, 6, 9},
        {"standard at width 10", DefaultSlope, Oblique(10, 1, 1), 2, 4, 25, 6, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewState s = c.before;
        c.preset(s);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
        // Presets change only the slope and the reference, never the width or the projection.
        EXPECT_EQ(s.CellWidth, c.before.CellWidth);
        EXPECT_EQ(s.CellWidth0, c.refWidth);
        EXPECT_EQ(s.XParam0, c.refX);
        EXPECT_EQ(s.YParam0, c.refY);
        EXPECT_FALSE(s.Isometric);
    }
}

// In the isometric projection the presets set angles in tenths of a degree. Slope0 gives the front
// view (0, 0) and resets the reference to the width with no slope, while Slope45 (450, 300) and
// DefaultSlope (300, 300) leave the reference as it was.
TEST(SlopePresets, IsometricSetsAnglesAndKeepsTheReference)
{
    struct Case
    {
        const char *name;
        void (*preset)(ViewState &);
        int x, y;
        bool referenceKept;
    };
    const Case cases[] = {
        {"0: front view", Slope0, 0, 0, false},
        {"45: azimuth 45, elevation 30", Slope45, 450, 300, true},
        {"standard: 30 and 30", DefaultSlope, 300, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reference 20, 5, 7 differs from every expected value, so any change to it shows.
        ViewState s = IsometricAt(30, 1234, 567);
        s.CellWidth0 = 20;
        s.XParam0 = 5;
        s.YParam0 = 7;
        c.preset(s);
        EXPECT_EQ(s.XParam, c.x);
        EXPECT_EQ(s.YParam, c.y);
        EXPECT_EQ(s.CellWidth, 30);
        if (c.referenceKept) {
            EXPECT_EQ(s.CellWidth0, 20);
            EXPECT_EQ(s.XParam0, 5);
            EXPECT_EQ(s.YParam0, 7);
        } else {
            EXPECT_EQ(s.CellWidth0, 30);
            EXPECT_EQ(s.XParam0, 0);
            EXPECT_EQ(s.YParam0, 0);
        }
    }
}

// Switching reports whether anything changed. Entering isometric sets the standard 30 and 30
// degrees, and a second SetIsometric keeps even an azimuth of 1800. Going back to oblique takes
// the standard slope at the current width: (6, 9) × 40 / 25 = (9.6, 14.4), rounded to (10, 14),
// with reference width 25.
TEST(ProjectionSwitch, StartsFromTheStandardSlopeAndKeepsOrientationAndWidth)
{
    ViewState s = Oblique(40, -3, 17);
    s.Orientation = 14;

    EXPECT_FALSE(SetOblique(s)); // already oblique: nothing changes
    EXPECT_EQ(s.XParam, -3);

    EXPECT_TRUE(SetIsometric(s));
    EXPECT_TRUE(s.Isometric);
    EXPECT_EQ(s.XParam, 300);
    EXPECT_EQ(s.YParam, 300);
    EXPECT_EQ(s.Orientation, 14);
    EXPECT_EQ(s.CellWidth, 40);

    s.XParam = 1800;
    EXPECT_FALSE(SetIsometric(s));
    EXPECT_EQ(s.XParam, 1800);

    EXPECT_TRUE(SetOblique(s));
    EXPECT_FALSE(s.Isometric);
    EXPECT_EQ(s.XParam, 10);
    EXPECT_EQ(s.YParam, 14);
    EXPECT_EQ(s.Orientation, 14);
    EXPECT_EQ(s.CellWidth, 40);
    EXPECT_EQ(s.CellWidth0, 25);
}

// PreviewState draws at width 25 with the same orientation and projection, and rescales an oblique
// slope to that width. For example, (10, 14) at width 40 times 25/40 gives (6.25, 8.75), so (6,
// 9). Width 0 has nothing to scale by and expects the standard (6, 9). Isometric angles pass
// through unchanged.
TEST(PreviewState, DrawsAtWidth25WithTheSlopeScaled)
{
    struct Case
    {
        const char *name;
        ViewState live;
        int x, y;
    };
    const Case cases[] = {
        {"oblique at width 50", Oblique(50, 12, 18), 6, 9},
        {"oblique at width 40", Oblique(40, 10, 14), 6, 9},
        {"oblique at width 0", Oblique(0, 3, 4), 6, 9},
        {"isometric keeps the angles", IsometricAt(70, 1234, 567), 1234, 567},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ViewState p = PreviewState(c.live);
        EXPECT_EQ(p.CellWidth, 25);
        EXPECT_EQ(p.XParam, c.x);
        EXPECT_EQ(p.YParam, c.y);
        EXPECT_EQ(p.Orientation, c.live.Orientation);
        EXPECT_EQ(p.Isometric, c.live.Isometric);
    }
}

} // namespace
} // namespace view3d
