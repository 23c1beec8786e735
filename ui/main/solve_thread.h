// SPDX-License-Identifier: GPL-3.0-or-later
// A solve of the main window on a thread of its own. The thread solves a copy
// of the task, so the window may repaint and redraw the task meanwhile; the
// solver's progress call only publishes a snapshot of the counters, which the
// window reads with its timer. When the solve has returned, Finished arrives
// on the window's thread, and the solver's results may be read. A solve may
// also go on from where a paused one of the same task ended.
#pragma once

#include "model/task.h"
#include "solver/solver.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace ui {

// The counters of a running solve, as its last progress call saw them.
struct SolveSnapshot
{
    double fraction = 0.0; // Progress(): done part of the search (NaN before a level branched)
    std::uint64_t deadEnds = 0;
    int solutions = 0;
};

// Copies every record of `source` that the solver reads (cells, boxes, order,
// selection) and the orientation mode into `target`.
void CopyTaskForSolve(const model::TTask &source, model::TTask &target);

class TSolveThread : public QObject
{
    Q_OBJECT

  public:
    explicit TSolveThread(solver::TSolver &solver, QObject *parent = nullptr);
    // Stops a running solve and waits for its thread.
    ~TSolveThread() override;
    TSolveThread(const TSolveThread &) = delete;
    TSolveThread &operator=(const TSolveThread &) = delete;

    // Copies the task and solves the copy on a new thread with a priority below
    // the caller's. Only when no solve runs.
    void Start(const model::TTask &task);
    // The same for a solve that goes on from a paused one of this task:
    // `state` and `solutions` as the solver left them when it paused.
    void Resume(const model::TTask &task, const solver::TSearchState &state,
                std::vector<std::vector<std::uint8_t>> solutions);
    // A solve was started and Finished has not been sent for it yet.
    bool Running() const { return m_running; }
    SolveSnapshot Snapshot() const;
    // Asks the running solve to stop, whether it is still being set up or
    // already searching; it ends as Stopped.
    void RequestStop();
    // The same for the pause flag: the solve ends so that it can go on
    // (the solver must be pausable).
    void RequestPause();
    // A stop or a pause was requested for the running solve.
    bool EndRequested() const { return m_stop.stop_requested() || m_pauseRequested.load(); }
    // Waits until the thread has ended and returns how the solve ended; Finished
    // is then no longer sent for this solve. Only while Running.
    solver::SolveEnd Wait();

    // Runs on the solver's thread at every progress call, after the snapshot
    // is published (tests hold the solve there).
    std::function<void()> ProgressProbe;

  signals:
    // On the thread of this object, once per solve that was not waited for.
    void Finished(solver::SolveEnd end);

  private:
    void Launch(const model::TTask &task);
    void Run(int generation, std::stop_token stop); // the solver's thread
    void Publish();                                 // the solver's progress call
    void ThreadDone(int generation);                // on the owner's thread, queued by Run
    void Join();

    solver::TSolver &m_solver;
    std::unique_ptr<model::TTask> m_task; // the copy being solved, kept until the next solve
    // A solve that goes on: where the paused one ended and what it kept.
    std::unique_ptr<solver::TSearchState> m_resumeState;
    std::vector<std::vector<std::uint8_t>> m_kept;
    std::thread m_thread;
    bool m_running = false;
    int m_generation = 0; // solves started
    std::atomic<solver::SolveEnd> m_end{solver::SolveEnd::Finished};
    std::stop_source m_stop; // the stop of the solve last started
    std::atomic<bool> m_pauseRequested{false};
    mutable std::mutex m_snapshotMutex;
    SolveSnapshot m_snapshot;
};

} // namespace ui
