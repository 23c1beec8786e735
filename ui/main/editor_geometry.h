// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel geometry of the layered editor: where each layer and cell lies in the
// editor image, how large the image is, and which cell a point hits.
#pragma once

#include "model/cell_code.h"
#include "model/edit_state.h"

#include <QPoint>
#include <QSize>

#include <optional>

namespace ui {

inline constexpr int kEditorCell = 20;  // pixels per cell side
inline constexpr int kEditorLeft = 20;  // margin left of the grid, for the layer numbers
inline constexpr int kEditorTop = 10;   // margin above the first layer
inline constexpr int kEditorRight = 10; // margin right of the grid
inline constexpr int kEditorLayerGap = 10;

// The edit area the editor shows, and the pixel sizes it is drawn with (those
// of 100 % unless zoomed).
struct EditorGeometry
{
    int areaX = 7;
    int areaY = 7;
    int areaZ = 7;
    int cell = kEditorCell;
    int left = kEditorLeft;
    int top = kEditorTop;
    int right = kEditorRight;
    int layerGap = kEditorLayerGap;

    // Vertical pixel step from one layer to the next.
    int LayerPitch() const { return areaY * cell + layerGap; }
    // Top edge of layer z (0-based).
    int LayerTop(int z) const { return top + z * LayerPitch(); }
    // Top left corner of a cell's square.
    QPoint CellCorner(int x, int y, int z) const
    {
        return {left + cell * x, LayerTop(z) + cell * y};
    }
    // The used part of the image: every layer with its margins.
    QSize ImageSize() const { return {left + areaX * cell + right, areaZ * LayerPitch() + top}; }
};

// Geometry of the state's edit area (AreaX, AreaY, AreaZ).
EditorGeometry CurrentEditorGeometry(const model::EditState &state);
// The geometry drawn at a zoom percentage (ui/main/picture_zoom.h): every
// length scaled and rounded on its own, so cells stay squares of whole pixels
// and HitTest finds exactly the cell drawn under a point.
EditorGeometry ZoomedEditorGeometry(EditorGeometry g, int percent);

// The most pixels a zoomed editor picture may have (about 48 MB); the
// largest edit area, 30 x 30 x 30, has fewer at 100 %.
inline constexpr long long kMaxEditorPixels = 12'000'000;
// The zoom the editor is drawn at when `percent` is chosen: that one, unless
// it is above 100 % and the picture would have more than kMaxEditorPixels;
// then the largest step above 100 % below it that stays within, else 100 %.
int EditorZoom(const EditorGeometry &g, int percent);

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
