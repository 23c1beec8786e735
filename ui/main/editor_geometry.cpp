// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/editor_geometry.h"

#include "model/edit_state.h"
#include "ui/main/picture_zoom.h"

namespace ui {

EditorGeometry CurrentEditorGeometry(const model::EditState &state)
{
    // Only the area comes from the state; the pixel lengths keep their 100 % defaults.
    return {state.AreaX, state.AreaY, state.AreaZ};
}

EditorGeometry ZoomedEditorGeometry(EditorGeometry g, int percent)
{
    g.cell = ZoomLength(kEditorCell, percent);
    g.left = ZoomLength(kEditorLeft, percent);
    g.top = ZoomLength(kEditorTop, percent);
    g.right = ZoomLength(kEditorRight, percent);
    g.layerGap = ZoomLength(kEditorLayerGap, percent);
    return g;
}

int EditorZoom(const EditorGeometry &g, int percent)
{
    const auto pixels = [&g](int p) {
        const QSize size = ZoomedEditorGeometry(g, p).ImageSize();
        return static_cast<long long>(size.width()) * size.height();
    };
    // The zoom steps down only while it is above 100 % and over the limit. It stops at 100 % even
    // if the picture is still too large, and a percent at or below 100 is returned unchanged.
    while (percent > kZoomNormal && pixels(percent) > kMaxEditorPixels)
        percent = PrevZoomStep(percent);
    return percent;
}

std::optional<CellPos> HitTest(QPoint p, const EditorGeometry &g)
{
    // Points left of or above the grid are rejected before the divisions, because integer division
    // truncates toward zero and would put them in cell 0.
    if (p.x() < g.left || p.y() < g.top)
        return std::nullopt;
    const int column = (p.x() - g.left) / g.cell;
    const int layer = (p.y() - g.top) / g.LayerPitch();
    // A point in the gap leaves a remainder of at least areaY * cell. For example, with pitch 150
    // (7 × 20 + 10), an offset of 145 gives row 7, which the next test rejects.
    const int row = ((p.y() - g.top) % g.LayerPitch()) / g.cell;
    if (column >= g.areaX || row >= g.areaY || layer >= g.areaZ)
        return std::nullopt;
    return CellPos{column, row, layer};
}

} // namespace ui
