// SPDX-License-Identifier: GPL-3.0-or-later
// The search on several threads with the results of one.
//
// The search order is cut into segments, each the part of it between two
// positions (searcher.h). Together they tile the whole order, and a list keeps
// them in it; at first there is one, the whole tree. Every thread searches one
// segment at a time. A thread without work raises `wanted`; a running search
// that sees it at a node entry splits the rest of its segment off from the
// later half of the untaken branches of a level above, and the new segment
// follows its own in the list. The level is the deepest one whose branches
// look worth the walk down to them, so the threads work side by side near the
// same place in the order: a search that stops at the solution limit is
// shared as well as a complete one.
//
// Workers keep each filling with their segment's counters at the moment they
// found it and its path. The solver's thread records the fillings of the first
// segments in list order while the others search on, so the solutions, their
// order and the limit are exactly those of one thread; the counters are the
// recorded segments' sums, and at the limit those at the limiting filling plus
// what a search stopped there meets on its way back up. A search stops at a
// filling once the fillings waiting before its segment could reach the limit
// by themselves (or, behind the first segment, once those waiting fill their
// memory bound), and leaves the rest of its segment in the list for later:
// nothing is searched twice and nothing is lost.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <list>
#include <mutex>
#include <new>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "solver/parallel_state.h"
#include "solver/progress.h"
#include "solver/solver.h"

namespace solver {
namespace {

constexpr int kMaxThreads = 64;
// Fillings waiting to be recorded, with their counters and paths, at most.
constexpr std::size_t kWaitingBytes = std::size_t(64) << 20;
// A worker hands its fillings over in batches of this many.
constexpr std::size_t kBatch = 64;
// How often an idle solver's thread records and reports progress.
constexpr auto kIdlePoll = std::chrono::milliseconds(20);
// How long a thread without work waits for a split of the first running
// search before it takes a segment further on.
constexpr auto kPreferEarlier = std::chrono::microseconds(500);

} // namespace

int AvailableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return std::min(n, kMaxThreads);
    }
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : std::min(static_cast<int>(n), kMaxThreads);
}

int UsableThreads(int requested)
{
    const int cores = AvailableCores();
    return requested <= 0 ? cores : std::min(requested, cores);
}

// One thread's searches: a searcher and the sink that keeps its fillings.
class TSegmentWorker final : public TSearchSink
{
  public:
    TSegmentWorker(TSolver &solver, bool recorder)
        : m_solver(solver)
        , m_p(*solver.m_parallel)
        , m_recorder(recorder)
    {}

    // Searches segments until the search is done or stopped.
    void Run();

    void Filling(const std::uint8_t *board) override;
    void Tick(int depth) override;
    void Wanted(int depth) override;

  private:
    bool Take(); // waits for a segment to search; false when there is none left
    void Flush();
    TCounts Counts() const
    {
        return {m_searcher.nodes - m_pathNodes, m_searcher.typeDeadEnds, m_searcher.cellDeadEnds,
                m_counted};
    }
    // Splits the rest of the running segment off (Split); the lock is held.
    void SplitHere(int depth, std::uint64_t minNodes, bool keepHalf);
    // Behind the first running segment for long, leaves the rest of this one
    // for later, so that the thread can help there; the lock is held.
    void GiveWay(int depth);
    // Leaves the rest of the segment for later (Split at the deepest level);
    // false when there is none. The lock is held.
    bool Cut(int depth);

    TSolver &m_solver;
    TSolver::TParallel &m_p;
    bool m_recorder; // the solver's own thread
    TSearcher m_searcher;
    std::list<TSolver::TSegment>::iterator m_segment;
    std::uint64_t m_pathNodes = 0; // nodes above the segment's start, entered again
    int m_sinceSplit = 0;
    bool m_gaveWay = false;        // GiveWay cut the segment
    bool m_pauseCut = false;       // the segment was cut for a pause
    std::uint64_t m_doneNodes = 0; // nodes of the segments searched before
    // A pause: cuts the segment where the search is, once.
    void PauseHere(int depth);
    // The segment was taken though running ones before it could have been
    // split: the thread asks for a split of the first one meanwhile and moves
    // there when it comes.
    bool m_far = false;
    std::uint64_t m_splitsSeen = 0;
    void SetFar(bool on) // the lock is held
    {
        if (m_far == on)
            return;
        m_far = on;
        m_p.far += on ? 1 : -1;
        m_p.wanted.fetch_add(on ? 1 : -1, std::memory_order_relaxed);
    }
    unsigned m_sinceLook = 0;
    std::atomic<int> m_always{1};
    std::uint64_t m_counted = 0;      // counting only: fillings counted in the segment
    std::vector<std::uint8_t> m_form; // counting only: scratch
    // Fillings not yet handed over
    std::vector<std::uint8_t> m_fillings;
    std::vector<TCounts> m_marks;
    std::vector<std::int32_t> m_paths;
};

