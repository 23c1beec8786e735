// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/stopped_search.h"

#include "model/task_file.h"

#include <utility>

namespace ui {

bool StoppedSearch::BelongsTo(const model::TTask &task, const model::EditState &edit,
                              int solutionLimit) const
{
    // The limit is compared first because it is cheap. The task is then serialized with the same
    // false flag KeepPausedSolve's caller used, so a change of selection alone still matches.
    return solutionLimit == limit && model::TaskBytes(task, edit, false) == taskBytes;
}

StoppedSearch KeepPausedSolve(const solver::TSolver &solver, std::uint32_t elapsedMs,
                              std::vector<std::uint8_t> taskBytes)
{
    StoppedSearch stopped;
    stopped.state = solver.PausedState();
    const auto cells = static_cast<std::size_t>(solver.CellCount());
    // Each solution is a pointer into the solver; CellCount() bytes are copied from it, so the
    // kept copies outlive the solver's later runs.
    stopped.solutions.reserve(static_cast<std::size_t>(solver.SolutionCount()));
    for (int i = 0; i < solver.SolutionCount(); ++i)
        stopped.solutions.emplace_back(solver.Solution(i), solver.Solution(i) + cells);
    stopped.elapsedMs = elapsedMs;
    stopped.taskBytes = std::move(taskBytes);
    // The limit is read from the solver itself, so BelongsTo matches only a later solve with the
    // same limit.
    stopped.limit = solver.SolutionLimit();
    return stopped;
}

} // namespace ui
