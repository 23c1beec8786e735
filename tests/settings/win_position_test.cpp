// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form of a window placement and the rule that decides whether a
// stored placement may be applied.
#include "support/settings/win_position.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using settings::FrameMetrics;
using settings::WinPosition;

// With these metrics the width gains two frames (8) and the height two frames and the caption
// (26), so a stored 692 x 574 becomes a 700 x 600 window.
constexpr FrameMetrics kClassicFrame{4, 4, 18};

// Compares all five fields; the parse test below needs it to match whole values.
bool operator==(const WinPosition &a, const WinPosition &b)
{
    return a.top == b.top && a.left == b.left && a.width == b.width && a.height == b.height &&
           a.maximized == b.maximized;
}

TEST(WinPosition, StoresTheNormalRectangleLessFrameAndCaption)
{
    // Normal rectangle (100, 50)-(800, 650), frames of 4 and a caption of 18.
    const QRect normal(QPoint(100, 50), QPoint(799, 649));
    // The rectangle is 700 x 600 (799 - 100 + 1, 649 - 50 + 1); the text lists top, left, width,
    // height and the flag, giving 50,100,692,574; the corner stays at (100, 50) and only the sizes
    // lose 8 and 26, which NormalFrame adds back.
    const WinPosition p = settings::ToWinPosition(normal, false, kClassicFrame);
    EXPECT_EQ(settings::FormatWinPosition(p), "50,100,692,574,0");
    EXPECT_EQ(settings::NormalFrame(p, kClassicFrame), normal);

    // Maximising changes only the last field; the normal rectangle is stored unchanged.
    const WinPosition maximized = settings::ToWinPosition(normal, true, kClassicFrame);
    EXPECT_EQ(settings::FormatWinPosition(maximized), "50,100,692,574,1");
}

TEST(WinPosition, ParsesFiveWholeNumbersOrNothing)
{
    struct Case
    {
        const char *text;
        std::optional<WinPosition> expected;
    };
    // Any nonzero flag means maximised (7), fields after the fifth are ignored, spaces around
    // numbers are accepted and a 0x prefix reads as hexadecimal (0x32 is 50); fewer than five
    // fields, an empty field, other separators, fractions and a value beyond int all give nothing.
    const Case cases[] = {
        {"50,100,692,574,0", WinPosition{50, 100, 692, 574, false}},
        {"50,100,692,574,1", WinPosition{50, 100, 692, 574, true}},
        {"50,100,692,574,7", WinPosition{50, 100, 692, 574, true}},
        {"-8,-8,692,574,0", WinPosition{-8, -8, 692, 574, false}},
        {"50,100,692,574,0,99,x", WinPosition{50, 100, 692, 574, false}},
        {" 50, 100 ,692,574,0", WinPosition{50, 100, 692, 574, false}},
        {"0x32,100,692,574,0", WinPosition{50, 100, 692, 574, false}},
        {"50,100,692,574", std::nullopt},
        {"50,100,692,574,", std::nullopt},
        {"", std::nullopt},
        {"50,100,abc,574,0", std::nullopt},
        {"50,,692,574,0", std::nullopt},
        {"50;100;692;574;0", std::nullopt},
        {"50.5,100,692,574,0", std::nullopt},
        {"99999999999,100,692,574,0", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = settings::ParseWinPosition(c.text);
        // Asserted first so that expected is only dereferenced when both sides hold a value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_TRUE(*parsed == *c.expected);
        }
    }
}

TEST(WinPosition, NeedsTwentyPixelsOnAScreenInEachDirection)
{
    const std::vector<QRect> desktop{QRect(0, 0, 1280, 1024)};
    // Stored 692 x 574 gives a 700 x 600 window with the classic frame.
    struct Case
    {
        const char *name;
        WinPosition p;
        std::optional<QRect> expected;
    };
    // Traced for one screen 1280 wide: left 1260 leaves 1280 - 1260 = 20 pixels on screen and
    // passes, 1261 leaves 19; left -680 ends at -680 + 700 = 20. Vertically, top 1004 is 1024 - 20
    // and top -580 ends at 20. Sizes of zero or below fail, and a window larger than the desktop
    // is cut to the 1280 x 1024 screen.
    const Case cases[] = {
        {"inside", {50, 100, 692, 574, false}, QRect(100, 50, 700, 600)},
        {"left at right edge - 20", {50, 1260, 692, 574, false}, QRect(1260, 50, 700, 600)},
        {"left past right edge - 20", {50, 1261, 692, 574, false}, std::nullopt},
        {"right end at left edge + 20", {50, -680, 692, 574, false}, QRect(-680, 50, 700, 600)},
        {"right end short of left edge + 20", {50, -681, 692, 574, false}, std::nullopt},
        {"top at bottom edge - 20", {1004, 100, 692, 574, false}, QRect(100, 1004, 700, 600)},
        {"top past bottom edge - 20", {1005, 100, 692, 574, false}, std::nullopt},
        {"bottom end at top edge + 20", {-580, 100, 692, 574, false}, QRect(100, -580, 700, 600)},
        {"bottom end short of top edge + 20", {-581, 100, 692, 574, false}, std::nullopt},
        {"zero width", {50, 100, 0, 574, false}, std::nullopt},
        {"negative height", {50, 100, 692, -574, false}, std::nullopt},
        {"larger than the desktop", {0, 0, 100000, 100000, true}, QRect(0, 0, 1280, 1024)},
        {"left near the largest int", {50, INT_MAX - 5, 692, 574, false}, std::nullopt},
        {"far above and left", {INT_MIN, INT_MIN, INT_MAX, INT_MAX, false}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings::UsableFrame(c.p, kClassicFrame, desktop), c.expected);
    }
    // With no screens there is nothing to place the window on, so nothing is returned.
    EXPECT_EQ(settings::UsableFrame({50, 100, 692, 574, false}, kClassicFrame, {}), std::nullopt);
}

TEST(WinPosition, AWindowInTheGapBetweenScreensIsIgnored)
{
    // A large screen and a smaller one to its right, aligned at the top: the area
    // below the small screen is inside the bounding desktop but on no screen.
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1200), QRect(1920, 0, 1280, 720)};
    // No frame or caption, so the stored rectangle is the window itself.
    const FrameMetrics none{};
    // Spans y 100 to 499 at x 2000, within the small screen that reaches down to 719.
    EXPECT_TRUE(settings::UsableFrame({100, 2000, 600, 400, false}, none, screens).has_value());
    // Starts at y 800, below the small screen's bottom at 719 yet inside the bounding desktop, so
    // it lies on no screen.
    EXPECT_FALSE(settings::UsableFrame({800, 2000, 600, 400, false}, none, screens).has_value());
    // Straddling both screens is fine.
    EXPECT_TRUE(settings::UsableFrame({100, 1700, 600, 400, false}, none, screens).has_value());
}

} // namespace
