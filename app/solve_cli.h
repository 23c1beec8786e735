// SPDX-License-Identifier: GPL-3.0-or-later
// The ways plenix3d-solve runs besides one plain solve: with checkpoints,
// and in parts as job files (split, one job, merge).
#pragma once

#include "app/command_line.h"
#include "model/task.h"
#include "progress_text/progress_text.h"
#include "search_files/search_file.h"
#include "solver/progress.h"
#include "solver/solver.h"

#include <memory>
#include <string>

namespace solve_cli {

inline constexpr cli::Program kSolve = {"plenix3d-solve", "plenix3d-solve", true, true, true};

// The task to solve, with the options applied, and what binds the files of
// its searches to it.
struct TLoadedTask
{
    std::unique_ptr<model::TTask> task;
    searchfiles::TBinding binding;
};

// A message on standard error naming the program.
void Complain(const std::string &message);
// With --progress, the progress on standard error about once a second.
void ShowProgress(solver::TSolver &solver, const cli::Options &options,
                  solver::TSolveProgress &timing);
// Reads a search file and checks that it fits the task and options; a
// message and false when it does not.
bool ReadFitting(const std::string &name, searchfiles::FileKind kind, const TLoadedTask &loaded,
                 searchfiles::TSearchFile &file);

// Each returns the exit status (solve_parts.cpp).
// A solve that writes checkpoints, and goes on from one with --resume.
int SolveWithCheckpoints(const cli::Options &options, const TLoadedTask &loaded, cli::Output &out);
int SplitIntoJobs(const cli::Options &options, const TLoadedTask &loaded);
int SolveJob(const cli::Options &options, const TLoadedTask &loaded);
int MergeJobs(const cli::Options &options, const TLoadedTask &loaded, cli::Output &out);

} // namespace solve_cli
