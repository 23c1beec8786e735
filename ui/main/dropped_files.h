// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window from the desktop: the window takes the
// first one and reads it as a task file.
#pragma once

#include <optional>
#include <string>

class QMimeData;

namespace ui {

// True when the drag carries at least one local file.
bool HasDroppedFiles(const QMimeData &data);

// The first local file of the drop (UTF-8, native separators); further files
// are ignored. None when the drop holds no local file.
std::optional<std::string> FirstDroppedFile(const QMimeData &data);

} // namespace ui
