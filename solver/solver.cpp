#include "solver.h"

#include <algorithm>

#include "model/task.h"
#include "solver/check_task.h"
#include "solver/progress.h"

namespace solver {

TSolver::TSolver()
{
    SetMemoryLimit(kDefaultMemoryLimit);
}

TSolver::~TSolver() = default;

void TSolver::SetMemoryLimit(std::size_t bytes)
{
    m_work.SetLimit(bytes);
    m_solutionPool.SetLimit(bytes);
}

void TSolver::Fail()
{
    m_outOfMemory = true;
    RequestStop();
}

std::uint32_t TSolver::BranchTotal(int level) const
{
    return m_branchTotal && level >= 0 && level < m_figures ? m_branchTotal[level] : 0;
}

std::uint32_t TSolver::BranchCurrent(int level) const
{
    return m_branchCurrent && level >= 0 && level < m_figures ? m_branchCurrent[level] : 0;
}

double TSolver::Progress() const
{
    if (!m_branchTotal || m_progressLevel >= m_figures)
        return 0.0;
    return ProgressFraction(m_branchTotal, m_branchCurrent, m_progressLevel);
}

bool TSolver::Prepare(const model::TTask &task)
{
    // Counters, stop flag and the previous solve's data.
    m_nodeCounter = 0;
    m_nodeTotal = 0;
    m_typeDeadEnds = m_cellDeadEnds = 0;
    m_progressLevel = 0;
    m_stop.store(false, std::memory_order_relaxed);
    m_outOfMemory = false;
    m_prepared = false;
    m_solutions.clear();
    ReleaseWork();
    m_solutionPool.ReleaseAll();
    m_ncells = 0;
    m_lastEnd = SolveEnd::BadTask;

    if (!CheckTask(task, nullptr) || !ReadField(task))
        return false;
    m_task = &task;
    m_figures = task.count - 1;
    m_mode = task.rotation;

    m_solutionSet.Recreate(m_ncells, 0);
    const auto n = static_cast<std::size_t>(m_figures);
    const auto cells = static_cast<std::size_t>(m_ncells);
    m_branchTotal = m_work.AllocArrayZero<std::uint32_t>(n);
    m_branchCurrent = m_work.AllocArrayZero<std::uint32_t>(n);
    m_board = m_work.AllocArrayZero<std::uint8_t>(cells);
    m_form = m_work.AllocArray<std::uint8_t>(cells);
    m_identityForm = m_work.AllocArray<std::uint8_t>(cells);
    if (!m_branchTotal || !m_branchCurrent || !m_board || !m_form || !m_identityForm) {
        Fail();
    } else if (BuildLevel0(task) && BuildSearch()) {
        m_orientSet.Clear();
        m_prepared = true;
        return true;
    }
    m_lastEnd = m_outOfMemory ? SolveEnd::OutOfMemory : SolveEnd::BadTask;
    ReleaseWork();
    return false;
}

SolveEnd TSolver::SearchPrepared()
{
    if (!m_prepared)
        return m_lastEnd;
    m_prepared = false;
    Search(0);
    if (m_outOfMemory)
        m_lastEnd = SolveEnd::OutOfMemory;
    else if (SolutionCount() >= m_limit)
        m_lastEnd = SolveEnd::LimitReached;
    else if (StopRequested())
        m_lastEnd = SolveEnd::Stopped;
    else
        m_lastEnd = SolveEnd::Finished;
    ReleaseWork();
    return m_lastEnd;
}

SolveEnd TSolver::Solve(const model::TTask &task)
{
    if (!Prepare(task))
        return m_lastEnd;
    return SearchPrepared();
}

void TSolver::ReleaseWork()
{
    m_work.ReleaseAll();
    m_solutionSet.Clear();
    m_orientSet.Clear();
    m_task = nullptr;
    std::fill(std::begin(m_orient), std::end(m_orient), nullptr);
    m_orientCount = 0;
    std::fill(std::begin(m_source), std::end(m_source), nullptr);
    std::fill(std::begin(m_image), std::end(m_image), nullptr);
    m_symmetryCount = 0;
    m_types = nullptr;
    m_typeCount = 0;
    m_rowCount = m_words = m_freeWords = 0;
    m_rowStride = 1;
    m_rowType = m_typeFirst = m_colFirst = m_colRows = nullptr;
    m_rowCells = nullptr;
    m_cellMask = m_scratch = m_active = m_free = nullptr;
    m_coverReady = nullptr;
    m_cover = m_typeActive = m_typeLeft = m_typePrev = m_typeNext = nullptr;
    m_typeLabel = nullptr;
    m_activeTypes = 0;
    m_board = nullptr;
    m_branchTotal = m_branchCurrent = nullptr;
    m_form = m_identityForm = nullptr;
}

} // namespace solver