void TSegmentWorker::Run()
{
    while (Take()) {
        bool failed = false;
        try {
            const TSolver::TSegment &s = *m_segment;
            m_pathNodes = s.start.size();
            m_gaveWay = false;
            m_pauseCut = false;
            m_counted = 0;
            m_searcher.Init(m_solver.m_setup, this, &m_solver.m_halt);
            // Tests split often: every node entry is offered, not only those
            // while a thread waits.
            m_searcher.SetSegment(
                s.start, s.end, m_solver.m_parallelTuning.splitEvery > 0 ? &m_always : &m_p.wanted);
            m_searcher.Run();
            Flush();
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        std::lock_guard<std::mutex> lock(m_p.mutex);
        SetFar(false);
        m_segment->counts = Counts();
        m_doneNodes += m_segment->counts.nodes;
        m_segment->state = TSolver::TSegment::State::Done;
        --m_p.running;
        if (failed) {
            m_p.failed = true;
            m_solver.Halt();
        }
        m_p.changed.notify_all();
    }
}

bool TSegmentWorker::Take()
{
    using State = TSolver::TSegment::State;
    std::unique_lock<std::mutex> lock(m_p.mutex);
    bool asked = false;
    auto ask = [&](bool on) {
        if (asked != on)
            m_p.wanted.fetch_add(on ? 1 : -1, std::memory_order_relaxed);
        asked = on;
    };
    const auto preferUntil = std::chrono::steady_clock::now() + kPreferEarlier;
    for (;;) {
        if (m_solver.Halted() || m_p.finished) {
            ask(false);
            return false;
        }
        if (m_solver.m_pausable && m_solver.m_pause.load(std::memory_order_relaxed)) {
            // Nothing new is begun; the solver's thread records what the
            // others finish and ends the search once none runs.
            ask(false);
            if (!m_recorder)
                return false;
            if (m_p.running == 0) {
                lock.unlock();
                m_solver.RecordSegments();
                lock.lock();
                m_p.finished = true;
                m_p.changed.notify_all();
                return false;
            }
            lock.unlock();
            m_solver.RecordSegments();
            lock.lock();
            m_p.changed.wait_for(lock, kIdlePoll);
            continue;
        }
        // The first open segment, unless the workers behind the first
        // segment hold back. If running segments lie before it and it does
        // not follow the first of them, a split of that one is nearer the
        // recording: wait a moment for one.
        auto first = m_p.segments.end();
        auto it = m_p.segments.begin();
        for (; it != m_p.segments.end() && it->state != State::Open; ++it)
            if (first == m_p.segments.end() && it->state == State::Running)
                first = it;
        const bool open = it != m_p.segments.end() && !m_p.HoldsBack(it, m_solver.m_limit);
        // (A count has no limit: any order will do.)
        const bool farther =
            first != m_p.segments.end() && std::next(first) != it && !m_solver.m_countOnly;
        if (open && (!farther || std::chrono::steady_clock::now() >= preferUntil)) {
            ask(false);
            it->state = State::Running;
            ++m_p.running;
            m_segment = it;
            m_splitsSeen = m_p.splits.load(std::memory_order_relaxed);
            SetFar(farther);
            return true;
        }
        if (it == m_p.segments.end() && m_p.running == 0) {
            // Everything is searched; the recording may still be busy.
            if (!m_recorder) {
                ask(false);
                return false;
            }
        } else {
            // Also when the open segment must wait: a split before the
            // fillings waiting need not.
            ask(true);
        }
        if (open) {
            // Records nothing meanwhile: the wait is short.
            m_p.changed.wait_until(lock, preferUntil);
        } else if (m_recorder) {
            lock.unlock();
            const bool recorded = m_solver.RecordSegments();
            m_solver.ParallelTick(0, true);
            lock.lock();
            if (m_p.segments.empty())
                m_p.finished = true;
            // What was recorded may have let a segment be taken.
            if (recorded || m_solver.Halted() || m_p.finished)
                continue;
            m_p.changed.wait_for(lock, kIdlePoll);
        } else {
            m_p.changed.wait_for(lock, std::chrono::milliseconds(100));
        }
    }
}

void TSegmentWorker::Flush()
{
    if (m_marks.empty())
        return;
    std::lock_guard<std::mutex> lock(m_p.mutex);
    TSolver::TSegment &s = *m_segment;
    s.fillings.insert(s.fillings.end(), m_fillings.begin(), m_fillings.end());
    s.marks.insert(s.marks.end(), m_marks.begin(), m_marks.end());
    s.paths.insert(s.paths.end(), m_paths.begin(), m_paths.end());
    s.pending += static_cast<std::int64_t>(m_marks.size());
    m_fillings.clear();
    m_marks.clear();
    m_paths.clear();
    if (m_segment == m_p.segments.begin())
        m_p.changed.notify_all();
}

void TSegmentWorker::Filling(const std::uint8_t *board)
{
    const auto cells = static_cast<std::size_t>(m_solver.m_ncells);
    const auto figures = static_cast<std::size_t>(m_solver.m_figures);
    if (m_solver.m_countOnly) {
        // Any order gives the same count: nothing waits for the recording.
        m_form.resize(cells);
        m_counted += m_solver.Counts(board, m_form.data());
        return;
    }
    // The board, then its canonical form: the recording only looks it up.
    m_fillings.insert(m_fillings.end(), board, board + cells);
    m_fillings.resize(m_fillings.size() + cells);
    m_solver.CanonicalForm(board, m_fillings.data() + m_fillings.size() - cells);
    m_marks.push_back(Counts());
    const std::int32_t *path = m_searcher.Path();
    m_paths.insert(m_paths.end(), path, path + figures);
    m_p.waiting.fetch_add(1, std::memory_order_relaxed);
    if (m_marks.size() >= kBatch)
        Flush();
    if (!m_p.MayHoldBack(m_solver.m_limit))
        return;
    // Enough may be waiting before this segment: then stop here and leave
    // the rest of it for later.
    Flush();
    std::lock_guard<std::mutex> lock(m_p.mutex);
    if (m_p.HoldsBack(m_segment, m_solver.m_limit))
        SplitHere(m_solver.m_figures, 0, false);
}

void TSegmentWorker::SplitHere(int depth, std::uint64_t minNodes, bool keepHalf)
{
    TSolver::TSegment piece;
    if (!m_searcher.Split(depth, minNodes, keepHalf, piece.start, piece.end))
        return;
    TSolver::TSegment &s = *m_segment;
    s.end = piece.start;
    double at = m_searcher.FractionAt(piece.start);
    // Where the branch nodes count by cell the fraction is approximate: keep
    // the segments' fractions in order.
    const double reached = std::max(s.startFraction, std::min(s.reached, s.endFraction));
    if (!(at >= reached && at <= s.endFraction))
        at = reached;
    piece.startFraction = at;
    piece.endFraction = s.endFraction;
    piece.reached = at;
    s.endFraction = at;
    m_p.segments.insert(std::next(m_segment), std::move(piece));
    m_p.splits.fetch_add(1, std::memory_order_relaxed);
    m_p.changed.notify_all();
}

void TSegmentWorker::Wanted(int depth)
{
    const TParallelTuning &tuning = m_solver.m_parallelTuning;
    const bool forced = tuning.splitEvery > 0 && ++m_sinceSplit >= tuning.splitEvery;
    if (!forced && m_p.wanted.load(std::memory_order_relaxed) <= 0)
        return;
    // Looking for a level costs a pass over the path: every few node entries
    // is soon enough.
    if (!forced && (++m_sinceLook & 15) != 0)
        return;
    if (m_far && !forced) {
        // Moves on to a segment that a split made before this one.
        const std::uint64_t splits = m_p.splits.load(std::memory_order_relaxed);
        if (splits == m_splitsSeen)
            return;
        std::lock_guard<std::mutex> lock(m_p.mutex);
        bool before = false;
        for (auto it = m_p.segments.begin(); it != m_segment && !before; ++it)
            before =
                it->state == TSolver::TSegment::State::Open && !m_p.HoldsBack(it, m_solver.m_limit);
        if (!before || Cut(depth))
            m_splitsSeen = splits;
        return;
    }
    const std::uint64_t minNodes = forced ? 0 : tuning.splitNodes;
    if (!m_searcher.CanSplit(depth, minNodes))
        return;
    std::lock_guard<std::mutex> lock(m_p.mutex);
    if (forced) {
        m_sinceSplit = 0;
        GiveWay(depth);
        PauseHere(depth);
    } else {
        const int wanted = m_p.wanted.load(std::memory_order_relaxed);
        if (wanted <= 0)
            return; // taken care of since the look
        // For a far search, or where an open segment can be taken, only the
        // first running search splits, and not when an open one follows it
        // already. Nor when the new segment would have to wait itself.
        auto takeable = [&](std::list<TSolver::TSegment>::iterator it) {
            return it != m_p.segments.end() && it->state == TSolver::TSegment::State::Open &&
                   !m_p.HoldsBack(it, m_solver.m_limit);
        };
        const auto open =
            std::find_if(m_p.segments.begin(), m_p.segments.end(), [](const TSolver::TSegment &s) {
                return s.state == TSolver::TSegment::State::Open;
            });
        if ((wanted <= m_p.far || takeable(open)) &&
            (m_p.FirstRunning() != m_segment || takeable(std::next(m_segment))))
            return;
        if (m_p.HoldsBack(std::next(m_segment), m_solver.m_limit,
                          static_cast<std::int64_t>(m_marks.size())))
            return;
    }
    SplitHere(depth, minNodes, true);
}

bool TSegmentWorker::Cut(int depth)
{
    const std::size_t before = m_p.segments.size();
    SplitHere(depth, 0, false);
    m_gaveWay = m_p.segments.size() != before;
    if (m_gaveWay)
        SetFar(false);
    return m_gaveWay;
}

void TSegmentWorker::PauseHere(int depth)
{
    const TParallelTuning &tuning = m_solver.m_parallelTuning;
    if (tuning.pauseAfter > 0 && m_doneNodes + Counts().nodes >= tuning.pauseAfter)
        m_solver.RequestPause();
    if (m_pauseCut || !m_solver.m_pausable || !m_solver.m_pause.load(std::memory_order_relaxed))
        return;
    const std::size_t before = m_p.segments.size();
    SplitHere(depth, 0, false);
    m_pauseCut = m_p.segments.size() != before;
}

void TSegmentWorker::GiveWay(int depth)
{
    if (m_gaveWay || m_solver.m_countOnly)
        return;
    const bool first = m_p.FirstRunning() == m_segment;
    if (first)
        SetFar(false);
    else if (Counts().nodes >= m_solver.m_parallelTuning.aheadNodes)
        Cut(depth);
}

void TSegmentWorker::Tick(int depth)
{
    Flush();
    {
        std::lock_guard<std::mutex> lock(m_p.mutex);
        GiveWay(depth);
        PauseHere(depth);
        m_segment->counts = Counts();
        const double f = ProgressFraction(m_searcher.branchTotal, m_searcher.branchCurrent, depth);
        if (f >= m_segment->reached)
            m_segment->reached = std::min(f, m_segment->endFraction);
    }
    if (m_recorder) {
        m_solver.RecordSegments();
        m_solver.ParallelTick(depth, false);
    }
}

bool TSolver::RecordSegments()
{
    bool recorded = false;
    TParallel &p = *m_parallel;
    using State = TSegment::State;
    const auto cells = static_cast<std::size_t>(m_ncells);
    const auto figures = static_cast<std::size_t>(m_figures);
    std::vector<std::uint8_t> fillings;
    std::vector<TCounts> marks;
    std::vector<std::int32_t> paths;
    for (;;) {
        TCounts before;
        bool done = false;
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            if (p.segments.empty() || p.atLimit)
                return recorded;
            TSegment &head = p.segments.front();
            fillings.swap(head.fillings);
            marks.swap(head.marks);
            paths.swap(head.paths);
            head.fillings.clear();
            head.marks.clear();
            head.paths.clear();
            done = head.state == State::Done;
            before = p.recorded;
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (Halted())
                return true;
            const int had = SolutionCount();
            try {
                const std::uint8_t *filling = fillings.data() + 2 * i * cells;
                RecordSolution(filling, filling + cells);
            } catch (const std::bad_alloc &) {
                Fail();
                return true;
            }
            if (had < m_limit && SolutionCount() >= m_limit) {
                std::lock_guard<std::mutex> lock(p.mutex);
                p.atLimit = true;
                p.limitCounts = before;
                p.limitCounts += marks[i];
                p.limitPath.assign(paths.begin() + static_cast<std::ptrdiff_t>(i * figures),
                                   paths.begin() + static_cast<std::ptrdiff_t>((i + 1) * figures));
                p.changed.notify_all();
                return true;
            }
        }
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.segments.front().pending -= static_cast<std::int64_t>(marks.size());
            p.solutions.store(SolutionCount(), std::memory_order_relaxed);
            p.waiting.fetch_sub(static_cast<std::int64_t>(marks.size()), std::memory_order_relaxed);
        }
        recorded = recorded || !marks.empty();
        fillings.clear();
        marks.clear();
        paths.clear();
        if (!done)
            return recorded; // its worker searches on
        std::lock_guard<std::mutex> lock(p.mutex);
        TSegment &head = p.segments.front();
        if (!head.marks.empty())
            continue; // cannot happen once it is done; recorded next round
        p.recorded += head.counts;
        p.recordedFraction += head.endFraction - head.startFraction;
        p.segments.pop_front();
        recorded = true;
        p.changed.notify_all();
    }
}

