// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/draw_list.h"

#include <algorithm>

namespace view3d {
namespace {

long long SquaredLength(Vec2 v)
{
    // Computed in long long, since components up to kMaxAxisPixels squared exceed int.
    return static_cast<long long>(v.x) * v.x + static_cast<long long>(v.y) * v.y;
}

// One axis of the walk: relative positions first, first + step, ..., count of them.
struct AxisRun
{
    int first = 0;
    int step = 1;
    int count = 0;
};

} // namespace

// The axis with the shortest step is the outer loop, the other two follow in x, y, z order; ties
// go to x, then y. Steps of squared length 100, 25, 50 give {1, 0, 2}.
std::array<int, 3> LoopNesting(const Projection &projection)
{
    const long long lx = SquaredLength(projection.AxisStep[0]);
    const long long ly = SquaredLength(projection.AxisStep[1]);
    const long long lz = SquaredLength(projection.AxisStep[2]);
    if (lx <= ly && lx <= lz)
        return {0, 1, 2};
    if (ly <= lx && ly <= lz)
        return {1, 0, 2};
    return {2, 0, 1};
}

void BuildDrawList(const Projection &projection, const model::TFigure &R, const std::uint8_t *grid,
                   std::vector<model::CellCode> &list)
{
    list.clear();
    const int min[3] = {R.minX, R.minY, R.minZ};
    const int size[3] = {R.sizeX, R.sizeY, R.sizeZ};
    AxisRun run[3];
    int low[3];
    for (int a = 0; a < 3; ++a) {
        // The box is cut to 0..kMaxArea and high is never below low, so count is never negative:
        // min -2, size 5 gives low 0, count 3.
        low[a] = std::clamp(min[a], 0, model::kMaxArea);
        const int high = std::clamp(min[a] + size[a], low[a], model::kMaxArea);
        run[a].count = high - low[a];
        // The + face toward the viewer: the walk starts at the low side.
        if (projection.tables.facing[a]) {
            run[a].first = 0;
            run[a].step = 1;
        } else {
            // With the + face away, the walk starts at the high side and steps down.
            run[a].first = run[a].count - 1;
            run[a].step = -1;
        }
    }
    // A box empty along any axis leaves the list empty.
    if (run[0].count <= 0 || run[1].count <= 0 || run[2].count <= 0)
        return;
    list.reserve(static_cast<std::size_t>(run[0].count) * run[1].count * run[2].count);

    const std::array<int, 3> nest = LoopNesting(projection);
    const AxisRun &outer = run[nest[0]], &middle = run[nest[1]], &inner = run[nest[2]];
    int pos[3];
    for (int i = 0, a = outer.first; i < outer.count; ++i, a += outer.step) {
        pos[nest[0]] = a;
        for (int j = 0, b = middle.first; j < middle.count; ++j, b += middle.step) {
            pos[nest[1]] = b;
            for (int k = 0, c = inner.first; k < inner.count; ++k, c += inner.step) {
                pos[nest[2]] = c;
                // pos is relative to low, so low + pos stays inside the clamped box.
                const model::CellCode code =
                    model::MakeCellCode(low[0] + pos[0], low[1] + pos[1], low[2] + pos[2]);
                // A non-zero byte in the grid marks an occupied cell.
                if (grid[code] != 0)
                    list.push_back(code);
            }
        }
    }
}

} // namespace view3d
