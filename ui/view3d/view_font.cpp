// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/view_font.h"

namespace view3d {

QFont ViewFont(int pixelSize, bool bold)
{
#ifdef _WIN32
    QFont font(QStringLiteral("Tahoma"));
#else
    QFont font(QStringLiteral("DejaVu Sans"));
#endif
    // A pixel size rather than a point size keeps glyph heights fixed at every screen resolution,
    // so the layout holds.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace view3d
