// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_searcher.h"

#include "job_search.h"

#include <utility>

namespace cluster {

TLocalSearcher::TLocalSearcher(const model::TTask &task, solver::TSolver &solver)
    : m_task(task)
    , m_solver(solver)
{
    // The thread is started last, after every member it reads has been set up.
    m_thread = std::thread(&TLocalSearcher::Loop, this);
}

TLocalSearcher::~TLocalSearcher()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        // Requesting the stop under the lock ends a running SearchJob, and m_quit makes Loop
        // return; join then waits for that search to finish.
        m_stop.request_stop();
    }
    m_wake.notify_all();
    m_thread.join();
}

void TLocalSearcher::Give(searchfiles::TSearchFile job)
{
    {
        const std::lock_guard lock(m_mutex);
        // A fresh stop source for each job, so the stop of an earlier job cannot stop this one.
        m_stop = std::stop_source();
        m_job = std::move(job);
        // Set here rather than in the thread, so Busy is true as soon as Give returns.
        m_searching = true;
    }
    m_wake.notify_all();
}

bool TLocalSearcher::Busy() const
{
    const std::lock_guard lock(m_mutex);
    // Busy stays true while a result waits, so a new job is never given before the last result is
    // taken.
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
    m_stop.request_stop();
    // A job the thread has not yet taken is dropped here; a job already being searched keeps
    // m_searching set until Loop sees the stop and drops its result.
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
        // A copy of this job's stop source: a later Give replaces m_stop, but the check below
        // still reads this job's stop.
        const std::stop_source stop = m_stop;
        lock.unlock();
        std::optional<searchfiles::TSearchFile> result =
            SearchJob(m_solver, m_task, job, stop.get_token());
        lock.lock();
        if (!stop.stop_requested())
            m_result = std::move(result);
        m_searching = false;
    }
}

} // namespace cluster
