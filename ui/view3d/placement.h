// SPDX-License-Identifier: GPL-3.0-or-later
// Where a record's cells go in an image: the projected box of the record is
// centred in the image, and each cell's cube is found from its coordinates.
// There is no scaling; a picture larger than the image is clipped.
#pragma once

#include "model/cell_code.h"
#include "model/figure.h"
#include "ui/view3d/projection.h"

#include <array>

namespace view3d {

struct Placement
{
    Vec2 origin;                // O: corner 0 of the cube at the low corner of the box
    std::array<Vec2, 3> step{}; // SX, SY, SZ
    int minX = 0, minY = 0, minZ = 0;

    // Corner 0 of the cube of cell (x, y, z); corner k lies at this + C[k].
    Vec2 CellCorner(int x, int y, int z) const;
    Vec2 CellCorner(model::CellCode code) const;
};

// Places a box with low corner (minX, minY, minZ) and the given sizes in an
// image of width x height pixels.
Placement PlaceBox(const Projection &projection, const std::array<int, 3> &min,
                   const std::array<int, 3> &size, int width, int height);

// Places record R by its box.
Placement PlaceRecord(const Projection &projection, const model::TFigure &record, int width,
                      int height);

} // namespace view3d
