// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_files/merge.h"

#include "model/task.h"

#include <new>

namespace searchfiles {

TMerger::TMerger(solver::TSolver &solver, const model::TTask &task,
                 std::vector<solver::TSearchState::TPart> jobs, const TSearchFile *base)
    : m_solver(solver)
    , m_task(task)
    , m_jobs(std::move(jobs))
{
    if (base) {
        m_sum = base->state;
        m_sum.parts.clear();
    }
    if (solver.CountOnly())
        return;
    // The kept solutions live in the solver, which tells new ones from
    // those kept already.
    m_prepared = solver.Prepare(task);
    m_failed = !m_prepared;
    if (base && m_prepared) {
        for (const std::vector<std::uint8_t> &solution : base->solutions)
            m_solver.KeepFound(solution.data());
        m_decided = m_solver.SolutionCount() >= m_solver.SolutionLimit();
        m_keptBefore = m_solver.SolutionCount();
    }
}

std::uint32_t TMerger::Next() const
{
    return m_next;
}

bool TMerger::Decided() const
{
    return m_decided || m_failed || m_next >= m_jobs.size();
}

bool TMerger::Add(const TSearchFile &result)
{
    if (Decided() || result.job != m_next)
        return false;
    if (!m_solver.CountOnly()) {
        const int before = m_solver.SolutionCount();
        for (const std::vector<std::uint8_t> &solution : result.solutions) {
            m_solver.KeepFound(solution.data());
            if (m_solver.SolutionCount() >= m_solver.SolutionLimit())
                break;
        }
        // The limit falls in this job, or the job stopped at a limit of its
        // own with fillings left: the counters of one search stop inside it.
        if (m_solver.SolutionCount() >= m_solver.SolutionLimit() ||
            result.end == solver::SolveEnd::LimitReached) {
            m_decided = true;
            m_keptBefore = before;
            return false;
        }
        m_keptBefore = m_solver.SolutionCount();
    }
    m_sum.nodes += result.state.nodes;
    m_sum.typeDeadEnds += result.state.typeDeadEnds;
    m_sum.cellDeadEnds += result.state.cellDeadEnds;
    m_sum.counted += result.state.counted;
    m_sum.fraction += m_jobs[m_next].endFraction - m_jobs[m_next].startFraction;
    ++m_next;
    return !Decided();
}

solver::TSearchState TMerger::State() const
{
    solver::TSearchState state = m_sum;
    state.parts.assign(m_jobs.begin() + m_next, m_jobs.end());
    return state;
}

std::vector<std::vector<std::uint8_t>> TMerger::Kept() const
{
    std::vector<std::vector<std::uint8_t>> kept;
    const auto cells = static_cast<std::size_t>(m_solver.CellCount());
    for (int i = 0; i < m_keptBefore && m_prepared; ++i)
        kept.emplace_back(m_solver.Solution(i), m_solver.Solution(i) + cells);
    return kept;
}

TSearchFile TMerger::Checkpoint(const TBinding &binding, double seconds) const
{
    TSearchFile file;
    file.kind = FileKind::Checkpoint;
    file.binding = binding;
    file.seconds = seconds;
    file.state = State();
    file.solutions = Kept();
    return file;
}

solver::SolveEnd TMerger::Finish()
{
    if (m_failed)
        return solver::SolveEnd::OutOfMemory;
    try {
        // The parts left (from the job that reached the limit, if one did)
        // are searched here; with none left this only sets the results.
        const solver::TSearchState state = State();
        const std::vector<std::vector<std::uint8_t>> kept = Kept();
        return m_solver.Resume(m_task, state, kept);
    } catch (const std::bad_alloc &) {
        return solver::SolveEnd::OutOfMemory;
    }
}

} // namespace searchfiles
