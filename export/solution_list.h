// SPDX-License-Identifier: GPL-3.0-or-later
// The stored solutions of one solve as the exports read them: the task they
// fill, how many there are, each one by number, how the solve ended and the
// name under which the task is shown. A list either reads the solver and the
// task in place (ListOf) or a copy of both that a writer on another thread can
// read while the window goes on changing them (SolutionsCopy).
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // Asked before solution i (0-based) is written, and once more with `count`
    // when all are; false stops the writer, which then fails and leaves no
    // file. Empty: the writer goes on.
    std::function<bool(int written)> proceed;

    bool Proceed(int written) const { return !proceed || proceed(written); }
};

// The solutions the solver keeps from its last solve of `task`.
SolutionList ListOf(const solver::TSolver &solver, const model::TTask &task, std::string name);

// The task and the solutions of a list, copied: the solutions as one block of
// count x cells bytes. Nothing of the original is read after construction.
class SolutionsCopy
{
  public:
    explicit SolutionsCopy(const SolutionList &list);
    ~SolutionsCopy();
    SolutionsCopy(const SolutionsCopy &) = delete;
    SolutionsCopy &operator=(const SolutionsCopy &) = delete;

    // A list that reads this copy; the copy must outlive it.
    SolutionList List() const;

  private:
    std::unique_ptr<model::TTask> m_task;
    std::vector<std::uint8_t> m_cells; // solution i at i * m_cellCount
    std::size_t m_cellCount = 0;
    int m_count = 0;
    solver::SolveEnd m_end = solver::SolveEnd::Finished;
    std::string m_name;
};

} // namespace exports
