// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-out of the jobs of a search in parts and the merge of their
// results, apart from the messages that carry them: which job a searcher gets
// next, whether a result is the one of the job its searcher was given, and the
// results merged in job order whatever order they come in.
#pragma once

#include "search_files/merge.h"
#include "search_files/search_file.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cluster {

class TCoordinator
{
  public:
    // `merger` merges results of the jobs `jobs` (the same parts, in order);
    // `searchers` take jobs, numbered from 0.
    TCoordinator(searchfiles::TMerger &merger, const searchfiles::TBinding &binding,
                 std::vector<solver::TSearchState::TPart> jobs, int searchers);

    // The job file of the next job for `searcher`, which has none; nothing
    // when every job is handed out or no more results are needed.
    std::optional<searchfiles::TSearchFile> Hand(int searcher);
    // The result that `searcher` sends for the job it was handed: merged as
    // soon as the results of all jobs before it are. An English sentence when
    // it is not a result of that job, of this task and these options (then it
    // is not used).
    std::string Take(int searcher, searchfiles::TSearchFile result);
    // `searcher` was told to stop: the result of its job is not wanted.
    void Drop(int searcher) { m_handed[static_cast<std::size_t>(searcher)].reset(); }
    bool Busy(int searcher) const
    {
        return m_handed[static_cast<std::size_t>(searcher)].has_value();
    }

    // No more results are needed: the limit is reached among those merged, or
    // memory ran out in the merge.
    bool Decided() const { return m_over; }
    // Every job's result is merged, or no more are needed.
    bool Complete() const { return m_over || m_merger.Next() == Jobs(); }
    std::uint32_t Merged() const { return m_merger.Next(); }
    std::uint32_t Jobs() const { return static_cast<std::uint32_t>(m_jobs.size()); }
    // A checkpoint of the results merged so far (the jobs not merged are left to search).
    searchfiles::TSearchFile Checkpoint(double seconds) const;

  private:
    void Merge();

    searchfiles::TMerger &m_merger;
    searchfiles::TBinding m_binding;
    std::vector<solver::TSearchState::TPart> m_jobs;
    std::uint32_t m_next = 0;                                    // the next job to hand out
    std::vector<std::optional<std::uint32_t>> m_handed;          // per searcher: its job
    std::map<std::uint32_t, searchfiles::TSearchFile> m_waiting; // results ahead of the merge
    bool m_over = false;
};

} // namespace cluster
