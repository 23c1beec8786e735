// The search on several threads with the results of one.
//
// The tree is split at a level: a first pass over the levels above it lists
// the nodes on that level in search order, each by the branch indices that
// lead to it (a job). Worker threads search the jobs' subtrees in that order,
// each keeping its fillings and dead-end and node counts; the solver's own
// thread then runs the levels above the split once more and, at each node on
// the split level, takes the job's counts and records its fillings in order,
// just as the one-thread search would have met them. A job whose fillings
// could reach the solution limit (or that kept too many) is searched again on
// the solver's thread, so the limit, the solutions kept and the counts at the
// moment of the limit are exactly those of one thread. Workers run at most a
// window of jobs ahead of the recording, which bounds the memory they hold.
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

struct TSolver::TJob
{
    std::vector<std::int32_t> path;
    std::vector<std::uint8_t> fillings; // cells bytes each
    std::uint64_t nodes = 0;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
    bool overflow = false; // not kept: search it again on the solver's thread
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

// A worker's sink: keeps the fillings of its job, up to a bound.
class TWorkerSink final : public TSearchSink
{
public:
    TWorkerSink(int cells, int limit, std::size_t bytes, std::atomic<bool> &stop,
                const std::atomic<bool> &cancel, const std::atomic<int> &recorded)
        : m_cells(static_cast<std::size_t>(cells)), m_limit(static_cast<std::size_t>(limit)),
          m_bytes(bytes), m_stop(stop), m_cancel(cancel), m_recorded(recorded)
    {
    }
    std::vector<std::uint8_t> *fillings = nullptr;
    bool overflow = false;
    std::function<void()> onTick; // the recording's thread helping: its progress

    void Filling(const std::uint8_t *board) override
    {
        // A job whose fillings, with the solutions stored so far, reach the
        // limit is searched again by the recording anyway: the limit may fall
        // inside it. The stored count only grows, so stopping now is safe.
        const std::size_t recorded =
            static_cast<std::size_t>(std::max(0, m_recorded.load(std::memory_order_relaxed)));
        if (fillings->size() + m_cells > m_bytes ||
            recorded + fillings->size() / std::max<std::size_t>(m_cells, 1) + 1 >= m_limit) {
            overflow = true;
            m_stop.store(true, std::memory_order_relaxed);
            return;
        }
        fillings->insert(fillings->end(), board, board + m_cells);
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
    std::size_t m_limit;
    std::size_t m_bytes; // fillings kept at most
    std::atomic<bool> &m_stop;
    const std::atomic<bool> &m_cancel;
    const std::atomic<int> &m_recorded;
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
    std::atomic<int> recorded{0}; // solutions stored by the recording so far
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
        sink.overflow = false;
        searcher.Init(m_setup, &sink, &stop);
        searcher.SetMode(TSearcher::Mode::Follow, p.split, job.path.data());
        searcher.Run();
        // The path above the split: one node per level, no dead end.
        job.nodes = searcher.nodes - static_cast<std::uint64_t>(p.split);
        job.typeDeadEnds = searcher.typeDeadEnds;
        job.cellDeadEnds = searcher.cellDeadEnds;
        overflow = sink.overflow || stop.load(std::memory_order_relaxed);
    } catch (const std::bad_alloc &) {
        overflow = true;
    }
    if (overflow)
        std::vector<std::uint8_t>().swap(job.fillings);
    std::lock_guard<std::mutex> lock(p.mutex);
    job.overflow = overflow;
    job.done = true;
    p.changed.notify_all();
}

void TSolver::Worker()
{
    TParallel &p = *m_parallel;
    std::atomic<bool> stop{false};
    TWorkerSink sink(m_ncells, m_limit, kFillingBytes / (p.window + 2), stop, p.cancelFlag, p.recorded);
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
    const auto cells = static_cast<std::size_t>(m_ncells);
    const std::size_t count = cells == 0 ? 0 : job.fillings.size() / cells;
    if (job.overflow || static_cast<std::size_t>(SolutionCount()) + count >= static_cast<std::size_t>(m_limit))
        return false;
    TSearcher &s = *m_searcher;
    s.nodes += job.nodes;
    s.typeDeadEnds += job.typeDeadEnds;
    s.cellDeadEnds += job.cellDeadEnds;
    for (std::size_t i = 0; i < count && !StopRequested(); ++i)
        RecordSolution(job.fillings.data() + i * cells);
    p.recorded.store(SolutionCount(), std::memory_order_relaxed);
    std::vector<std::uint8_t>().swap(job.fillings);
    s.nodeCounter += static_cast<int>(std::min<std::uint64_t>(job.nodes, kProgressNodes + 1));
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
    p.helperSink = std::make_unique<TWorkerSink>(m_ncells, m_limit, kFillingBytes / (p.window + 2),
                                                 p.helperStop, m_stop, p.recorded);
    p.helperSink->onTick = [this, &p] { Tick(std::max(0, p.split - 1)); };
    p.recorded.store(SolutionCount(), std::memory_order_relaxed);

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
