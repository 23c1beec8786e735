// SPDX-License-Identifier: GPL-3.0-or-later
#include "job_search.h"

#include <chrono>

namespace cluster {

std::optional<searchfiles::TSearchFile> SearchJob(solver::TSolver &solver, const model::TTask &task,
                                                  const searchfiles::TSearchFile &job,
                                                  std::stop_token stop)
{
    // The state holds only the job's part and starts at that part's fraction, so Resume searches
    // that slice alone.
    solver::TSearchState state;
    state.fraction = job.jobPart.startFraction;
    state.parts.push_back(job.jobPart);
    const auto start = std::chrono::steady_clock::now();
    // A stop gives no result; any other end, such as a reached limit, still produces a result
    // file.
    const solver::SolveEnd end = solver.Resume(task, state, {}, std::move(stop));
    if (end == solver::SolveEnd::Stopped)
        return std::nullopt;

    searchfiles::TSearchFile result;
    result.kind = searchfiles::FileKind::Result;
    result.binding = job.binding;
    result.job = job.job;
    result.jobs = job.jobs;
    result.jobPart = job.jobPart;
    // Take rejects any result whose ended flag is not set.
    result.ended = true;
    result.end = end;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.state.nodes = solver.NodeCount();
    result.state.typeDeadEnds = solver.TypeDeadEnds();
    result.state.cellDeadEnds = solver.CellDeadEnds();
    // The count is filled in only in counting mode; otherwise the found solutions are listed
    // below.
    result.state.counted = solver.CountOnly() ? solver.FoundCount() : 0;
    // The fraction is set to the part's end, which marks the whole part as searched.
    result.state.fraction = job.jobPart.endFraction;
    result.solutions.reserve(static_cast<std::size_t>(solver.SolutionCount()));
    for (int i = 0; i < solver.SolutionCount(); ++i) {
        const std::uint8_t *cells = solver.Solution(i);
        // Each solution is copied out of the solver as CellCount bytes.
        result.solutions.emplace_back(cells, cells + solver.CellCount());
    }
    return result;
}

} // namespace cluster
