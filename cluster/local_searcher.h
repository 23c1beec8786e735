// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinator's own searcher: a thread of the coordinating process that
// searches the jobs handed to it with a solver of its own, while the
// process's main thread carries the messages and merges. It never calls MPI.
#pragma once

#include "search_files/search_file.h"
#include "solver/solver.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace model {
class TTask;
}

namespace cluster {

class TLocalSearcher
{
  public:
    // `solver` set up with the options (threads, limit, counting).
    TLocalSearcher(const model::TTask &task, solver::TSolver &solver);
    ~TLocalSearcher(); // leaves the job it searches and ends the thread
    TLocalSearcher(const TLocalSearcher &) = delete;
    TLocalSearcher &operator=(const TLocalSearcher &) = delete;

    // A job to search; the searcher has none (not Busy).
    void Give(searchfiles::TSearchFile job);
    // Searching a job, or holding its result.
    bool Busy() const;
    // The result of the job given, once searched.
    std::optional<searchfiles::TSearchFile> TakeResult();
    // Leaves the job being searched: no result comes for it.
    void Stop();

  private:
    void Loop();

    const model::TTask &m_task;
    solver::TSolver &m_solver;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<searchfiles::TSearchFile> m_job;    // given, not yet taken by the thread
    std::optional<searchfiles::TSearchFile> m_result; // searched, not yet taken
    bool m_searching = false;
    bool m_quit = false;
    std::stop_source m_stop; // the stop of the job given last
    std::thread m_thread;
};

} // namespace cluster
