// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the colour strip: the 28 palette colours as 20-pixel squares
// with the number of records of each colour, the slot of the first selected
// record marked by a dotted white frame.
#pragma once

#include <QFont>
#include <QImage>

namespace model {
struct ColorCensus;
}

namespace ui {

inline constexpr int kStripWidth = 561;
inline constexpr int kStripHeight = 21;

// Draws the census's ColorCounts and SelColorSlot.
void DrawColorStrip(QImage &image, const QFont &font, const model::ColorCensus &census);

} // namespace ui
