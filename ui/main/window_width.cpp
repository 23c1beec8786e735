// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/window_width.h"

#include <algorithm>

namespace ui {

EditorPanelWidths EditorPanelFor(int pictureWidth, int scrollBarWidth, int maxClientWidth)
{
    // With maxClientWidth 1000, widest is 568. A 400-wide picture gives a 436 panel and a scroll
    // box of 400 plus the bar. A 700-wide picture gives a 568 panel and a scroll box of 532 plus
    // the bar.
    const int widest = std::max(kEditorPanelMinWidth, maxClientWidth - kListPanelMinWidth);
    EditorPanelWidths w;
    w.panel = std::clamp(pictureWidth + kEditorPanelMargin, kEditorPanelMinWidth, widest);
    w.scrollBox = std::min(pictureWidth, w.panel - kEditorPanelMargin) + scrollBarWidth;
    return w;
}

int WindowWidthRule::Decide(int current, int minimum)
{
    // A current width other than the one last given means the user resized the window, or this is
    // the first call.
    if (!m_given || current != *m_given)
        m_chosen = current;
    const int width = std::max(m_chosen, minimum);
    m_given = width;
    return width;
}

int FittedLeft(int left, int frameWidth, int availLeft, int availWidth)
{
    const int overflow = left + frameWidth - (availLeft + availWidth);
    if (overflow <= 0)
        return left;
    // For example, left 900, frame 300, area 0..1024: overflow 176 moves left to 724.
    return std::max(availLeft, left - overflow);
}

} // namespace ui
