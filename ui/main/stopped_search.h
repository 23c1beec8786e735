// SPDX-License-Identifier: GPL-3.0-or-later
// A solve that the window stopped so that it can go on later: where its search
// stands, the solutions it kept, the time it took and the task it belongs to.
// A stopped solve goes on only with its very task: any change of the task's
// bytes (selection aside) makes it useless.
#pragma once

#include "model/edit_state.h"
#include "model/task.h"
#include "solver/solver.h"

#include <cstdint>
#include <vector>

namespace ui {

struct StoppedSearch
{
    solver::TSearchState state;
    std::vector<std::vector<std::uint8_t>> solutions; // each as TSolver::Solution gives it
    std::uint32_t elapsedMs = 0;                      // time searched, over all runs
    std::vector<std::uint8_t> taskBytes; // model::TaskBytes(task, edit, false) when solved
    int limit = solver::kMaxSolutions;   // the solver's solution limit

    // Going on with it for this task and limit gives the results of one solve.
    bool BelongsTo(const model::TTask &task, const model::EditState &edit, int solutionLimit) const;
};

// What the solver left after a solve that paused (Paused()), for the task
// whose bytes are given.
StoppedSearch KeepPausedSolve(const solver::TSolver &solver, std::uint32_t elapsedMs,
                              std::vector<std::uint8_t> taskBytes);

} // namespace ui
