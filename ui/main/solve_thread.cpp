// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/solve_thread.h"

#include <QMetaObject>

#include <cerrno>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace ui {
namespace {

// Nice steps of the solver's threads above the window's thread: the window
// wins the processor when both want it, the solve takes the rest.
constexpr int kSolveNiceSteps = 1;

// Lowers the calling thread's priority; threads it starts inherit it. On
// Linux the nice value belongs to the thread.
void LowerThisThreadsPriority()
{
#ifdef __linux__
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        setpriority(PRIO_PROCESS, 0, nice + kSolveNiceSteps);
#endif
}

} // namespace

void CopyTaskForSolve(const model::TTask &source, model::TTask &target)
{
    target.FreeAll();
    target.count = source.count;
    target.rotation = source.rotation;
    for (int r = 0; r < source.count; ++r) {
        const auto i = static_cast<std::size_t>(r);
        target.records[i].CopyFrom(source.records[i]);
        target.records[i].selected = source.records[i].selected;
    }
    target.UpdateSelection();
}

TSolveThread::TSolveThread(solver::TSolver &solver, QObject *parent)
    : QObject(parent)
    , m_solver(solver)
{}

TSolveThread::~TSolveThread()
{
    if (m_thread.joinable()) {
        RequestStop();
        Join();
    }
}

void TSolveThread::Start(const model::TTask &task)
{
    if (m_running)
        return;
    m_resumeState.reset();
    m_kept.clear();
    Launch(task);
}

void TSolveThread::Resume(const model::TTask &task, const solver::TSearchState &state,
                          std::vector<std::vector<std::uint8_t>> solutions)
{
    if (m_running)
        return;
    m_resumeState = std::make_unique<solver::TSearchState>(state);
    m_kept = std::move(solutions);
    Launch(task);
}

void TSolveThread::Launch(const model::TTask &task)
{
    auto copy = std::make_unique<model::TTask>();
    CopyTaskForSolve(task, *copy);
    m_task = std::move(copy);
    {
        const std::lock_guard<std::mutex> lock(m_snapshotMutex);
        m_snapshot = SolveSnapshot{};
    }
    m_stop = std::stop_source();
    m_pauseRequested.store(false);
    m_solver.SetProgressCallback([this] { Publish(); });
    m_running = true;
    const int generation = ++m_generation;
    m_thread =
        std::thread([this, generation, stop = m_stop.get_token()] { Run(generation, stop); });
}

void TSolveThread::RequestStop()
{
    m_stop.request_stop();
}

void TSolveThread::RequestPause()
{
    m_pauseRequested.store(true);
    m_solver.RequestPause();
}

SolveSnapshot TSolveThread::Snapshot() const
{
    const std::lock_guard<std::mutex> lock(m_snapshotMutex);
    return m_snapshot;
}

solver::SolveEnd TSolveThread::Wait()
{
    Join();
    m_running = false;
    m_kept = {}; // the solver holds them again
    return m_end.load();
}

void TSolveThread::Run(int generation, std::stop_token stop)
{
    LowerThisThreadsPriority();
    m_end.store(m_resumeState ? m_solver.Resume(*m_task, *m_resumeState, m_kept, std::move(stop))
                              : m_solver.Solve(*m_task, std::move(stop)));
    // Delivered on the owner's thread; dropped when this object is gone.
    QMetaObject::invokeMethod(
        this, [this, generation] { ThreadDone(generation); }, Qt::QueuedConnection);
}

void TSolveThread::Publish()
{
    if (m_pauseRequested.load())
        m_solver.RequestPause();
    // Inside the progress call the solver's counters agree with each other.
    SolveSnapshot s;
    s.fraction = m_solver.Progress();
    s.deadEnds = m_solver.DeadEnds();
    s.solutions = m_solver.SolutionCount();
    {
        const std::lock_guard<std::mutex> lock(m_snapshotMutex);
        m_snapshot = s;
    }
    if (ProgressProbe)
        ProgressProbe();
}

void TSolveThread::ThreadDone(int generation)
{
    // A solve that was waited for has been handled already.
    if (generation != m_generation || !m_running)
        return;
    emit Finished(Wait());
}

void TSolveThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    m_solver.SetProgressCallback(nullptr);
}

} // namespace ui
