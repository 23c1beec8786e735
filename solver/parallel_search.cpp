// The search on several threads with the results of one.
//
// The tree is split at a level: a first pass over the levels above it lists
// the nodes on that level in search order, each by the branch indices that
// lead to it (a job). Worker threads search the jobs' subtrees in that order,
// each keeping its fillings, with the counters of the moment each was found,
// and its dead-end and node counts; the solver's own thread then runs the
// levels above the split once more and, at each node on the split level, takes
// the job's counts and records its fillings in order, just as the one-thread
// search would have met them. When the limit falls within a job, the recording
// stops at that filling with the counters one thread would have had there, so
// a job never needs more than `limit` fillings. A job whose fillings did not
// fit (or that ended early and proved short of new solutions) is searched
// again on the solver's thread. Workers run at most a window of jobs ahead of
// the recording, which bounds the memory they hold.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "solver/solver.h"

namespace solver {

// The counters of a search, from the start of a job's subtree.
struct TCounts
{
    std::uint64_t nodes = 0;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
};

struct TSolver::TJob
{
    std::vector<std::int32_t> path;
    std::vector<std::uint8_t> fillings; // cells bytes each
    std::vector<TCounts> at;            // the counters when each filling was found
    std::vector<std::int32_t> paths;    // the branch indices of each filling, a level each
    TCounts counts;                     // the whole subtree's
    bool truncated = false; // ended after `limit` fillings: complete only up to there
    bool overflow = false;  // not kept: search it again on the solver's thread
    bool done = false;
};

namespace {

// Fillings all jobs ahead of the recording may keep together.
constexpr std::size_t kFillingBytes = std::size_t(64) << 20;
constexpr int kMaxThreads = 64;
constexpr std::size_t kMaxJobs = 50000;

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

// A worker's sink: keeps the fillings of its job with the counters of the
// moment each was found, up to a bound.
class TWorkerSink final : public TSearchSink
{
public:
    TWorkerSink(int cells, int enough, std::size_t bytes, std::atomic<bool> &stop,
                const std::atomic<bool> &cancel)
        : m_cells(static_cast<std::size_t>(cells)), m_limit(static_cast<std::size_t>(enough)),
          m_bytes(bytes), m_stop(stop), m_cancel(cancel)
    {
    }
    std::vector<std::uint8_t> *fillings = nullptr; // of the job being searched
    std::vector<TCounts> *at = nullptr;
    std::vector<std::int32_t> *paths = nullptr;
    const TSearcher *searcher = nullptr;
    std::size_t levels = 0;
    bool truncated = false;
    std::uint64_t pathNodes = 0; // nodes of the path above the job's subtree
    bool overflow = false;
    std::function<void()> onTick; // the recording's thread helping: its progress

