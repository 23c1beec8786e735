#include "job_search.h"

#include "model/task.h"
#include "model/task_file.h"

#include <chrono>
#include <string_view>
#include <vector>

namespace cluster {

searchfiles::TBinding BindingOf(const model::TTask &task, const solver::TSolver &solver)
{
    searchfiles::TBinding binding;
    const std::vector<std::uint8_t> bytes = model::TaskBytes(task, false);
    searchfiles::TaskHash(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                          binding.taskHash);
    binding.mode = task.rotation;
    binding.count = solver.CountOnly();
    binding.limit = solver.CountOnly() ? 0 : solver.SolutionLimit();
    binding.cells = task.field().cellCount;
    binding.figures = task.count - 1;
    return binding;
}

std::optional<searchfiles::TSearchFile> SearchJob(solver::TSolver &solver,
                                                  const model::TTask &task,
                                                  const searchfiles::TSearchFile &job)
{
    solver::TSearchState state;
    state.fraction = job.jobPart.startFraction;
    state.parts.push_back(job.jobPart);
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveEnd end = solver.Resume(task, state, {});
    if (end == solver::SolveEnd::Stopped)
        return std::nullopt;

    searchfiles::TSearchFile result;
    result.kind = searchfiles::FileKind::Result;
    result.binding = job.binding;
    result.job = job.job;
    result.jobs = job.jobs;
    result.jobPart = job.jobPart;
    result.ended = true;
    result.end = end;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.state.nodes = solver.NodeCount();
    result.state.typeDeadEnds = solver.TypeDeadEnds();
    result.state.cellDeadEnds = solver.CellDeadEnds();
    result.state.counted = solver.CountOnly() ? solver.FoundCount() : 0;
    result.state.fraction = job.jobPart.endFraction;
    result.solutions.reserve(static_cast<std::size_t>(solver.SolutionCount()));
    for (int i = 0; i < solver.SolutionCount(); ++i) {
        const std::uint8_t *cells = solver.Solution(i);
        result.solutions.emplace_back(cells, cells + solver.CellCount());
    }
    return result;
}

} // namespace cluster
