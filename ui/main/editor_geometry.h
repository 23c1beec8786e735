// Pixel geometry of the layered editor: where each layer and cell lies in the
// editor image, how large the image is, and which cell a point hits.
#pragma once

#include "model/cell_code.h"
#include "model/edit_state.h"

#include <QPoint>
#include <QSize>

#include <optional>

namespace ui {

inline constexpr int kEditorCell = 20; // pixels per cell side
inline constexpr int kEditorLeft = 20; // margin left of the grid, for the layer numbers
inline constexpr int kEditorTop = 10;  // margin above the first layer
inline constexpr int kEditorLayerGap = 10;

// The edit area the editor shows.
struct EditorGeometry
{
    int areaX = 7;
    int areaY = 7;
    int areaZ = 7;

    // Vertical pixel step from one layer to the next.
    int LayerPitch() const { return areaY * kEditorCell + kEditorLayerGap; }
    // Top edge of layer z (0-based).
    int LayerTop(int z) const { return kEditorTop + z * LayerPitch(); }
    // Top left corner of a cell's square.
    QPoint CellCorner(int x, int y, int z) const
    {
        return {kEditorLeft + kEditorCell * x, LayerTop(z) + kEditorCell * y};
    }
    // The used part of the image: every layer with its margins.
    QSize ImageSize() const
    {
        return {areaX * kEditorCell + 30, areaZ * LayerPitch() + kEditorTop};
    }
};

// Geometry of the state's edit area (AreaX, AreaY, AreaZ).
EditorGeometry CurrentEditorGeometry(const model::EditState &state);

struct CellPos
{
    int x = 0;
    int y = 0;
    int z = 0;

    model::CellCode Code() const { return model::MakeCellCode(x, y, z); }
    bool operator==(const CellPos &) const = default;
};

// The cell under a point of the editor image; none in the margins, in the gap
// below a layer and right of or below the grid.
std::optional<CellPos> HitTest(QPoint p, const EditorGeometry &g);

} // namespace ui
