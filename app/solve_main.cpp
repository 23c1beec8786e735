// plenix3d-solve: the solver on the command line, for scripts and benchmarks.
//
// Reads the task file, runs the feasibility check and solves. The last line of
// standard output is "N solutions, D dead ends, T s". The options, the labels of
// --print and the exit status are described by --help (solve_cli.cpp).
#include "model/task.h"
#include "search_files/search_file.h"
#include "solve_cli.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "stop_signals.h"
#include "support/message_box.h"
#include "support/process_setup.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr cli::Program kProgram = {"plenix3d-solve", "plenix3d-solve", true, true};

int Run(int argc, char **argv)
{
    cli::Options options;
    auto task = std::make_unique<model::TTask>();
    if (const std::optional<int> status = cli::PrepareTask(kProgram, argc, argv, options, *task))
        return *status;

    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    const searchfiles::TBinding binding = cli::BindingOf(*task, solver);
    searchfiles::TSearchFile base; // the checkpoint of --resume
    if (!options.resume.empty()) {
        if (const std::optional<int> status = cli::ReadResume(kProgram, options, binding, base))
            return *status;
    }
    // With --checkpoint the search pauses to write one whenever the interval
    // has passed, and at SIGINT or SIGTERM, and goes on from it.
    const bool checkpoints = !options.checkpoint.empty();
    const auto every = std::chrono::seconds(options.checkpointEvery >= 0 ? options.checkpointEvery
                                                                         : cli::kCheckpointEvery);
    if (checkpoints) {
        cli::BlockStopSignals();
        solver.SetPausable(true);
    }
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    const auto start = std::chrono::steady_clock::now();
    auto lastCheckpoint = start;
    solver.SetProgressCallback([&]() {
        if (checkpoints &&
            (std::chrono::steady_clock::now() - lastCheckpoint >= every || cli::PendingStop()))
            solver.RequestPause();
        solver::ProgressLabels labels;
        if (options.progress &&
            timing.Step(solver, &labels) == solver::TSolveProgress::Due::Display)
            std::fprintf(stderr, "%s s, %s s left, %s dead ends, %s solutions\n",
                         labels.timePast.c_str(),
                         labels.timeRest.empty() ? "?" : labels.timeRest.c_str(),
                         labels.dead.c_str(), labels.solNum.c_str());
    });
    // Seconds searched over all runs.
    const auto seconds = [&]() {
        return base.seconds +
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    timing.Start();
    solver::SolveEnd end = options.resume.empty()
                               ? solver.Solve(*task)
                               : solver.Resume(*task, base.state, base.solutions);
    bool written = true;
    while (solver.Paused()) {
        searchfiles::TSearchFile file;
        file.kind = searchfiles::FileKind::Checkpoint;
        file.binding = binding;
        file.end = solver::SolveEnd::Stopped;
        file.seconds = seconds();
        file.state = solver.PausedState();
        file.solutions = cli::KeptSolutions(solver);
        written = cli::WriteCheckpoint(kProgram, options, file) && written;
        lastCheckpoint = std::chrono::steady_clock::now();
        if (const int signal = cli::PendingStop()) {
            std::fprintf(stderr, "%s: stopped; %s holds the search to go on with by --resume\n",
                         kProgram.name, options.checkpoint.c_str());
            cli::EndBySignal(signal);
        }
        end = solver.Resume(*task, file.state, file.solutions);
    }
    if (checkpoints && end != solver::SolveEnd::OutOfMemory)
        written = cli::WriteCheckpoint(kProgram, options,
                                       cli::FinalCheckpoint(solver, binding, end, seconds())) &&
                  written;
    cli::Output out;
    const int status = cli::ReportResults(kProgram, options, *task, solver, end, seconds(), out);
    return !written && status != cli::kOutOfMemory ? cli::kFailed : status;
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
