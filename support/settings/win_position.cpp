// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_position.h"

#include "ini_file.h"

#include <algorithm>
#include <cstdint>

namespace settings {
namespace {

// Pixels of the window that must lie on a screen in each direction.
constexpr std::int64_t kOnScreen = 20;

// Only spaces and tabs are stripped, so a field such as " 50\t" reaches ParseIniInteger as "50";
// any other character stays in the field.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The 20-pixel rule against one screen, in 64 bits so that absurd stored numbers
// cannot overflow.
bool HoldsEnough(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                 const QRect &screen)
{
    const std::int64_t sl = screen.x();
    const std::int64_t st = screen.y();
    const std::int64_t sr = sl + screen.width();
    const std::int64_t sb = st + screen.height();
    // Each test asks for 20 pixels of overlap on one side: with a screen 1920 wide at x 0, left
    // 1900 passes (1900 + 20 <= 1920), left 1901 fails, and the right edge must reach at least x
    // 20.
    return left + kOnScreen <= sr && left + width >= sl + kOnScreen && top + kOnScreen <= sb &&
           top + height >= st + kOnScreen;
}

} // namespace

std::string FormatWinPosition(const WinPosition &p)
{
    // Top comes before left, which is the stored field order and not QRect's x-then-y order.
    return std::to_string(p.top) + ',' + std::to_string(p.left) + ',' + std::to_string(p.width) +
           ',' + std::to_string(p.height) + ',' + (p.maximized ? '1' : '0');
}

std::optional<WinPosition> ParseWinPosition(std::string_view text)
{
    int fields[5] = {};
    std::size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        // This is reached only after a field that ran to the end of the text with no comma:
        // "1,2,3,4" sets start to 8 after the fourth field, which exceeds the size of 7, so four
        // fields give none.
        if (start > text.size())
            return std::nullopt;
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const auto value = ParseIniInteger(TrimBlanks(text.substr(start, end - start)));
        if (!value)
            return std::nullopt;
        fields[i] = *value;
        start = end + 1;
    }
    // Any nonzero fifth number counts as maximised.
    return WinPosition{fields[0], fields[1], fields[2], fields[3], fields[4] != 0};
}

WinPosition ToWinPosition(const QRect &normalFrame, bool maximized, const FrameMetrics &m)
{
    // Subtracting the decoration inverts NormalFrame: a 712x624 frame with frameX 10, frameY 10
    // and caption 30 stores 692 by 574.
    return WinPosition{normalFrame.y(), normalFrame.x(), normalFrame.width() - 2 * m.frameX,
                       normalFrame.height() - (2 * m.frameY + m.caption), maximized};
}

QRect NormalFrame(const WinPosition &p, const FrameMetrics &m)
{
    return QRect(p.left, p.top, p.width + 2 * m.frameX, p.height + 2 * m.frameY + m.caption);
}

std::optional<QRect> UsableFrame(const WinPosition &p, const FrameMetrics &m,
                                 const std::vector<QRect> &screens)
{
    if (p.width <= 0 || p.height <= 0 || screens.empty())
        return std::nullopt;
    // The bounding rectangle of all screens, gaps between them included, limits the size.
    QRect desktop;
    for (const QRect &s : screens)
        desktop |= s;
    // The cap is the whole desktop, not any one screen; max with 1 keeps the cap positive, and
    // 64-bit sums keep a stored size near the int maximum plus the frames from wrapping.
    const std::int64_t width =
        std::min<std::int64_t>(std::int64_t{p.width} + 2 * m.frameX, std::max(desktop.width(), 1));
    const std::int64_t height = std::min<std::int64_t>(
        std::int64_t{p.height} + 2 * m.frameY + m.caption, std::max(desktop.height(), 1));
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect &s) {
        return HoldsEnough(p.left, p.top, width, height, s);
    });
    if (!onScreen)
        return std::nullopt;
    // The capped sizes never exceed the desktop's int width and height, so they fit back into int.
    return QRect(p.left, p.top, static_cast<int>(width), static_cast<int>(height));
}

} // namespace settings
