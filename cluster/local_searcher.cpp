#include "local_searcher.h"

#include "job_search.h"

#include <utility>

namespace cluster {

TLocalSearcher::TLocalSearcher(const model::TTask &task, solver::TSolver &solver)
    : m_task(task)
    , m_solver(solver)
{
    m_solver.SetProgressCallback([this]() {
        if (m_stop.load(std::memory_order_relaxed))
            m_solver.RequestStop();
    });
    m_thread = std::thread(&TLocalSearcher::Loop, this);
}

TLocalSearcher::~TLocalSearcher()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    m_solver.SetProgressCallback(nullptr);
}

void TLocalSearcher::Give(searchfiles::TSearchFile job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = false;
        m_job = std::move(job);
        m_searching = true;
    }
    m_wake.notify_all();
}

bool TLocalSearcher::Busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_searching || m_result.has_value();
}

std::optional<searchfiles::TSearchFile> TLocalSearcher::TakeResult()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_result, std::nullopt);
}

void TLocalSearcher::Stop()
{
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    if (m_job) {
        m_job.reset();
        m_searching = false;
    }
    m_result.reset();
}

void TLocalSearcher::Loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this]() { return m_quit || m_job.has_value(); });
        if (m_quit)
            return;
        const searchfiles::TSearchFile job = std::move(*m_job);
        m_job.reset();
        lock.unlock();
        std::optional<searchfiles::TSearchFile> result = SearchJob(m_solver, m_task, job);
        lock.lock();
        if (!m_stop)
            m_result = std::move(result);
        m_searching = false;
    }
}

} // namespace cluster
