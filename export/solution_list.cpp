// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/solution_list.h"

#include "model/task.h"

#include <algorithm>

namespace exports {

SolutionList ListOf(const solver::TSolver &solver, const model::TTask &task, std::string name)
{
    SolutionList list;
    list.task = &task;
    list.count = solver.SolutionCount();
    // The lambda holds the solver by reference: the solver must outlive the list, and the list
    // reads whatever the solver holds at the time of each call.
    list.solution = [&solver](int i) { return solver.Solution(i); };
    list.end = solver.LastEnd();
    list.name = std::move(name);
    return list;
}

SolutionsCopy::SolutionsCopy(const SolutionList &list)
    : m_task(std::make_unique<model::TTask>())
    , m_cellCount(static_cast<std::size_t>(list.task->field().cellCount))
    , m_count(list.count)
    , m_end(list.end)
    , m_name(list.name)
{
    const model::TTask &from = *list.task;
    model::TTask &to = *m_task;
    // Only these members and the first `count` records are copied into the new task. These are
    // what the copy's list offers to the exports.
    to.count = from.count;
    to.rotation = from.rotation;
    to.figureCells = from.figureCells;
    to.offOrigin = from.offOrigin;
    for (int i = 0; i < from.count; ++i)
        to.records[static_cast<std::size_t>(i)].CopyFrom(from.records[static_cast<std::size_t>(i)]);
    // One block of cells × count bytes, for example 60 cells × 2339 solutions = 140340 bytes.
    // Solution i starts at i × 60.
    m_cells.resize(m_cellCount * static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        std::copy_n(list.solution(i), m_cellCount,
                    m_cells.begin() +
                        static_cast<std::ptrdiff_t>(m_cellCount * static_cast<std::size_t>(i)));
}

// The destructor is defined here, where TTask is complete, because the unique_ptr member needs the
// full type to delete it. The header only declares TTask.
SolutionsCopy::~SolutionsCopy() = default;

SolutionList SolutionsCopy::List() const
{
    SolutionList list;
    list.task = m_task.get();
    list.count = m_count;
    // The lambda captures this, so the returned list reads this object's block and is valid only
    // while the copy lives.
    list.solution = [this](int i) {
        return m_cells.data() + m_cellCount * static_cast<std::size_t>(i);
    };
    list.end = m_end;
    list.name = m_name;
    return list;
}

} // namespace exports
