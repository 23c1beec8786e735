// SPDX-License-Identifier: GPL-3.0-or-later
// The 3-D window's font by pixel height. The window was designed in Tahoma;
// where Tahoma is missing DejaVu Sans takes its place at the same pixel size,
// so that the designed pixel geometry holds.
#pragma once

#include <QFont>

namespace view3d {

// Tahoma 8 is 11 pixels high.
inline constexpr int kViewFontPixels = 11;

QFont ViewFont(int pixelSize = kViewFontPixels, bool bold = false);

} // namespace view3d
