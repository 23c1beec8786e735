// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawing of one solution on a solution sheet, as plain shapes: the
// field's layers side by side (in several rows when they do not fit one), each
// field cell a square in the colour of the figure that covers it, and black
// lines between different figures and around the field, as in the layered
// editor. Coordinates are pixels from the drawing's top left corner.
#pragma once

#include <cstdint>
#include <vector>

namespace model {
class TTask;
}

namespace exports {

// How the layers of the field's box are arranged.
struct DrawingGrid
{
    int cell = 4;                        // pixels per cell side
    int gap = 4;                         // pixels between two layers
    int columns = 1;                     // layers per row
    int sizeX = 1, sizeY = 1, sizeZ = 1; // the field's box, in cells

    int Rows() const { return (sizeZ + columns - 1) / columns; }
    int LayerWidth() const { return sizeX * cell; }
    int LayerHeight() const { return sizeY * cell; }
    int Width() const { return columns * LayerWidth() + (columns - 1) * gap; }
    int Height() const { return Rows() * LayerHeight() + (Rows() - 1) * gap; }
    int LayerLeft(int z) const { return (z % columns) * (LayerWidth() + gap); }
    int LayerTop(int z) const { return (z / columns) * (LayerHeight() + gap); }
};

// The box of the field's cells: low corner and size per axis (0 without cells).
struct FieldBox
{
    int min[3] = {0, 0, 0};
    int size[3] = {0, 0, 0};
};
FieldBox MeasureField(const model::TTask &task);

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// A line from (x, y) of the given length, to the right or downward.
struct Segment
{
    int x = 0, y = 0, length = 0;
};

struct SolutionShapes
{
    // Indexed by record: the squares of the figure's cells, merged into runs
    // along x. Records that cover no cell have no runs.
    std::vector<std::vector<Rect>> runs;
    std::vector<Segment> horizontal; // lines between different owners
    std::vector<Segment> vertical;
};

// Turns solutions of one task into shapes, reusing its storage from one
// solution to the next.
class SolutionDrawer
{
  public:
    SolutionDrawer(const model::TTask &task, const DrawingGrid &grid);

    // `solution` holds per field cell index the covering record index + 1.
    const SolutionShapes &Draw(const std::uint8_t *solution);

  private:
    int At(int x, int y, int z) const; // owner, 0 outside the field and around the box
    void AddBorders(int z);

    const model::TTask &m_task;
    DrawingGrid m_grid;
    std::vector<std::uint8_t> m_owner; // the box with an empty margin of one cell in x and y
    std::vector<int> m_position;       // per field cell index its place in m_owner
    SolutionShapes m_shapes;
};

} // namespace exports
