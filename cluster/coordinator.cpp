// SPDX-License-Identifier: GPL-3.0-or-later
#include "coordinator.h"

#include <utility>

namespace cluster {

// One empty slot per searcher in m_handed, so every searcher starts with no job and Busy is false
// for all of them.
TCoordinator::TCoordinator(searchfiles::TMerger &merger, const searchfiles::TBinding &binding,
                           std::vector<solver::TSearchState::TPart> jobs, int searchers)
    : m_merger(merger)
    , m_binding(binding)
    , m_jobs(std::move(jobs))
    , m_handed(static_cast<std::size_t>(searchers))
{
    // A merger that is already decided makes Hand return nothing from the first call on.
    m_over = m_merger.Decided();
}

std::optional<searchfiles::TSearchFile> TCoordinator::Hand(int searcher)
{
    // m_next only grows, and neither Drop nor a rejected result hands a job back, so each job
    // index is handed out at most once.
    if (m_over || m_next == Jobs())
        return std::nullopt;
    searchfiles::TSearchFile job;
    job.kind = searchfiles::FileKind::Job;
    job.binding = m_binding;
    job.job = m_next;
    job.jobs = Jobs();
    job.jobPart = m_jobs[m_next];
    // This overwrites the searcher's slot, which relies on the precondition that the searcher
    // holds no job.
    m_handed[static_cast<std::size_t>(searcher)] = m_next++;
    return job;
}

std::string TCoordinator::Take(int searcher, searchfiles::TSearchFile result)
{
    std::optional<std::uint32_t> &handed = m_handed[static_cast<std::size_t>(searcher)];
    if (!handed)
        return "a result came without a job";
    const std::string mismatch =
        searchfiles::BindingMismatch(result, searchfiles::FileKind::Result, m_binding);
    if (!mismatch.empty())
        return mismatch;
    // Job numbers are shown counting from 1: if job index 2 of 5 was handed out, the message reads
    // "not of job 3 of 5".
    if (result.job != *handed || result.jobs != Jobs() ||
        !(result.jobPart.start == m_jobs[*handed].start) ||
        !(result.jobPart.end == m_jobs[*handed].end))
        return "the result is of job " + std::to_string(result.job + 1) + " of " +
               std::to_string(result.jobs) + ", not of job " + std::to_string(*handed + 1) +
               " of " + std::to_string(Jobs()) + " that it was given";
    if (!result.ended)
        return "the result of job " + std::to_string(*handed + 1) + " is of a search not ended";
    const std::uint32_t job = *handed;
    // The slot is freed before the merge, so the searcher can take a new job even while its result
    // waits in m_waiting.
    handed.reset();
    // Once the search is over, a valid result is still accepted with no error, but it is not kept.
    if (!m_over)
        m_waiting.emplace(job, std::move(result));
    Merge();
    return {};
}

void TCoordinator::Merge()
{
    while (!m_over) {
        // Results wait until theirs is the merger's next job. For example, if the results of jobs
        // 2 and 1 arrive while Next is 0, both wait; when job 0's result comes, the loop adds 0,
        // then 1, then 2.
        const auto it = m_waiting.find(m_merger.Next());
        if (it == m_waiting.end())
            return;
        const bool more = m_merger.Add(it->second);
        m_waiting.erase(it);
        // Add returning false (memory ran out) also ends the search.
        m_over = !more || m_merger.Decided();
    }
    // After the search is over, no waiting result is ever merged, so their solutions are freed
    // here.
    m_waiting.clear();
}

searchfiles::TSearchFile TCoordinator::Checkpoint(double seconds) const
{
    return m_merger.Checkpoint(m_binding, seconds);
}

} // namespace cluster
