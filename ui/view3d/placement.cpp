// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/placement.h"

#include <algorithm>
#include <limits>

namespace view3d {
namespace {

// (extent - projected) div 2, rounding toward minus infinity, within int.
int HalfRemainder(long long extent, long long projected)
{
    const long long d = extent - projected;
    // Rounds toward minus infinity: d = 5 gives 2, d = -5 gives -3.
    const long long half = d >= 0 ? d / 2 : -((-d + 1) / 2);
    return static_cast<int>(std::clamp<long long>(half, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

Vec2 Placement::CellCorner(int x, int y, int z) const
{
    // The cell at the box's low corner lands on origin; each further cell adds whole steps.
    return origin + (x - minX) * step[0] + (y - minY) * step[1] + (z - minZ) * step[2];
}

Vec2 Placement::CellCorner(model::CellCode code) const
{
    return CellCorner(model::CellX(code), model::CellY(code), model::CellZ(code));
}

Placement PlaceBox(const Projection &projection, const std::array<int, 3> &min,
                   const std::array<int, 3> &size, int width, int height)
{
    Placement p;
    p.step = projection.AxisStep;
    p.minX = min[0];
    p.minY = min[1];
    p.minZ = min[2];
    // The box's projected extent, in long long so large sizes times steps do not overflow.
    long long px = 0, py = 0;
    for (int i = 0; i < 3; ++i) {
        px += static_cast<long long>(size[i]) * p.step[i].x;
        py += static_cast<long long>(size[i]) * p.step[i].y;
    }
    // Centres the extent: width 200 with px 60 gives origin x 70.
    p.origin = {HalfRemainder(width, px), HalfRemainder(height, py)};
    return p;
}

Placement PlaceRecord(const Projection &projection, const model::TFigure &record, int width,
                      int height)
{
    return PlaceBox(projection, {record.minX, record.minY, record.minZ},
                    {record.sizeX, record.sizeY, record.sizeZ}, width, height);
}

} // namespace view3d
