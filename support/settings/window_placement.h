// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and restoring where a top-level window stands, in the settings file's
// "WinPosition" form. This is the one part of the settings that needs Qt Widgets.
#pragma once

#include "ini_file.h"
#include "win_position.h"

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace settings {

// Every function below takes `aboveClient`: the rows at the top of the window
// that are not its designed client area (a menu bar). They count as part of
// the caption, so the stored size is that of the area below them, and showing
// or hiding them between runs does not change it.

// The decoration of the window as the window system reports it; all zero while
// the window has not been shown (its frame is not known yet), but for aboveClient.
FrameMetrics MeasureFrame(const QWidget &window, int aboveClient = 0);

// The stored text of the window's normal rectangle and whether it is maximised.
std::string PlacementText(const QWidget &window, int aboveClient = 0);

// Stores PlacementText of the window.
void SavePlacement(const QWidget &window, IniFile &ini, std::string_view section,
                   std::string_view key, int aboveClient = 0);

// Where a window stood when it was last seen on the screen. The rectangle of a
// hidden window is whatever the window system last said of it, which need not be
// where the user saw it (a window manager that has unmapped a window may report
// it without its frame), so a window notes its placement before it hides and
// stores that note at the end of the program.
class ShownPlacement
{
  public:
    // Notes the window's placement when the window is shown.
    void Note(const QWidget &window, int aboveClient = 0);
    // Stores the placement of a window that is shown now, else the last note,
    // else (never shown) the window's placement as it stands.
    void Save(const QWidget &window, IniFile &ini, std::string_view section, std::string_view key,
              int aboveClient = 0);

  private:
    std::optional<std::string> m_text;
};

// Applies a stored placement when it is usable (see UsableFrame); a hidden window
// that was stored maximised opens maximised when shown, and returns to the stored
// rectangle when restored. Returns whether anything was applied.
bool RestorePlacement(QWidget &window, const IniFile &ini, std::string_view section,
                      std::string_view key, int aboveClient = 0);

} // namespace settings
