// SPDX-License-Identifier: GPL-3.0-or-later
// The program's fonts by pixel height. The windows were designed in Tahoma; where
// Tahoma is missing (Linux) DejaVu Sans takes its place at the same pixel size,
// so that the pixel geometry of the windows holds.
#pragma once

#include <QFont>
#include <QString>

namespace dialogs {

// Tahoma on Windows, DejaVu Sans elsewhere.
QString UiFontFamily();

// The family above at the given pixel height (Tahoma 8 is 11 pixels, 10 is 13).
QFont UiFont(int pixelSize, bool bold = false);

} // namespace dialogs
