// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace settings {
namespace {

// A window restored maximised carries the numbers it was restored from, and the
// normal geometry Qt reported then. While that normal geometry is unchanged the
// window has not been in the normal state since, and the same numbers are stored
// back: some window systems only learn the frame of a window once it is shown,
// so the normal rectangle they report for such a window is not trustworthy.
constexpr const char *kRestoredNumbers = "plenixRestoredPlacement";
constexpr const char *kRestoredNormal = "plenixRestoredNormalGeometry";

std::vector<QRect> ScreenRects()
{
    std::vector<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

} // namespace

FrameMetrics MeasureFrame(const QWidget &window, int aboveClient)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const int left = client.x() - frame.x();
    const int top = client.y() - frame.y();
    const int right = frame.width() - client.width() - left;
    const int bottom = frame.height() - client.height() - top;
    // Side frames of unequal width are shared out evenly; what is above the
    // client area beyond the bottom frame counts as caption.
    return FrameMetrics{(left + right) / 2, bottom, top - bottom + aboveClient};
}

std::string PlacementText(const QWidget &window, int aboveClient)
{
    const QVariant restored = window.property(kRestoredNumbers);
    if (window.isMaximized() && restored.isValid() &&
        window.property(kRestoredNormal).toRect() == window.normalGeometry()) {
        const QRect n = restored.toRect();
        return FormatWinPosition(WinPosition{n.y(), n.x(), n.width(), n.height(), true});
    }
    const FrameMetrics m = MeasureFrame(window, aboveClient);
    QRect client = window.normalGeometry();
    if (client.isEmpty())
        client = window.geometry();
    const QRect frame = window.frameGeometry();
    const QRect current = window.geometry();
    // The normal rectangle with the decoration the window has now around it.
    const QRect normalFrame(client.x() - (current.x() - frame.x()),
                            client.y() - (current.y() - frame.y()),
                            client.width() + frame.width() - current.width(),
                            client.height() + frame.height() - current.height());
    return FormatWinPosition(ToWinPosition(normalFrame, window.isMaximized(), m));
}

void SavePlacement(const QWidget &window, IniFile &ini, std::string_view section,
                   std::string_view key, int aboveClient)
{
    ini.WriteString(section, key, PlacementText(window, aboveClient));
}

void ShownPlacement::Note(const QWidget &window, int aboveClient)
{
    if (window.isVisible())
        m_text = PlacementText(window, aboveClient);
}

void ShownPlacement::Save(const QWidget &window, IniFile &ini, std::string_view section,
                          std::string_view key, int aboveClient)
{
    Note(window, aboveClient);
    ini.WriteString(section, key, m_text ? *m_text : PlacementText(window, aboveClient));
}

bool RestorePlacement(QWidget &window, const IniFile &ini, std::string_view section,
                      std::string_view key, int aboveClient)
{
    const auto stored = ini.Find(section, key);
    if (!stored)
        return false;
    const auto position = ParseWinPosition(*stored);
    if (!position)
        return false;
    // X11 tells a window's frame only once the window is shown, and places a
    // window that is already created, but not shown, by its client area: a frame
    // too low at every run. A window moved before it is created is placed by its
    // frame, as the stored numbers are. Only where the frame's size matters more
    // (a window that opens maximised, whose normal rectangle is set now, or one
    // cut to the desktop) is it created first, so that the platforms that tell
    // the frame before showing give it.
    const std::vector<QRect> screens = ScreenRects();
    const auto undecorated = UsableFrame(*position, FrameMetrics{0, 0, aboveClient}, screens);
    if (!undecorated)
        return false;
    const bool cut =
        undecorated->size() != NormalFrame(*position, FrameMetrics{0, 0, aboveClient}).size();
    if (window.isWindow() && (position->maximized || cut))
        (void)window.winId();
    const FrameMetrics m = MeasureFrame(window, aboveClient);
    const auto frame = UsableFrame(*position, m, screens);
    if (!frame)
        return false;

    // The normal rectangle is set in the normal state, then the window is
    // maximised on top of it when that was stored.
    const Qt::WindowStates normalState =
        window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    if (window.windowState() != normalState)
        window.setWindowState(normalState);
    const QRect current = window.geometry();
    const QRect decorated = window.frameGeometry();
    window.move(frame->topLeft());
    window.resize(frame->width() - (decorated.width() - current.width()),
                  frame->height() - (decorated.height() - current.height()));
    if (position->maximized) {
        window.setWindowState(normalState | Qt::WindowMaximized);
        const WinPosition applied = ToWinPosition(*frame, true, m);
        window.setProperty(kRestoredNumbers,
                           QRect(applied.left, applied.top, applied.width, applied.height));
        window.setProperty(kRestoredNormal, window.normalGeometry());
    } else {
        window.setProperty(kRestoredNumbers, QVariant());
        window.setProperty(kRestoredNormal, QVariant());
    }
    return true;
}

} // namespace settings
