// SPDX-License-Identifier: GPL-3.0-or-later
// plenix3d-solve: the solver on the command line, for scripts and benchmarks.
//
// Reads the task file, runs the feasibility check and solves. The last line of
// standard output is "N solutions, D dead ends, T s". The options, the labels of
// --print and the exit status are described by --help (app/command_line.cpp).
// A solve may also write checkpoints, go on from one, or run in parts as job
// files (solve_parts.cpp).
#include "app/solve_cli.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "support/process_setup.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

namespace {

using namespace solve_cli;

int Run(int argc, char **argv)
{
    cli::Options options;
    TLoadedTask loaded;
    loaded.task = std::make_unique<model::TTask>();
    model::TTask &task = *loaded.task;
    model::EditState edit;
    if (const std::optional<int> status = cli::PrepareTask(kSolve, argc, argv, options, task, edit))
        return *status;
    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    loaded.binding = cli::BindingOf(task, edit, solver);

    if (options.split > 0)
        return SplitIntoJobs(options, loaded);
    if (!options.job.empty())
        return SolveJob(options, loaded);
    cli::Output out;
    if (!options.merge.empty())
        return MergeJobs(options, loaded, out);
    if (!options.checkpoint.empty())
        return SolveWithCheckpoints(options, loaded, out);

    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    ShowProgress(solver, options, timing);
    const auto start = std::chrono::steady_clock::now();
    timing.Start();
    const solver::SolveEnd end = solver.Solve(task);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return cli::ReportResults(kSolve, options, task, solver, end, seconds, out);
}

} // namespace

int main(int argc, char **argv)
{
    support::IgnoreFileSizeSignal();
    support::UseUserLanguageForSystemErrors();
    // The solver ends a solve cleanly when memory runs out; this is the last
    // guard for the reading and writing around it.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: Not enough memory\n", kSolve.name);
        return cli::kOutOfMemory;
    }
}
