// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawing of a solution: every field cell is painted once, in the
// colour run of its own figure, and a line lies on exactly those cell edges
// that separate different owners (an empty cell counting as an owner), as the
// layered editor draws them.
#include "export/solution_shapes.h"
#include "model/task.h"
#include "solution_pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using testing_support::SolutionPictures;

namespace {

// A unit edge of the cell grid: its start pixel and direction.
using Edge = std::tuple<int, int, bool>; // x, y, horizontal

std::set<Edge> UnitEdges(const exports::SolutionShapes &shapes, int cell)
{
    std::set<Edge> edges;
    for (const exports::Segment &s : shapes.horizontal)
        for (int d = 0; d < s.length; d += cell)
            EXPECT_TRUE(edges.insert({s.x + d, s.y, true}).second) << "edge drawn twice";
    for (const exports::Segment &s : shapes.vertical)
        for (int d = 0; d < s.length; d += cell)
            EXPECT_TRUE(edges.insert({s.x, s.y + d, false}).second) << "edge drawn twice";
    return edges;
}

struct Case
{
    const char *name;
    std::vector<const char *> rows;
    int columns; // layers per row of the drawing
};

} // namespace

TEST(SolutionShapes, CellsAndLinesFollowTheOwners)
{
    const Case cases[] = {
        {"row of two figures", {"1122"}, 1},
        {"field with a hole", {"112", "1.2", "332"}, 1},
        {"two layers side by side", {"12", "12", "", "33", "44"}, 2},
        {"three layers in two rows", {"11", "", "21", "", "22"}, 2},
        {"a figure in two layers", {"1.", "", "11"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SolutionPictures pictures({c.rows});
        const exports::FieldBox box = exports::MeasureField(pictures.task);
        exports::DrawingGrid grid;
        grid.cell = 5;
        grid.gap = 3;
        grid.columns = c.columns;
        grid.sizeX = box.size[0];
        grid.sizeY = box.size[1];
        grid.sizeZ = box.size[2];

        // The owners by cell as the picture gives them (0 outside the field).
        std::map<std::tuple<int, int, int>, int> owner;
        const model::TFigure &field = pictures.task.field();
        for (int j = 0; j < field.cellCount; ++j) {
            const model::CellCode code = field.cells[static_cast<std::size_t>(j)];
            owner[{model::CellX(code), model::CellY(code), model::CellZ(code)}] =
                pictures.solutions[0][static_cast<std::size_t>(j)];
        }
        const auto at = [&](int x, int y, int z) {
            const auto it = owner.find({x, y, z});
            return it == owner.end() ? 0 : it->second;
        };

        exports::SolutionDrawer drawer(pictures.task, grid);
        const exports::SolutionShapes &shapes = drawer.Draw(pictures.solutions[0].data());

        // Every run lies on whole cells of its own figure, and every cell is
        // covered exactly once.
        std::map<std::tuple<int, int, int>, int> painted;
        for (std::size_t record = 0; record < shapes.runs.size(); ++record) {
            for (const exports::Rect &r : shapes.runs[record]) {
                ASSERT_EQ(r.h, grid.cell);
                ASSERT_EQ(r.w % grid.cell, 0);
                for (int z = 0; z < grid.sizeZ; ++z) {
                    const int dx = r.x - grid.LayerLeft(z), dy = r.y - grid.LayerTop(z);
                    if (dx < 0 || dy < 0 || dx >= grid.LayerWidth() || dy >= grid.LayerHeight())
                        continue;
                    for (int x = dx / grid.cell; x < (dx + r.w) / grid.cell; ++x) {
                        const auto cell = std::make_tuple(x, dy / grid.cell, z);
                        EXPECT_EQ(at(x, dy / grid.cell, z), static_cast<int>(record) + 1);
                        EXPECT_EQ(++painted[cell], 1);
                    }
                }
            }
        }
        EXPECT_EQ(painted.size(), owner.size());

        std::set<Edge> expected;
        for (int z = 0; z < grid.sizeZ; ++z) {
            const int left = grid.LayerLeft(z), top = grid.LayerTop(z);
            for (int y = 0; y <= grid.sizeY; ++y)
                for (int x = 0; x < grid.sizeX; ++x)
                    if (at(x, y - 1, z) != at(x, y, z))
                        expected.insert({left + x * grid.cell, top + y * grid.cell, true});
            for (int x = 0; x <= grid.sizeX; ++x)
                for (int y = 0; y < grid.sizeY; ++y)
                    if (at(x - 1, y, z) != at(x, y, z))
                        expected.insert({left + x * grid.cell, top + y * grid.cell, false});
        }
        EXPECT_EQ(UnitEdges(shapes, grid.cell), expected);
    }
}

TEST(SolutionShapes, TheDrawerForgetsThePreviousSolution)
{
    SolutionPictures pictures({{"1122"}, {"1222"}});
    const exports::FieldBox box = exports::MeasureField(pictures.task);
    exports::DrawingGrid grid;
    grid.cell = 4;
    grid.sizeX = box.size[0];
    exports::SolutionDrawer drawer(pictures.task, grid);
    drawer.Draw(pictures.solutions[0].data());
    const exports::SolutionShapes &second = drawer.Draw(pictures.solutions[1].data());
    ASSERT_EQ(second.runs[1].size(), 1u);
    EXPECT_EQ(second.runs[1][0].w, 4);  // one cell of figure 1
    EXPECT_EQ(second.runs[2][0].w, 12); // three of figure 2
    // Outline (top, bottom, two ends) and one line between the figures.
    EXPECT_EQ(second.horizontal.size(), 2u);
    EXPECT_EQ(second.vertical.size(), 3u);
}
