// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and restoring the placement of real top-level windows (offscreen).
#include "support/settings/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

using settings::IniFile;

QRect Available()
{
    return QGuiApplication::primaryScreen()->geometry();
}

TEST(WindowPlacement, ANormalWindowComesBackWhereItWas)
{
    IniFile ini;
    QWidget first;
    first.setGeometry(120, 90, 300, 200);
    first.show();
    const QRect frame = first.frameGeometry();
    settings::SavePlacement(first, ini, "0", "WinPosition");
    const auto stored = settings::ParseWinPosition(ini.ReadString("0", "WinPosition", ""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->left, frame.x());
    EXPECT_EQ(stored->top, frame.y());
    EXPECT_FALSE(stored->maximized);

    QWidget second;
    second.resize(50, 50);
    ASSERT_TRUE(settings::RestorePlacement(second, ini, "0", "WinPosition"));
    second.show();
    EXPECT_EQ(second.geometry(), first.geometry());
    EXPECT_EQ(second.frameGeometry(), frame);
}

TEST(WindowPlacement, AMaximisedWindowKeepsItsNormalRectangle)
{
    IniFile ini;
    QWidget first;
    first.setGeometry(40, 60, 320, 240);
    first.show();
    const QRect normal = first.geometry();
    first.showMaximized();
    ASSERT_TRUE(first.isMaximized());
    settings::SavePlacement(first, ini, "0", "WinPosition");
    const auto stored = settings::ParseWinPosition(ini.ReadString("0", "WinPosition", ""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->maximized);
    EXPECT_EQ(stored->width, normal.width());
    EXPECT_EQ(stored->height, normal.height());

    // Restored while hidden, as the windows are at start-up.
    QWidget second;
    ASSERT_TRUE(settings::RestorePlacement(second, ini, "0", "WinPosition"));
    second.show();
    EXPECT_TRUE(second.isMaximized());
    EXPECT_EQ(second.normalGeometry(), normal);

    // Saved again without ever being normal: the same numbers.
    IniFile again;
    settings::SavePlacement(second, again, "0", "WinPosition");
    EXPECT_EQ(again.ReadString("0", "WinPosition", ""), ini.ReadString("0", "WinPosition", ""));

    second.showNormal();
    EXPECT_EQ(second.geometry(), normal);

    // Moved while normal and maximised again: the new normal rectangle counts.
    second.move(second.pos() + QPoint(30, 20));
    second.showMaximized();
    settings::SavePlacement(second, again, "0", "WinPosition");
    const auto moved = settings::ParseWinPosition(again.ReadString("0", "WinPosition", ""));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->left, stored->left + 30);
    EXPECT_EQ(moved->top, stored->top + 20);
    EXPECT_TRUE(moved->maximized);
}

TEST(WindowPlacement, UnusableValuesLeaveTheWindowAsDesigned)
{
    const QRect screen = Available();
    const std::string values[] = {
        std::to_string(50) + ',' + std::to_string(screen.right() - 18) + ",300,200,0",
        "50,100,300,200",
        "50,100,3OO,200,0",
        "50,100,0,200,0",
        "",
    };
    for (const std::string &value : values) {
        SCOPED_TRACE(value);
        IniFile ini;
        ini.WriteString("0", "WinPosition", value);
        QWidget w;
        w.setGeometry(10, 20, 150, 100);
        EXPECT_FALSE(settings::RestorePlacement(w, ini, "0", "WinPosition"));
        w.show();
        EXPECT_EQ(w.geometry(), QRect(10, 20, 150, 100));
        EXPECT_FALSE(w.isMaximized());
    }
    IniFile empty;
    QWidget w;
    EXPECT_FALSE(settings::RestorePlacement(w, empty, "0", "WinPosition"));
}

TEST(WindowPlacement, AbsurdSizesAreCutToTheDesktop)
{
    IniFile ini;
    ini.WriteString("0", "WinPosition", "0,0,2000000000,2000000000,0");
    QWidget w;
    ASSERT_TRUE(settings::RestorePlacement(w, ini, "0", "WinPosition"));
    w.show();
    EXPECT_TRUE(Available().contains(w.frameGeometry()));
}

// What a window stores at the end is where it stood when last seen: some window
// systems report a hidden window elsewhere (moved here while hidden to stand for
// that), so the placement noted before hiding wins; a window shown now stores
// where it is, and one never shown where it was put.
TEST(WindowPlacement, TheLastShownPlacementIsStored)
{
    struct Case
    {
        const char *name;
        bool shown;        // shown at first
        bool hiddenAtEnd;  // hidden again before the end
        QPoint movedAfter; // moved after the note
        bool storesNoted;  // the noted place, else the place at the end
    };
    const Case cases[] = {
        {"hidden, then reported elsewhere", true, true, {15, 25}, true},
        {"still shown, moved since", true, false, {300, 200}, false},
        {"never shown", false, true, {60, 70}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        settings::ShownPlacement placement;
        QWidget w;
        w.setGeometry(120, 90, 300, 200);
        if (c.shown) {
            w.show();
            placement.Note(w);
        }
        const QPoint noted = w.frameGeometry().topLeft();
        if (c.hiddenAtEnd) {
            w.hide();
            placement.Note(w); // hidden: notes nothing
        }
        w.move(c.movedAfter);
        const QPoint atEnd = w.frameGeometry().topLeft();
        placement.Save(w, ini, "3D", "WinPosition");
        const auto stored = settings::ParseWinPosition(ini.ReadString("3D", "WinPosition", ""));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(QPoint(stored->left, stored->top), c.storesNoted ? noted : atEnd);
        EXPECT_NE(noted, atEnd);
        EXPECT_EQ(stored->width, 300);
        EXPECT_EQ(stored->height, 200);
    }
}

} // namespace
