// SPDX-License-Identifier: GPL-3.0-or-later
// The two drawing passes over the draw list: filling the faces of the shown
// cubes that no shown neighbour covers, and drawing each cell's faces and the
// black edges that the face and edge rules select (normal, cell grid, ghost
// background field, transparent).
#pragma once

#include "model/cell_code.h"
#include "ui/view3d/placement.h"
#include "ui/view3d/projection.h"
#include "ui/view3d/scene.h"

#include <QColor>

#include <cstdint>
#include <vector>

class QPainter;

namespace view3d {

// Everything a pass reads; the tables of the current redraw.
struct CellPass
{
    const std::uint8_t *grid = nullptr; // EditGrid
    const ShowTable *show = nullptr;
    const ColorTable *colors = nullptr;
    const std::vector<model::CellCode> *drawList = nullptr;
    const ProjectionTables *tables = nullptr;
    Placement placement;
};

// 0x00BBGGRR as a colour.
QColor ColorFromRef(std::uint32_t color);

// Fills the visible faces of every shown cell whose neighbour across the face
// is not shown; draws no edges.
void FillFaces(QPainter &painter, const CellPass &pass);

// Draws the cells in list order, each finished before the next: the visible
// faces (unless transparent, or the cell is a ghost: a cell of the background
// field that is not shown itself), then its edges. With transparent or ghost
// the three edges at HiddenCorner are examined too.
void DrawCells(QPainter &painter, const CellPass &pass, bool transparent, bool grid,
               bool background);

} // namespace view3d
