// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions of floating-point values to pixel and parameter integers used by
// the projection model, the slope presets and mouse dragging.
#pragma once

namespace view3d {

// Truncation toward zero that saturates at the int range (NaN gives 0), so
// that absurd values read from the settings cannot overflow a conversion.
int TruncToInt(double v);

// Half-up rounding for every v above -1000: trunc(v + 1000.5) - 1000.
int Nearest(double v);

} // namespace view3d
