// plenix3d-solve: the solver on the command line, for scripts and benchmarks.
//
// Reads the task file, runs the feasibility check and solves. The last line of
// standard output is "N solutions, D dead ends, T s". The options, the labels of
// --print and the exit status are described by --help (solve_cli.cpp).
#include "solve_cli.h"

#include "model/task.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "support/message_box.h"
#include "support/process_setup.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr cli::Program kProgram = {"plenix3d-solve", "plenix3d-solve", true, false};

int Run(int argc, char **argv)
{
    cli::Options options;
    auto task = std::make_unique<model::TTask>();
    if (const std::optional<int> status = cli::PrepareTask(kProgram, argc, argv, options, *task))
        return *status;

    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    if (options.progress) {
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
    cli::Output out;
    return cli::ReportResults(kProgram, options, *task, solver, end, seconds, out);
}

} // namespace

int main(int argc, char **argv)
{
    support::IgnoreFileSizeSignal();
    support::UseUserLanguageForSystemErrors();
    support::SetStderrProgramName(kProgram.name);
    // The solver ends a solve cleanly when memory runs out; this is the last
    // guard for the reading and writing around it.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: Not enough memory\n", kProgram.name);
        return cli::kOutOfMemory;
    }
}