void TSolver::ParallelTick(int depth, bool idle)
{
    TParallel &p = *m_parallel;
    if (!m_progress)
        return;
    // While it waits, the solver's thread reports as often as it would while
    // searching, and not at all in a search shorter than that.
    const auto now = std::chrono::steady_clock::now();
    if (idle && now - p.lastReport < kIdlePoll)
        return;
    p.lastReport = now;
    if (!idle)
        m_progressLevel = depth;
    TCounts live;
    double fraction = 0.0;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        live = p.recorded;
        fraction = p.recordedFraction;
        for (const TSegment &s : p.segments) {
            live += s.counts;
            if (s.state == TSegment::State::Done)
                fraction += s.endFraction - s.startFraction;
            else if (s.state == TSegment::State::Running)
                fraction += std::max(0.0, std::min(s.reached, s.endFraction) - s.startFraction);
        }
    }
    m_nodeTotal = live.nodes;
    m_typeDeadEnds = live.typeDeadEnds;
    m_cellDeadEnds = live.cellDeadEnds;
    if (m_countOnly)
        m_counted.store(live.counted, std::memory_order_relaxed);
    m_parallelFraction = std::max(0.0, std::min(1.0, fraction));
    m_progress();
}

namespace {

// Stops the search at the first filling (the one whose path it follows) and
// notes the type dead ends counted until then.
class TUnwindSink final : public TSearchSink
{
  public:
    TUnwindSink(const TSearcher &searcher, std::atomic<bool> &stop)
        : m_searcher(searcher)
        , m_stop(stop)
    {}
    void Filling(const std::uint8_t *) override
    {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        before = m_searcher.typeDeadEnds;
        m_stop.store(true, std::memory_order_relaxed);
    }
    void Tick(int) override {}
    std::uint64_t before = 0;

