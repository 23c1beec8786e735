// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form of a window's placement, "top,left,width,height,maximised", and
// the rule that decides whether a stored placement may be applied. Width and
// height are those of the window's normal rectangle less its frame (both sides)
// and caption, so a file moves between machines with different decorations.
#pragma once

#include <QRect>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

struct WinPosition
{
    int top = 0;
    int left = 0;
    int width = 0;  // normal width less both side frames
    int height = 0; // normal height less top and bottom frame and the caption
    bool maximized = false;
};

// Sizes of the window decoration: one side frame, the top or bottom frame, and
// the caption (without the frame above it).
struct FrameMetrics
{
    int frameX = 0;
    int frameY = 0;
    int caption = 0;
};

// Five decimal numbers joined by commas, no blanks: "50,100,692,574,0".
std::string FormatWinPosition(const WinPosition &p);
// None when there are fewer than five fields or one of the first five is not a
// whole number; fields past the fifth are ignored.
std::optional<WinPosition> ParseWinPosition(std::string_view text);

// Stored numbers of a normal (restored) window rectangle, frame included.
WinPosition ToWinPosition(const QRect &normalFrame, bool maximized, const FrameMetrics &m);
// The normal window rectangle, frame included, that a stored placement describes.
QRect NormalFrame(const WinPosition &p, const FrameMetrics &m);

// The frame rectangle to give the window for a stored placement, or none when it
// must be ignored: an empty size, or less than 20 pixels of the window on every
// screen in one direction. A size larger than the whole desktop is cut down to it,
// so an absurd value cannot ask for a gigantic window.
std::optional<QRect> UsableFrame(const WinPosition &p, const FrameMetrics &m,
                                 const std::vector<QRect> &screens);

} // namespace settings
