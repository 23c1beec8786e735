// The picture of the colour strip: the 28 palette colours as 20-pixel squares
// with the number of records of each colour, the slot of the first selected
// record marked by a dotted white frame.
#pragma once

#include <QFont>
#include <QImage>

namespace ui {

inline constexpr int kStripWidth = 561;
inline constexpr int kStripHeight = 21;

// Draws from model::ColorCounts and model::SelColorSlot (run CountColors first).
void DrawColorStrip(QImage &image, const QFont &font);

} // namespace ui
