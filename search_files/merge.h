// SPDX-License-Identifier: GPL-3.0-or-later
// Combines the results of jobs searched apart, in the order of their parts,
// into what one search of the whole task gives: the same solutions in the
// same order, the same count and dead ends.
#pragma once

#include "search_files/search_file.h"
#include "solver/solver.h"

#include <cstdint>
#include <vector>

namespace model {
class TTask;
}

namespace searchfiles {

// Takes the results one after another in job order (any thread, but one at a
// time); the solver gets the final results from Finish. With a solution limit,
// the results decide the output once the limit is reached among them, and the
// job where that happened is searched again here up to the limit, so that the
// counters stop where those of one search stop.
class TMerger
{
  public:
    // `jobs`: the parts of all jobs in order; `base`: counters and kept
    // solutions of a checkpoint the jobs continue (empty for a fresh run).
    TMerger(solver::TSolver &solver, const model::TTask &task,
            std::vector<solver::TSearchState::TPart> jobs, const TSearchFile *base = nullptr);

    // Adds the result of job `next` (the results must come in order). False
    // when no more results are needed (the limit is reached) or memory ran out.
    bool Add(const TSearchFile &result);
    std::uint32_t Next() const; // the next job whose result is wanted
    bool Decided() const;       // no more results needed

    // A checkpoint of what is merged: counters and kept solutions of the jobs
    // added, and the parts of the jobs not added yet.
    TSearchFile Checkpoint(const TBinding &binding, double seconds) const;

    // Ends the merge: the solver then holds the results of one search of the
    // whole task (solutions, counters, end), as after TSolver::Solve.
    solver::SolveEnd Finish();

  private:
    // The counters and kept solutions of the jobs added, and the parts left.
    solver::TSearchState State() const;
    std::vector<std::vector<std::uint8_t>> Kept() const;

    solver::TSolver &m_solver;
    const model::TTask &m_task;
    std::vector<solver::TSearchState::TPart> m_jobs;
    solver::TSearchState m_sum; // counters of the base and the jobs added
    std::uint32_t m_next = 0;   // jobs added
    bool m_prepared = false;    // the solver holds the kept solutions
    bool m_decided = false;     // job m_next reaches the limit: searched again at the end
    int m_keptBefore = 0;       // solutions kept before job m_next
    bool m_failed = false;
};

} // namespace searchfiles
