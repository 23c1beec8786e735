// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes for the renderer and window tests: a task built from pictures, painted
// into EditGrid as the main window would, and pixel checks on drawn pictures.
#pragma once

#include "model/edit_state.h"
#include "task_builder.h"
#include "ui/view3d/cell_drawing.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/projection.h"
#include "ui/view3d/scene.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace view3d_test {

using model::CellCode;
using view3d::Vec2;

// One record per figure of the 3 x 3 x 3 Soma solution below, in letter order
// V L T Z A B P; layers z = 0, 1, 2, rows y = 0, 1, 2.
inline std::vector<std::vector<CellCode>> SomaFigures()
{
    const char *layers[3][3] = {
        {"LBB", "LBP", "LPP"},
        {"ZZB", "TVV", "LAP"},
        {"TZZ", "TVA", "TAA"},
    };
    const char letters[] = "VLTZABP";
    std::vector<std::vector<CellCode>> figures(7);
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const char c = layers[z][y][x];
                for (int k = 0; k < 7; ++k)
                    if (letters[k] == c)
                        figures[k].push_back(model::MakeCellCode(x, y, z));
            }
    return figures;
}

// An editing state and a task of the given field and figures, each figure in
// its standard colour, painted into the state's EditGrid: with OnField the
// field and the figures together (unselected figures left out when
// ShowOnlySelected is set), else the single selected record.
struct TestScene
{
    model::TTask task;
    model::EditState edit;
    view3d::View3DSettings settings;
    bool solutionMode = false;

    void Build(std::initializer_list<const char *> fieldRows,
               std::initializer_list<std::vector<CellCode>> figures = {})
    {
        edit = model::EditState{};
        testing_support::BuildTask(task, fieldRows, figures);
    }
    // Selects exactly the given records.
    void Select(std::initializer_list<int> records)
    {
        for (int i = 0; i < task.count; ++i)
            task.records[i].selected = 0;
        for (int i : records)
            task.records[i].selected = 1;
        task.UpdateSelection();
    }
    void Paint() { task.PaintAllIntoGrid(edit); }

    view3d::Scene Scene() const
    {
        view3d::Scene s;
        s.task = &task;
        s.grid = edit.EditGrid.data();
        s.onField = edit.OnField;
        s.solutionMode = solutionMode;
        s.showOnlySelected = edit.ShowOnlySelected;
        s.settings = settings;
        return s;
    }
};

inline QRgb Rgb(std::uint32_t colorRef)
{
    return view3d::ColorFromRef(colorRef).rgb();
}

inline QRgb PixelAt(const QImage &image, Vec2 p)
{
    return image.pixel(p.x, p.y) | 0xFF000000u;
}

inline bool BlackNear(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) == 0)
                return true;
    return false;
}

// Points along a to b at the fractions from..to in steps of 0.05, rounded.
template <typename F>
bool AllAlong(Vec2 a, Vec2 b, double from, double to, F test)
{
    for (double t = from; t <= to + 1e-9; t += 0.05) {
        const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
        const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
        if (!test(x, y))
            return false;
    }
    return true;
}

// A black line runs from a to b (within a pixel of every point).
inline bool LineDrawn(const QImage &image, Vec2 a, Vec2 b)
{
    return AllAlong(a, b, 0.0, 1.0, [&](int x, int y) { return BlackNear(image, x, y); });
}

// No black pixel near a to b between the fractions from and to (the middle
// half unless given: the ends meet other edges).
inline bool LineAbsent(const QImage &image, Vec2 a, Vec2 b, double from = 0.25, double to = 0.75)
{
    return AllAlong(a, b, from, to, [&](int x, int y) { return !BlackNear(image, x, y); });
}

} // namespace view3d_test
