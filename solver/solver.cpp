// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver.h"

#include "model/task.h"
#include "solver/check_task.h"
#include "solver/parallel_state.h"
#include "solver/progress.h"

#include <algorithm>
#include <new>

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
    // The flag is set before halting, so Search and PrepareSteps report OutOfMemory rather than
    // Stopped.
    m_outOfMemory = true;
    Halt();
}

std::uint32_t TSolver::BranchTotal(int level) const
{
    // 0 outside a search or for a level outside 0..figures-1; the searcher is reset by ReleaseWork
    // after each search.
    return m_searching && level >= 0 && level < m_figures
               ? m_searcher->branchTotal[static_cast<std::size_t>(level)]
               : 0;
}

std::uint32_t TSolver::BranchCurrent(int level) const
{
    return m_searching && level >= 0 && level < m_figures
               ? m_searcher->branchCurrent[static_cast<std::size_t>(level)]
               : 0;
}

double TSolver::Progress() const
{
    // A parallel search reports its own fraction; otherwise the fraction comes from the single
    // searcher's branch counters at the level of the last tick.
    if (m_searching && m_parallel)
        return m_parallelFraction;
    if (!m_searching || m_progressLevel >= m_figures)
        return 0.0;
    return ProgressFraction(m_searcher->branchTotal, m_searcher->branchCurrent, m_progressLevel);
}

bool TSolver::Prepare(const model::TTask &task, std::stop_token stop)
{
    try {
        return PrepareSteps(task, std::move(stop));
    } catch (const std::bad_alloc &) {
        Fail();
        m_lastEnd = SolveEnd::OutOfMemory;
        m_prepared = false;
        ReleaseWork();
        return false;
    }
}

bool TSolver::PrepareSteps(const model::TTask &task, std::stop_token stop)
{
    // Counters, flags and the previous solve's data.
    m_nodeTotal = 0;
    m_typeDeadEnds = m_cellDeadEnds = 0;
    m_progressLevel = 0;
    m_pause.store(false, std::memory_order_relaxed);
    m_paused = false;
    m_outOfMemory = false;
    m_prepared = false;
    m_solutions.clear();
    m_counted.store(0, std::memory_order_relaxed);
    // Work and solution storage from any earlier solve are released before anything new is
    // allocated.
    ReleaseWork();
    m_solutionPool.ReleaseAll();
    m_ncells = 0;
    // The halt flag starts clear for this solve only; from here on the
    // caller's stop sets it, at once if it was asked for already.
    m_halt.store(false, std::memory_order_relaxed);
    m_stopLink.emplace(std::move(stop), THaltOnStop{&m_halt});
    if (Halted()) {
        m_lastEnd = SolveEnd::Stopped;
        ReleaseWork();
        return false;
    }
    // BadTask is the outcome if the checks below fail; later failures choose their own.
    m_lastEnd = SolveEnd::BadTask;

    if (!CheckTask(task, nullptr) || !ReadField(task)) {
        ReleaseWork();
        return false;
    }
    m_task = &task;
    m_figures = task.count - 1;
    m_mode = task.rotation;

    m_solutionSet.Recreate(m_ncells, 0);
    const auto cells = static_cast<std::size_t>(m_ncells);
    m_form = m_work.AllocArray<std::uint8_t>(cells);
    // m_form is the per-cell form buffer that Filling passes to Counts or CanonicalForm.
    if (!m_form) {
        Fail();
    } else if (BuildLevel0(task) && BuildSearch()) {
        m_orientSet.Clear();
        m_prepared = true;
        return true;
    }
    // Out of memory wins over a stop, and a stop over a bad task.
    m_lastEnd = m_outOfMemory ? SolveEnd::OutOfMemory
                : Halted()    ? SolveEnd::Stopped
                              : SolveEnd::BadTask;
    ReleaseWork();
    return false;
}

SolveEnd TSolver::SearchPrepared()
{
    return Search(nullptr);
}

SolveEnd TSolver::Resume(const model::TTask &task, const TSearchState &state,
                         const std::vector<std::vector<std::uint8_t>> &solutions,
                         std::stop_token stop)
{
    if (!Prepare(task, std::move(stop)))
        return m_lastEnd;
    try {
        for (const std::vector<std::uint8_t> &stored : solutions) {
            // Restoring stops at the first stored solution of the wrong size, or once memory ran
            // out; the ones before it stay.
            if (stored.size() != static_cast<std::size_t>(m_ncells) || m_outOfMemory)
                break;
            RestoreSolution(stored.data());
        }
    } catch (const std::bad_alloc &) {
        Fail();
    }
    if (m_outOfMemory) {
        m_prepared = false;
        m_lastEnd = SolveEnd::OutOfMemory;
        ReleaseWork();
        return m_lastEnd;
    }
    // The counted total is restored only after the stored solutions, right before the search goes
    // on from state.
    m_counted.store(state.counted, std::memory_order_relaxed);
    return Search(&state);
}

