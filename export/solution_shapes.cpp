// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/solution_shapes.h"

#include "model/cell_code.h"
#include "model/task.h"

#include <algorithm>

namespace exports {
namespace {

// Appends a segment, joining it to the previous one when it continues it.
void AddSegment(std::vector<Segment> &segments, bool horizontal, int x, int y, int length)
{
    // Only the last segment is tried. AddBorders emits one row (or column) at a time in increasing
    // order, so neighbouring unit lines join: three 4-pixel lines at x 0, 4 and 8 become one of
    // length 12.
    if (!segments.empty()) {
        Segment &last = segments.back();
        if (horizontal && last.y == y && last.x + last.length == x) {
            last.length += length;
            return;
        }
        if (!horizontal && last.x == x && last.y + last.length == y) {
            last.length += length;
            return;
        }
    }
    segments.push_back({x, y, length});
}

} // namespace

FieldBox MeasureField(const model::TTask &task)
{
    FieldBox box;
    const model::TFigure &field = task.field();
    // A field without cells keeps the all-zero box.
    if (field.cellCount == 0)
        return box;
    // lo starts at kMaxArea, so every cell coordinate lowers it. hi starts at 0, which every
    // coordinate raises or equals.
    int lo[3] = {model::kMaxArea, model::kMaxArea, model::kMaxArea};
    int hi[3] = {0, 0, 0};
    for (const model::CellCode code : field) {
        const int c[3] = {model::CellX(code), model::CellY(code), model::CellZ(code)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        box.min[a] = lo[a];
        // The size counts both ends: x from 2 to 11 gives 10 cells.
        box.size[a] = hi[a] - lo[a] + 1;
    }
    return box;
}

SolutionDrawer::SolutionDrawer(const model::TTask &task, const DrawingGrid &grid)
    : m_task(task)
    , m_grid(grid)
{
    const FieldBox box = MeasureField(task);
    // One empty cell is added on each side in x and y, so At can read x = -1, x = sizeX, y = -1
    // and y = sizeY. z has no margin, and at least one layer is allocated.
    const int width = m_grid.sizeX + 2, height = m_grid.sizeY + 2;
    // Every entry starts as 0. Draw writes only field cells, so margin cells and box cells outside
    // the field stay 0 for every solution.
    m_owner.assign(static_cast<std::size_t>(width * height * std::max(1, m_grid.sizeZ)), 0);
    const model::TFigure &field = task.field();
    m_position.reserve(static_cast<std::size_t>(field.cellCount));
    for (const model::CellCode code : field) {
        const int x = model::CellX(code) - box.min[0];
        const int y = model::CellY(code) - box.min[1];
        const int z = model::CellZ(code) - box.min[2];
        // With sizeX 10 and sizeY 6 (width 12, height 8), cell (0, 0, 0) lands at (0 × 8 + 1) × 12
        // + 1 = 13.
        m_position.push_back((z * height + y + 1) * width + x + 1);
    }
    // There is one run list per record, so Draw can index runs by owner − 1.
    m_shapes.runs.resize(static_cast<std::size_t>(task.count));
}

int SolutionDrawer::At(int x, int y, int z) const
{
    const int width = m_grid.sizeX + 2, height = m_grid.sizeY + 2;
    // y = -1 reaches the layer's top margin row and y = sizeY its bottom one, since each layer
    // spans `height` rows.
    return m_owner[static_cast<std::size_t>((z * height + y + 1) * width + x + 1)];
}

const SolutionShapes &SolutionDrawer::Draw(const std::uint8_t *solution)
{
    // The solution must hold one byte per field cell, in the field's cell order used for
    // m_position.
    for (std::size_t j = 0; j < m_position.size(); ++j)
        m_owner[static_cast<std::size_t>(m_position[j])] = solution[j];
    // Clearing keeps each vector's capacity for the next solution.
    for (std::vector<Rect> &runs : m_shapes.runs)
        runs.clear();
    m_shapes.horizontal.clear();
    m_shapes.vertical.clear();

    const int c = m_grid.cell;
    for (int z = 0; z < m_grid.sizeZ; ++z) {
        const int left = m_grid.LayerLeft(z), top = m_grid.LayerTop(z);
        for (int y = 0; y < m_grid.sizeY; ++y) {
            int x = 0;
            // Each row is cut into runs of equal owner. Owners 1 1 2 0 give a rect 2c wide for
            // record 1, one c wide for record 2, and nothing for the empty cell.
            while (x < m_grid.sizeX) {
                const int v = At(x, y, z);
                int end = x + 1;
                while (end < m_grid.sizeX && At(end, y, z) == v)
                    ++end;
                // A value that names no record (a broken list) shows only its borders.
                if (v != 0 && v <= m_task.count)
                    m_shapes.runs[static_cast<std::size_t>(v - 1)].push_back(
                        {left + x * c, top + y * c, (end - x) * c, c});
                x = end;
            }
        }
        AddBorders(z);
    }
    return m_shapes;
}

void SolutionDrawer::AddBorders(int z)
{
    const int c = m_grid.cell;
    const int left = m_grid.LayerLeft(z), top = m_grid.LayerTop(z);
    // The line above row y runs between rows y - 1 and y; row -1 and row sizeY
    // lie in the empty margin.
    for (int y = 0; y <= m_grid.sizeY; ++y)
        for (int x = 0; x < m_grid.sizeX; ++x)
            if (At(x, y - 1, z) != At(x, y, z))
                AddSegment(m_shapes.horizontal, true, left + x * c, top + y * c, c);
    for (int x = 0; x <= m_grid.sizeX; ++x)
        for (int y = 0; y < m_grid.sizeY; ++y)
            if (At(x - 1, y, z) != At(x, y, z))
                AddSegment(m_shapes.vertical, false, left + x * c, top + y * c, c);
}

} // namespace exports
