#include "ui/main/editor_geometry.h"

#include "model/edit_state.h"

namespace ui {

EditorGeometry CurrentEditorGeometry(const model::EditState &state)
{
    return {state.AreaX, state.AreaY, state.AreaZ};
}

std::optional<CellPos> HitTest(QPoint p, const EditorGeometry &g)
{
    if (p.x() < kEditorLeft || p.y() < kEditorTop)
        return std::nullopt;
    const int column = (p.x() - kEditorLeft) / kEditorCell;
    const int layer = (p.y() - kEditorTop) / g.LayerPitch();
    const int row = ((p.y() - kEditorTop) % g.LayerPitch()) / kEditorCell;
    if (column >= g.areaX || row >= g.areaY || layer >= g.areaZ)
        return std::nullopt;
    return CellPos{column, row, layer};
}

} // namespace ui
