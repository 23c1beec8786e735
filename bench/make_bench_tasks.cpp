// SPDX-License-Identifier: GPL-3.0-or-later
// make_bench_tasks: writes the large task files that the solver benchmarks use
// and that are too big or too slow for the sample library.
//
//   make_bench_tasks OUTPUT_DIR
//
// dominoes_30x17.f3d   254 dominoes filling a 30 x 17 field without two corner
//                      cells: a flood of solutions for the memory runs.
// dominoes_7x8.f3d     28 dominoes in a 7 x 8 rectangle, turns allowed: 646831
//                      solutions, each filling looked up under up to 2 symmetries.
// dominoes_8x8.f3d     32 dominoes in an 8 x 8 square, turns allowed: more than
//                      10^6 solutions, each filling looked up under up to 4 turns.
// dominoes_8x8_notched.f3d  31 dominoes in the 8 x 8 square without cells
//                      (0, 0) and (1, 2): no symmetry, every filling a new
//                      solution, more than 10^6 of them (bench/record_solutions.sh).
// big_figure_30x30x30.f3d  the whole 30 x 30 x 30 edit area as field, one figure
//                      of 26997 cells (the area without an L-tromino in a
//                      corner) and that L-tromino: 1 solution.
#include "app/examples/shape_task.h"
#include "app/examples/shapes.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using examples::Shape;

bool WriteTask(const std::string &path, const Shape &field, const std::vector<Shape> &figures,
               int rotation)
{
    const auto task = examples::TaskOfShapes(field, figures, rotation);
    const model::EditState edit; // the 7 x 7 x 7 area, figures apart
    model::FileError error;
    if (!model::WriteTaskFile(*task, edit, path, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", error.caption.c_str(), path.c_str(),
                     error.reason.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_tasks OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;

    const Shape corners = {{0, 0, 0}, {29, 16, 0}};
    ok = ok && WriteTask(dir + "/dominoes_30x17.f3d",
                         examples::Without(examples::Box(30, 17, 1), corners),
                         std::vector<Shape>(254, examples::Box(2, 1, 1)), 2);

    for (const int side : {7, 8}) {
        ok = ok && WriteTask(dir + "/dominoes_" + std::to_string(side) + "x8.f3d",
                             examples::Box(side, 8, 1),
                             std::vector<Shape>(side * 4, examples::Box(2, 1, 1)), 1);
    }

    const Shape notches = {{0, 0, 0}, {1, 2, 0}};
    ok = ok && WriteTask(dir + "/dominoes_8x8_notched.f3d",
                         examples::Without(examples::Box(8, 8, 1), notches),
                         std::vector<Shape>(31, examples::Box(2, 1, 1)), 1);

    const Shape tromino = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ok = ok && WriteTask(dir + "/big_figure_30x30x30.f3d", examples::Box(30, 30, 30),
                         {examples::Without(examples::Box(30, 30, 30), tromino), tromino}, 2);
    return ok ? 0 : 1;
}