    void Filling(const std::uint8_t *board) override
    {
        if (fillings->size() + m_cells > m_bytes) {
            overflow = true;
            m_stop.store(true, std::memory_order_relaxed);
            return;
        }
        fillings->insert(fillings->end(), board, board + m_cells);
        at->push_back({searcher->nodes - pathNodes, searcher->typeDeadEnds,
                       searcher->cellDeadEnds});
        paths->insert(paths->end(), searcher->Path(), searcher->Path() + levels);
        // No class of equal solutions has more fillings than the field has
        // symmetries: the limit falls within these fillings or before them,
        // and the rest of the subtree is never needed.
        if (fillings->size() >= m_limit * m_cells) {
            truncated = true;
            m_stop.store(true, std::memory_order_relaxed);
        }
    }
    void Tick(int) override
    {
        if (onTick)
            onTick();
        if (m_cancel.load(std::memory_order_relaxed))
            m_stop.store(true, std::memory_order_relaxed);
    }

private:
    std::size_t m_cells;
    std::size_t m_limit; // fillings that hold at least `limit` new solutions
    std::size_t m_bytes; // fillings kept at most
    std::atomic<bool> &m_stop;
    const std::atomic<bool> &m_cancel;
};

// The shared state of one parallel search.
struct TSolver::TParallel
{
    std::vector<TJob> jobs;
    int split = 0;
    std::size_t next = 0;     // next job a worker takes
    std::size_t consumed = 0; // jobs the recording has passed
    std::size_t window = 8;   // jobs a worker may run ahead of the recording
    bool cancel = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> cancelFlag{false};
    // The recording's thread searching jobs further on while it waits
    std::unique_ptr<TSearcher> helperSearcher;
    std::unique_ptr<TWorkerSink> helperSink;
    std::atomic<bool> helperStop{false};
};


TSolver::TSolver()
{
    SetMemoryLimit(kDefaultMemoryLimit);
}

TSolver::~TSolver() = default;

void TSolver::Job(const std::int32_t *path)
{
    TJob job;
    job.path.assign(path, path + m_parallel->split);
    m_parallel->jobs.push_back(std::move(job));
}

void TSolver::RunJob(std::size_t k, TSearcher &searcher, TWorkerSink &sink,
                     std::atomic<bool> &stop)
{
    TParallel &p = *m_parallel;
    TJob &job = p.jobs[k];
    bool overflow = false;
    try {
        stop.store(false, std::memory_order_relaxed);
        sink.fillings = &job.fillings;
        sink.at = &job.at;
        sink.paths = &job.paths;
        sink.searcher = &searcher;
        sink.levels = static_cast<std::size_t>(m_figures);
        sink.truncated = false;
        // The path above the split: one node per level, no dead end.
        sink.pathNodes = static_cast<std::uint64_t>(p.split);
        sink.overflow = false;
        searcher.Init(m_setup, &sink, &stop);
        searcher.SetMode(TSearcher::Mode::Follow, p.split, job.path.data());
        searcher.Run();
        job.counts = {searcher.nodes - sink.pathNodes, searcher.typeDeadEnds,
                      searcher.cellDeadEnds};
        job.truncated = sink.truncated;
        overflow = sink.overflow || (stop.load(std::memory_order_relaxed) && !job.truncated);
    } catch (const std::bad_alloc &) {
        overflow = true;
    }
    if (overflow) {
        std::vector<std::uint8_t>().swap(job.fillings);
        std::vector<TCounts>().swap(job.at);
        std::vector<std::int32_t>().swap(job.paths);
    }
    std::lock_guard<std::mutex> lock(p.mutex);
    job.overflow = overflow;
    job.done = true;
    p.changed.notify_all();
}

int TSolver::FillingsEnough() const
{
    const std::int64_t enough = std::int64_t{m_limit} * std::max(1, m_symmetryCount);
    return static_cast<int>(std::min<std::int64_t>(enough, 1 << 30));
}

void TSolver::Worker()
{
    TParallel &p = *m_parallel;
    std::atomic<bool> stop{false};
    TWorkerSink sink(m_ncells, FillingsEnough(), kFillingBytes / (p.window + 2), stop, p.cancelFlag);
    TSearcher searcher;
    for (;;) {
        std::size_t k = 0;
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.changed.wait(lock, [&] { return p.cancel || p.next >= p.jobs.size() || p.next < p.consumed + p.window; });
            if (p.cancel || p.next >= p.jobs.size())
                return;
            k = p.next++;
        }
        RunJob(k, searcher, sink, stop);
    }
}

namespace {

// Takes no filling: the stop comes from the first one, the one on the path.
class TUnwindSink final : public TSearchSink
{
  public:
    explicit TUnwindSink(std::atomic<bool> &stop) : m_stop(stop) {}
    void Filling(const std::uint8_t *) override { m_stop.store(true, std::memory_order_relaxed); }
    void Tick(int) override {}

