// make_bench_tasks: writes the large task files that the solver benchmarks use
// and that are too big or too slow for the sample library.
//
//   make_bench_tasks OUTPUT_DIR
//
// dominoes_30x17.f3d   254 dominoes filling a 30 x 17 field without two corner
//                      cells: a flood of solutions for the memory runs.
// big_figure_30x30x30.f3d  the whole 30 x 30 x 30 edit area as field, one figure
//                      of 26997 cells (the area without an L-tromino in a
//                      corner) and that L-tromino: 1 solution.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/examples/shape_task.h"
#include "app/examples/shapes.h"
#include "model/task.h"
#include "model/task_file.h"

namespace {

using examples::Shape;

bool WriteTask(const std::string &path, const Shape &field, const std::vector<Shape> &figures,
               int rotation)
{
    const auto task = examples::TaskOfShapes(field, figures, rotation);
    if (!model::Write(*task, path, false))
        return false;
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

    const Shape tromino = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ok = ok && WriteTask(dir + "/big_figure_30x30x30.f3d", examples::Box(30, 30, 30),
                         {examples::Without(examples::Box(30, 30, 30), tromino), tromino}, 2);
    return ok ? 0 : 1;
}
