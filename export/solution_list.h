// The stored solutions of one solve as the exports read them: the task they
// fill, how many there are, each one by number, how the solve ended and the
// name under which the task is shown.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <string>

namespace model {
class TTask;
}

namespace exports {

struct SolutionList
{
    const model::TTask *task = nullptr;
    int count = 0;
    // Solution i (0-based): per field cell index the record index of the
    // covering figure plus 1.
    std::function<const std::uint8_t *(int)> solution;
    solver::SolveEnd end = solver::SolveEnd::Finished;
    std::string name; // the task's name: its file name without folder and extension
};

// The solutions the solver keeps from its last solve of `task`.
SolutionList ListOf(const solver::TSolver &solver, const model::TTask &task, std::string name);

} // namespace exports