  private:
    std::atomic<bool> &m_stop;
};

} // namespace

std::uint64_t TSolver::UnwindDeadEnds(const std::int32_t *path)
{
    TParallel &p = *m_parallel;
    std::atomic<bool> stop{false};
    TUnwindSink sink(stop);
    TSearcher &searcher = *p.helperSearcher;
    searcher.Init(m_setup, &sink, &stop);
    searcher.SetMode(TSearcher::Mode::Leaf, p.split, path);
    searcher.Run();
    return searcher.typeDeadEnds;
}

bool TSolver::Consume()
{
    TParallel &p = *m_parallel;
    const std::size_t k = p.consumed;
    TJob &job = p.jobs[k];
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        if (p.next <= k) {
            // No worker has taken it: the recording searches it itself, as one
            // thread does (this is where the limit usually falls).
            p.next = k + 1;
            ++p.consumed;
            p.changed.notify_all();
            return false;
        }
        auto last = std::chrono::steady_clock::now();
        while (!job.done) {
            if (StopRequested())
                break;
            if (p.next < p.jobs.size() && p.next < k + p.window) {
                // While a worker searches this job, search one further on.
                const std::size_t ahead = p.next++;
                lock.unlock();
                RunJob(ahead, *p.helperSearcher, *p.helperSink, p.helperStop);
                lock.lock();
                continue;
            }
            p.changed.wait_for(lock, std::chrono::milliseconds(10));
            const auto now = std::chrono::steady_clock::now();
            if (now - last >= std::chrono::milliseconds(50) && !job.done) {
                last = now;
                lock.unlock();
                Tick(std::max(0, p.split - 1));
                lock.lock();
            }
        }
        ++p.consumed;
        p.changed.notify_all();
    }
    if (!job.done)
        return true; // stopped: the search unwinds
    if (job.overflow)
        return false;
    TSearcher &s = *m_searcher;
    const auto cells = static_cast<std::size_t>(m_ncells);
    const std::size_t count = cells == 0 ? 0 : job.fillings.size() / cells;
    for (std::size_t i = 0; i < count && !StopRequested(); ++i) {
        RecordSolution(job.fillings.data() + i * cells);
        if (SolutionCount() >= m_limit) {
            // One thread stops on this filling: its counters are those of this
            // moment and the type dead ends of the branches it still places
            // while it unwinds, which a search along the filling's path counts.
            s.nodes += job.at[i].nodes;
            s.typeDeadEnds += job.at[i].typeDeadEnds + UnwindDeadEnds(&job.paths[i * static_cast<std::size_t>(m_figures)]);
            s.cellDeadEnds += job.at[i].cellDeadEnds;
            return true;
        }
    }
    std::vector<std::uint8_t>().swap(job.fillings);
    std::vector<TCounts>().swap(job.at);
    std::vector<std::int32_t>().swap(job.paths);
    if (StopRequested())
        return true;
    // Fewer new solutions than fillings (some were equal to stored ones): the
    // rest of the subtree is searched here; what it finds again is not new.
    if (job.truncated)
        return false;
    s.nodes += job.counts.nodes;
    s.typeDeadEnds += job.counts.typeDeadEnds;
    s.cellDeadEnds += job.counts.cellDeadEnds;
    s.nodeCounter += static_cast<int>(std::min<std::uint64_t>(job.counts.nodes, kProgressNodes + 1));
    if (s.nodeCounter > kProgressNodes) {
        s.nodeCounter = 0;
        Tick(std::max(0, p.split - 1));
    }
    return true;
}

bool TSolver::SearchParallel(int threads)
{
    m_parallel = std::make_unique<TParallel>();
    TParallel &p = *m_parallel;
    // The split level: the first with enough jobs for the threads, or the
    // deepest one with not too many.
    std::vector<TJob> previous;
    int previousSplit = 0;
    bool found = false;
    m_enumerating = true;
    for (int split = 1; split < m_figures && !found; ++split) {
        p.jobs.clear();
        p.split = split;
        m_searcher->Init(m_setup, this, &m_stop);
        m_searcher->SetMode(TSearcher::Mode::Enumerate, split);
        m_searcher->Run();
        if (p.jobs.size() > kMaxJobs && !previous.empty()) {
            p.jobs.swap(previous);
            p.split = previousSplit;
            found = true;
        } else if (p.jobs.size() >= static_cast<std::size_t>(8 * threads)) {
            found = true;
        } else {
            previous.swap(p.jobs);
            previousSplit = split;
        }
    }
    m_enumerating = false;
    if (!found) {
        p.jobs.swap(previous);
        p.split = previousSplit;
    }
    if (p.jobs.size() < 2 || StopRequested()) {
        m_parallel.reset();
        return false;
    }
    p.window = static_cast<std::size_t>(4 * threads);
    // The recording's thread is one of the threads: it searches the jobs no
    // worker has taken when it reaches them, and jobs further on while it waits.
    p.helperSearcher = std::make_unique<TSearcher>();
    p.helperSink = std::make_unique<TWorkerSink>(m_ncells, FillingsEnough(), kFillingBytes / (p.window + 2),
                                                 p.helperStop, m_stop);
    p.helperSink->onTick = [this, &p] { Tick(std::max(0, p.split - 1)); };

    std::vector<std::thread> workers;
    for (int i = 0; i < threads - 1; ++i) {
        try {
            workers.emplace_back([this] { Worker(); });
        } catch (...) {
            break; // fewer threads (the system refused one)
        }
    }
    if (workers.empty()) {
        m_parallel.reset();
        return false;
    }

    m_searcher->Init(m_setup, this, &m_stop);
    m_searcher->SetMode(TSearcher::Mode::Replay, p.split);
    bool failed = false;
    try {
        m_searcher->Run();
    } catch (const std::bad_alloc &) {
        failed = true;
    }
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.cancel = true;
        p.cancelFlag.store(true, std::memory_order_relaxed);
        p.changed.notify_all();
    }
    for (std::thread &t : workers)
        t.join();
    m_parallel.reset();
    if (failed)
        throw std::bad_alloc();
    return true;
}

} // namespace solver
