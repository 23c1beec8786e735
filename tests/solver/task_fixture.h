// SPDX-License-Identifier: GPL-3.0-or-later
// Small tasks for the solver tests, drawn as rows of '#' (cell) and '.' (gap).
#pragma once

#include "model/cell_code.h"
#include "model/colors.h"
#include "model/task.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace solver_test {

// A cell position. The ordering sorts by z, then y, then x, so a sorted shape lists layer by
// layer, row by row, left to right: {2,0,0} comes before {0,1,0} because its y is smaller.
struct Cell3
{
    int x, y, z;
    bool operator<(const Cell3 &o) const
    {
        return z != o.z ? z < o.z : y != o.y ? y < o.y : x < o.x;
    }
    bool operator==(const Cell3 &o) const { return x == o.x && y == o.y && z == o.z; }
};
using Shape = std::vector<Cell3>;

// One layer: row y = 0 first, x from the left.
inline Shape Rows(const std::vector<std::string> &rows, int z = 0)
{
    Shape s;
    // Any character other than '#' is a gap, and rows may differ in length; y is the row's index,
    // so the first string is row y = 0.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                s.push_back({static_cast<int>(x), static_cast<int>(y), z});
    return s;
}

// Several layers, z = 0 first.
inline Shape Layers(const std::vector<std::vector<std::string>> &layers)
{
    Shape s;
    for (std::size_t z = 0; z < layers.size(); ++z) {
        // Each layer takes its index as z, and the layers are appended in order without sorting.
        const Shape layer = Rows(layers[z], static_cast<int>(z));
        s.insert(s.end(), layer.begin(), layer.end());
    }
    return s;
}

// Every cell of an sx by sy by sz box, x fastest: Box(2, 1, 3) gives 6 cells, the last being {1,
// 0, 2}.
inline Shape Box(int sx, int sy, int sz)
{
    Shape s;
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                s.push_back({x, y, z});
    return s;
}

inline void SetShape(model::TFigure &r, Shape shape)
{
    // The shape is taken by value, so sorting leaves the caller's copy as drawn; the codes reach
    // SetCells in z, y, x order whatever order the drawing had. Duplicates are kept.
    std::sort(shape.begin(), shape.end());
    std::vector<model::CellCode> codes;
    for (const Cell3 &c : shape)
        codes.push_back(model::MakeCellCode(c.x, c.y, c.z));
    r.SetCells(codes.data(), static_cast<int>(codes.size()));
}

// Record 0 is the field, then the figures in order.
inline std::unique_ptr<model::TTask> MakeTask(const Shape &field, const std::vector<Shape> &figures,
                                              int rotation)
{
    auto task = std::make_unique<model::TTask>();
    // Reset comes before count and the records are filled; figure i of the list becomes record i +
    // 1, initialised with that number and given the standard color of that number.
    task->Reset();
    task->count = static_cast<int>(figures.size()) + 1;
    SetShape(task->records[0], field);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        model::TFigure &r = task->records[i + 1];
        r.Init(static_cast<int>(i) + 1, false);
        r.color = model::StandardColor(static_cast<int>(i) + 1);
        SetShape(r, figures[i]);
    }
    task->rotation = rotation;
    // Both run only after every record and the rotation are set.
    task->UpdateSelection();
    task->RecountSummary();
    return task;
}

inline std::unique_ptr<model::TTask>
TaskFromRows(const std::vector<std::string> &field,
             const std::vector<std::vector<std::string>> &figures, int rotation)
{
    std::vector<Shape> shapes;
    for (const auto &f : figures)
        shapes.push_back(Rows(f));
    return MakeTask(Rows(field), shapes, rotation);
}

// The twelve pentominoes F I L N P T U V W X Y Z.
inline std::vector<Shape> Pentominoes()
{
    return {Rows({".##", "##.", ".#."}), Rows({"#####"}),
            Rows({"####", "#..."}),      Rows({"##..", ".###"}),
            Rows({"##", "##", "#."}),    Rows({"###", ".#.", ".#."}),
            Rows({"#.#", "###"}),        Rows({"#..", "#..", "###"}),
            Rows({"#..", "##.", ".##"}), Rows({".#.", "###", ".#."}),
            Rows({"####", ".#.."}),      Rows({"##.", ".#.", ".##"})};
}

} // namespace solver_test
