// SPDX-License-Identifier: GPL-3.0-or-later
// How wide the main window and its editor panel are. The editor panel
// follows the width of the editor picture; the window widens to hold it and
// narrows again, as the panel narrows, down to the width the user chose; and
// no picture makes either wider than the screen can show (the picture scrolls
// then). Free of the windowing toolkit; widths are of the window's client area.
#pragma once

#include <optional>

namespace ui {

inline constexpr int kEditorPanelMinWidth = 266; // DPanel at its narrowest
inline constexpr int kListPanelMinWidth = 432;   // the least room right of DPanel (Panel5)
// DPanel beyond the editor picture: the scroll box's left offset, its
// scroll bar and a gap.
inline constexpr int kEditorPanelMargin = 36;

struct EditorPanelWidths
{
    int panel = kEditorPanelMinWidth; // DPanel
    int scrollBox = 0;                // ImSB: the picture and the vertical scroll bar
};

// The editor panel for a picture of the given width: wide enough for the whole
// picture beside the figure list's least width, but only as wide as a client
// area of maxClientWidth allows; then the scroll box shows what fits.
EditorPanelWidths EditorPanelFor(int pictureWidth, int scrollBarWidth, int maxClientWidth);

// The width the window is given as its panels change. Whatever width the
// window took that the program did not give it (at start, the restored one;
// later, the user's resizing) is the width the user chose; the window takes
// that width, or the least width its panels need when that is more.
class WindowWidthRule
{
  public:
    // The width for a window now `current` wide whose panels need `minimum`.
    int Decide(int current, int minimum);
    int Chosen() const { return m_chosen; }
    // The window is `current` wide because the program widened it past the
    // width the user chose.
    bool Widened(int current) const { return m_given == current && current > m_chosen; }

  private:
    std::optional<int> m_given; // the width the program gave last
    int m_chosen = 0;
};

// The left edge of a window frame `frameWidth` wide that stood at `left`, moved
// left as far as needed (not past availLeft) for its right edge to stay within
// the available area of the screen.
int FittedLeft(int left, int frameWidth, int availLeft, int availWidth);

} // namespace ui
