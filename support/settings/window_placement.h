// Saving and restoring where a top-level window stands, in the settings file's
// "WinPosition" form. This is the one part of the settings that needs Qt Widgets.
#pragma once

#include "ini_file.h"
#include "win_position.h"

#include <string_view>

class QWidget;

namespace settings {

// The decoration of the window as the window system reports it; all zero while
// the window has not been shown (its frame is not known yet).
FrameMetrics MeasureFrame(const QWidget &window);

// Stores the window's normal rectangle and whether it is maximised.
void SavePlacement(const QWidget &window, IniFile &ini, std::string_view section,
                   std::string_view key);

// Applies a stored placement when it is usable (see UsableFrame); a hidden window
// that was stored maximised opens maximised when shown, and returns to the stored
// rectangle when restored. Returns whether anything was applied.
bool RestorePlacement(QWidget &window, const IniFile &ini, std::string_view section,
                      std::string_view key);

} // namespace settings
