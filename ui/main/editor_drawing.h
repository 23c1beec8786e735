// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the layered editor: every layer of the edit area as a grid of
// 20-pixel cells (other sizes when zoomed), filled in the colours of the
// records that EditGrid names, with the marks of the neighbouring layers,
// black borders between owners and the layer numbers.
#pragma once

#include "ui/main/editor_geometry.h"

#include <QFont>
#include <QImage>

#include <cstdint>

namespace model {
class TTask;
}

namespace ui {

struct EditorScene
{
    const model::TTask *task = nullptr; // colours of the records
    const std::uint8_t *grid = nullptr; // EditGrid, indexed by CellCode
    EditorGeometry geometry;
    int selMark = -1;      // index + 1 of the single selected record, -1 when none
    bool prevLayer = true; // hatch cells over a marked cell of the layer below
    bool nextLayer = true; // dot cells under a marked cell of the layer above
};

// Draws the whole picture into the image (or another device, such as an SVG
// generator), which must be at least scene.geometry.ImageSize() large, with
// the pixel sizes of the geometry; the font writes the layer numbers.
void DrawEditor(QPaintDevice &image, const EditorScene &scene, const QFont &font);

} // namespace ui