  private:
    const TSearcher &m_searcher;
    std::atomic<bool> &m_stop;
};

} // namespace

std::uint64_t TSolver::UnwindDeadEnds(const TPosition &path)
{
    std::atomic<bool> stop{false};
    TSearcher searcher;
    TUnwindSink sink(searcher, stop);
    searcher.Init(m_setup, &sink, &stop);
    searcher.SetUnwind(path);
    searcher.Run();
    return stop.load() ? searcher.typeDeadEnds - sink.before : 0;
}

bool TSolver::SearchParallel(int threads, const TSearchState *resume)
{
    m_parallel = std::make_unique<TParallel>();
    TParallel &p = *m_parallel;
    const std::size_t perFilling = 2 * static_cast<std::size_t>(m_ncells) + sizeof(TCounts) +
                                   sizeof(std::int32_t) * static_cast<std::size_t>(m_figures);
    p.waitingBound = static_cast<std::int64_t>(kWaitingBytes / perFilling);
    if (m_parallelTuning.waitingFillings > 0)
        p.waitingBound = std::min(p.waitingBound, m_parallelTuning.waitingFillings);
    try {
        if (!resume) {
            p.segments.emplace_back();
        } else {
            p.recorded = {resume->nodes, resume->typeDeadEnds, resume->cellDeadEnds,
                          resume->counted};
            p.recordedFraction = resume->fraction;
            for (const TSearchState::TPart &part : resume->parts) {
                TSegment &s = p.segments.emplace_back();
                s.start = part.start;
                s.end = part.end;
                s.startFraction = s.reached = part.startFraction;
                s.endFraction = part.endFraction;
            }
        }
    } catch (const std::bad_alloc &) {
        m_parallel.reset();
        throw;
    }
    p.solutions.store(SolutionCount(), std::memory_order_relaxed);
    m_parallelFraction = 0.0;

    std::vector<std::thread> workers;
    for (int i = 0; i < threads - 1; ++i) {
        try {
            workers.emplace_back([this] { TSegmentWorker(*this, false).Run(); });
        } catch (...) {
            break; // fewer threads (the system refused one)
        }
    }
    // One thread searches in segments alone where it may pause or goes on
    // from a pause.
    if (workers.empty() && threads > 1 && !resume && !m_pausable) {
        m_parallel.reset();
        return false;
    }

    bool failed = false;
    try {
        TSegmentWorker(*this, true).Run();
    } catch (const std::bad_alloc &) {
        failed = true;
    }
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.finished = true;
        p.changed.notify_all();
    }
    for (std::thread &t : workers)
        t.join();

    // The counters of one thread: at the limit, those at its filling and what
    // the search meets on its way back; else the sum of every segment.
    TCounts total = p.recorded;
    failed = failed || p.failed;
    if (!p.atLimit && !failed && !Halted() && m_pausable &&
        m_pause.load(std::memory_order_relaxed) && !p.segments.empty()) {
        // Paused: what was recorded, and every segment after it to search
        // (again, for those done behind one that was not begun).
        m_paused = true;
        TSearchState &state = m_pausedState;
        state.fraction = p.recordedFraction;
        try {
            for (const TSegment &s : p.segments) {
                // A count needs no order: what is searched anywhere is kept.
                if (m_countOnly && s.state == TSegment::State::Done) {
                    total += s.counts;
                    state.fraction += s.endFraction - s.startFraction;
                    continue;
                }
                state.parts.push_back({s.start, s.end, s.startFraction, s.endFraction});
            }
            state.nodes = total.nodes;
            state.typeDeadEnds = total.typeDeadEnds;
            state.cellDeadEnds = total.cellDeadEnds;
            state.counted = total.counted;
        } catch (const std::bad_alloc &) {
            failed = true;
            m_paused = false;
        }
    } else if (p.atLimit) {
        total = p.limitCounts;
        try {
            total.typeDeadEnds += UnwindDeadEnds(p.limitPath);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
    } else if (!m_paused) {
        for (const TSegment &s : p.segments)
            total += s.counts;
    }
    m_searcher->nodes = total.nodes;
    m_searcher->typeDeadEnds = total.typeDeadEnds;
    m_searcher->cellDeadEnds = total.cellDeadEnds;
    if (m_countOnly)
        m_counted.store(total.counted, std::memory_order_relaxed);
    m_parallel.reset();
    if (failed)
        throw std::bad_alloc();
    return true;
}

} // namespace solver
