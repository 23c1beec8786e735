// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/thumbnail.h"

#include "model/cell_code.h"
#include "model/figure.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace model {

int EstimatedCaptionWidth(const std::string &text)
{
    // Code points, counted without the UTF-8 continuation bytes.
    int chars = 0;
    for (const char c : text)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Width is 7 pixels per code point, so "Поле" (8 bytes, 4 code points) measures 28.
    return 7 * chars;
}

std::string FigureCaption(const TFigure &r)
{
    char buf[64];
    std::string caption;
    if (r.index == 0) {
        caption = "Поле";
    } else {
        std::snprintf(buf, sizeof buf, "№%d", r.index);
        caption = buf;
    }
    // A record without cells gets no size suffix.
    if (r.cellCount > 0) {
        if (r.sizeZ > 1)
            std::snprintf(buf, sizeof buf, " %dx%dx%d, %d", r.sizeX, r.sizeY, r.sizeZ, r.cellCount);
        else
            std::snprintf(buf, sizeof buf, " %dx%d, %d", r.sizeX, r.sizeY, r.cellCount);
        caption += buf;
    }
    return caption;
}

void MeasureThumbnail(TFigure &r, CaptionWidthFunction captionWidth)
{
    int offX = 0, offY = 0, maxX = 0, maxY = 0;
    if (r.cellCount > 0) {
        // The extremes start at INT_MAX/INT_MIN so the first cell sets them; with no cells they
        // stay 0 and the span is one 20-pixel square.
        offX = offY = INT_MAX;
        maxX = maxY = INT_MIN;
        for (int i = 0; i < r.cellCount; ++i) {
            const int code = r.cells[i];
            const int dz = CellZ(code) - r.minZ;
            // Each cell is a 20-pixel square, shifted 3 pixels right and down per layer above
            // minZ: x-minX = 2 at dz = 1 gives px = 43.
            const int px = 20 * (CellX(code) - r.minX) + 3 * dz;
            const int py = 20 * (CellY(code) - r.minY) + 3 * dz;
            offX = std::min(offX, px);
            offY = std::min(offY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
    }
    const int spanW = maxX - offX + 20;
    const int spanH = maxY - offY + 20;
    // The list entry is as wide as the span plus 10 pixels a side, or the caption plus 11,
    // whichever is larger.
    r.listW = std::max(spanW + 20, captionWidth(FigureCaption(r)) + 11);
    r.listH = spanH + 32;
    // The span is centred across listW, and its top sits 22 pixels down, leaving 10 below within
    // listH.
    r.drawDX = (r.listW - spanW) / 2 - offX;
    r.drawDY = 22 - offY;
}

} // namespace model
