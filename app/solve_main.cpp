// plenix3d-solve: the solver on the command line, for scripts and benchmarks.
//
//   plenix3d-solve [--limit N] [--print] [--progress] [--rotation M] FILE.f3d
//
// (--stats adds the node count and both dead-end counters on standard error.)
// Reads the task file, runs the feasibility check and solves. The last line of
// standard output is "N solutions, D dead ends, T s". Exit status: 0 solved,
// 1 the check failed (its message on standard error), 2 the file could not be
// read or the command line is wrong, 3 memory ran out (the solutions found so
// far are still reported).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/task.h"
#include "model/task_file.h"
#include "solver/check_task.h"
#include "solver/progress.h"
#include "solver/solution_text.h"
#include "solver/solver.h"
#include "support/file_io.h"

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: plenix3d-solve [--limit N] [--print] [--progress] "
                         "[--rotation M] FILE.f3d\n");
}

bool ParseInt(const char *text, long lo, long hi, int *value)
{
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < lo || v > hi)
        return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int limit = solver::kMaxSolutions;
    int rotation = -1;
    bool print = false, progress = false, stats = false;
    const char *file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--print")) {
            print = true;
        } else if (!std::strcmp(a, "--progress")) {
            progress = true;
        } else if (!std::strcmp(a, "--stats")) {
            stats = true;
        } else if (!std::strcmp(a, "--limit") && i + 1 < argc) {
            if (!ParseInt(argv[++i], 1, 100000000, &limit)) {
                Usage();
                return 2;
            }
        } else if (!std::strcmp(a, "--rotation") && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, 2, &rotation)) {
                Usage();
                return 2;
            }
        } else if (a[0] == '-' && a[1] != '\0') {
            Usage();
            return 2;
        } else if (!file) {
            file = a;
        } else {
            Usage();
            return 2;
        }
    }
    if (!file) {
        Usage();
        return 2;
    }

    // The reader reports its own errors (message and file name) on standard error.
    auto task = std::make_unique<model::TTask>();
    if (!support::FileExists(file)) {
        support::FileMessage(support::kCannotReadFile, file);
        return 2;
    }
    if (!model::Read(*task, file, false))
        return 2;
    if (rotation >= 0)
        task->rotation = rotation;
    task->RecountSummary();

    std::string message;
    if (!solver::CheckTask(*task, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }

    solver::TSolver solver;
    solver.SetSolutionLimit(limit);
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    if (progress) {
        solver.SetProgressCallback([&]() {
            solver::ProgressLabels labels;
            if (timing.Step(solver, &labels) == solver::TSolveProgress::Due::Display)
                std::fprintf(stderr, "%s s, %s s left, %s dead ends, %s solutions\n",
                             labels.timePast.c_str(),
                             labels.timeRest.empty() ? "?" : labels.timeRest.c_str(),
                             labels.dead.c_str(), labels.solNum.c_str());
        });
    }

    const auto start = std::chrono::steady_clock::now();
    timing.Start();
    const solver::SolveEnd end = solver.Solve(*task);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (print) {
        for (int i = 0; i < solver.SolutionCount(); ++i) {
            std::printf("Solution %d\n%s\n", i + 1,
                        solver::SolutionText(*task, solver.Solution(i)).c_str());
        }
    }
    if (stats)
        std::fprintf(stderr, "%llu nodes, %llu type dead ends, %llu cell dead ends\n",
                     static_cast<unsigned long long>(solver.NodeCount()),
                     static_cast<unsigned long long>(solver.TypeDeadEnds()),
                     static_cast<unsigned long long>(solver.CellDeadEnds()));
    std::printf("%d solutions, %llu dead ends, %.3f s\n", solver.SolutionCount(),
                static_cast<unsigned long long>(solver.DeadEnds()), seconds);
    return end == solver::SolveEnd::OutOfMemory ? 3 : 0;
}
