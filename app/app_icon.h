// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, compiled into the executable, for every window.
#pragma once

#include <QIcon>

#include <array>

namespace program {

// The sizes drawn for the icon (pixels, square), as installed for the desktop.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// The icon with all its sizes; set it on the application so that every window
// (and the window manager's task list) shows it.
QIcon AppIcon();

} // namespace program
