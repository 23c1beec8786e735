// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which the occupied cells of a record's box are painted: each
// axis runs from the far side toward the viewer, and the axis drawn shortest
// (the one nearest the line of sight) is the outer loop, so that nearer cubes
// paint over farther ones.
#pragma once

#include "model/cell_code.h"
#include "model/figure.h"
#include "ui/view3d/projection.h"

#include <cstdint>
#include <vector>

namespace view3d {

// The loop order: axes (0 x, 1 y, 2 z) from the outer loop to the inner one.
std::array<int, 3> LoopNesting(const Projection &projection);

// Fills `list` with the codes of every cell of R's box that is not empty in
// `grid`, whoever owns it, in back-to-front order. The list grows to hold every
// occupied cell of the largest box. The box is cut to the 30-cell edit area,
// so no code outside the grid is ever formed.
void BuildDrawList(const Projection &projection, const model::TFigure &R, const std::uint8_t *grid,
                   std::vector<model::CellCode> &list);

} // namespace view3d