SolveEnd TSolver::Search(const TSearchState *resume)
{
    if (!m_prepared)
        return m_lastEnd;
    // Clearing m_prepared makes a search use up its preparation: a second call returns the last
    // end without searching.
    m_prepared = false;
    m_searching = true;
    m_paused = false;
    m_pausedState = TSearchState();
    try {
        const int threads = m_threads == 0 ? AvailableCores() : m_threads;
        // Only the search in segments can pause or go on from a pause.
        const bool segments = m_pausable || resume;
        // The single searcher runs when one thread suffices and no pausing is needed, or when
        // SearchParallel returns false.
        if ((threads <= 1 && !segments) || !SearchParallel(threads, resume)) {
            m_searcher->Init(m_setup, this, &m_halt);
            m_searcher->Run();
        }
    } catch (const std::bad_alloc &) {
        // Any allocation of the search (the solution set, the list) that the
        // system refuses ends it like a pool shortage: what is stored stays.
        Fail();
    }
    CollectCounters();
    m_searching = false;
    // Memory first, then the solution limit, then a halt or pause; only a search none of these
    // ended is Finished.
    if (m_outOfMemory)
        m_lastEnd = SolveEnd::OutOfMemory;
    else if (SolutionCount() >= m_limit)
        m_lastEnd = SolveEnd::LimitReached;
    else if (Halted() || m_paused)
        m_lastEnd = SolveEnd::Stopped;
    else
        m_lastEnd = SolveEnd::Finished;
    // Work is released after every search, so another one needs Prepare again.
    ReleaseWork();
    return m_lastEnd;
}

bool TSolver::BuildSearch()
{
    const auto use = m_cellMaskUse == CellMasks::Always  ? TMatrix::MaskUse::Always
                     : m_cellMaskUse == CellMasks::Never ? TMatrix::MaskUse::Never
                                                         : TMatrix::MaskUse::Auto;
    m_top.BuildTop({m_types, static_cast<std::size_t>(m_typeCount)}, m_ncells, use);
    // Always can still end without masks when the table exceeds the budget, so the flag is read
    // from the built matrix.
    m_useCellMasks = m_top.masks;
    m_setup.types = m_types;
    m_setup.typeCount = m_typeCount;
    m_setup.figures = m_figures;
    m_setup.cells = m_ncells;
    m_setup.top = &m_top;
    m_setup.masks = use;
    m_setup.tuning = m_tuning;
    m_searcher = std::make_unique<TSearcher>();
    m_searcher->Init(m_setup, this, &m_halt);
    // Allocation failures here throw bad_alloc, which Prepare turns into OutOfMemory.
    return true;
}

void TSolver::CollectCounters()
{
    m_typeDeadEnds = m_searcher->typeDeadEnds;
    m_cellDeadEnds = m_searcher->cellDeadEnds;
    m_nodeTotal = m_searcher->nodes;
}

void TSolver::Filling(const std::uint8_t *board)
{
    // Count-only mode keeps no solutions; a filling adds to m_counted only when Counts accepts it.
    if (m_countOnly) {
        if (Counts(board, m_form))
            m_counted.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    CanonicalForm(board, m_form);
    RecordSolution(board, m_form);
}

void TSolver::Tick(int depth)
{
    // Progress reads this level, and the callback sees counters copied just now.
    m_progressLevel = depth;
    if (m_progress) {
        CollectCounters();
        m_progress();
    }
}

SolveEnd TSolver::Solve(const model::TTask &task, std::stop_token stop)
{
    if (!Prepare(task, std::move(stop)))
        return m_lastEnd;
    return SearchPrepared();
}

void TSolver::ReleaseWork()
{
    // Resetting the stop link first detaches the caller's stop from m_halt before the work is
    // released.
    m_stopLink.reset();
    m_work.ReleaseAll();
    m_solutionSet.Clear();
    m_orientSet.Clear();
    m_task = nullptr;
    std::fill(std::begin(m_orient), std::end(m_orient), nullptr);
    m_orientCount = 0;
    std::fill(std::begin(m_source), std::end(m_source), nullptr);
    std::fill(std::begin(m_image), std::end(m_image), nullptr);
    m_symmetryCount = 0;
    m_reducedLabel = 0;
    m_types = nullptr;
    m_typeCount = 0;
    // Assigning an empty matrix drops the top matrix's storage.
    m_top = TMatrix();
    m_searcher.reset();
    m_searching = false;
    m_form = nullptr;
}

} // namespace solver
