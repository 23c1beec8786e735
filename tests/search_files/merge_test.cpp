// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs searched apart and merged in order give the results of one search:
// the solutions in their order, the count and every counter, also where the
// limit falls inside a job and where jobs find the same solutions.
#include "random_tasks.h"
#include "search_files/merge.h"
#include "solver/check_task.h"

#include <gtest/gtest.h>

#include <random>

using namespace solver_test;

namespace {

// Searches each part alone, as a job does, and returns its result.
searchfiles::TSearchFile SolveJob(const model::TTask &task,
                                  const std::vector<solver::TSearchState::TPart> &jobs,
                                  std::uint32_t job, int limit, bool count, int threads)
{
    // A fresh solver for each job means no counter or solution carries over from another job. The
    // limit and count mode passed in are the same ones the merging solver gets in the tests below.
    solver::TSolver s;
    s.SetCountOnly(count);
    s.SetSolutionLimit(limit);
    s.SetThreads(threads);
    solver::TSearchState state;
    // The state holds only this job's part, so Resume searches from that part's start position to
    // its end position. The empty list passed below means no solutions were found before it.
    state.parts = {jobs[job]};
    searchfiles::TSearchFile result;
    result.kind = searchfiles::FileKind::Result;
    result.job = job;
    result.jobs = static_cast<std::uint32_t>(jobs.size());
    result.jobPart = jobs[job];
    // How the search ended is stored together with ended = true, so the merger receives this job
    // as a finished result.
    result.end = s.Resume(task, state, {});
    result.ended = true;
    result.state.nodes = s.NodeCount();
    result.state.typeDeadEnds = s.TypeDeadEnds();
    result.state.cellDeadEnds = s.CellDeadEnds();
    // counted is filled only in count mode; otherwise it stays 0 and the solutions list carries
    // the results.
    result.state.counted = count ? s.FoundCount() : 0;
    // Each solution is copied as CellCount bytes, starting at the pointer Solution(i) returns.
    for (int i = 0; i < s.SolutionCount(); ++i)
        result.solutions.emplace_back(s.Solution(i), s.Solution(i) + s.CellCount());
    return result;
}

} // namespace

TEST(Merge, JobsSearchedApartGiveTheResultsOfOneSearch)
{
    std::mt19937 rng(9127);
    int checked = 0, decidedInside = 0;
    // At most 40 random tasks are drawn, and the loop stops once 6 of them have been used.
    for (int round = 0; round < 40 && checked < 6; ++round) {
        const RandomTask r = MakeRandomSplitTask(rng);
        const auto task = MakeTask(r.field, r.figures, r.mode);
        if (!solver::CheckTask(*task, nullptr))
            continue;
        SCOPED_TRACE("round " + std::to_string(round));
        solver::TSolver one;
        one.Solve(*task);
        // Only tasks whose whole search takes between 500 and 30000 nodes are compared; the others
        // are skipped without counting.
        if (one.NodeCount() > 30000 || one.NodeCount() < 500)
            continue;
        ++checked;
        // all is the solution count of the whole search. The limit all / 2 + 1 below cuts the
        // search part way: 7 solutions give a limit of 4.
        const int all = one.SolutionCount();
        // 1, 9 and 300 jobs are tried. The tree may offer fewer cut points than asked for, so the
        // size is only checked as at most jobCount.
        for (const int jobCount : {1, 9, 300}) {
            solver::TSolver splitter;
            std::vector<solver::TSearchState::TPart> jobs;
            ASSERT_TRUE(splitter.SplitOrder(*task, jobCount, jobs));
            ASSERT_FALSE(jobs.empty());
            EXPECT_LE(jobs.size(), static_cast<std::size_t>(std::max(jobCount, 1)));
            // The parts must cover the order with no gap. An empty start is the beginning, an
            // empty end is the end, each end equals the next start, and the fractions do not go
            // back.
            EXPECT_TRUE(jobs.front().start.empty());
            EXPECT_TRUE(jobs.back().end.empty());
            for (std::size_t j = 1; j < jobs.size(); ++j) {
                EXPECT_EQ(jobs[j - 1].end, jobs[j].start);
                EXPECT_LE(jobs[j - 1].endFraction, jobs[j].startFraction);
            }
            // Cut the same order again, further: the parts still fit together.
            std::vector<solver::TSearchState::TPart> finer = jobs;
            // finer starts as a copy of jobs and is split again into up to three times as many
            // parts. It must not come out with fewer parts, and its parts must still meet end to
            // start.
            ASSERT_TRUE(splitter.SplitOrder(*task, jobCount * 3, finer));
            EXPECT_GE(finer.size(), jobs.size());
            for (std::size_t j = 1; j < finer.size(); ++j)
                EXPECT_EQ(finer[j - 1].end, finer[j].start);
            for (const auto *parts : {&jobs, &finer})
                for (const int limit : {solver::kMaxSolutions, all / 2 + 1, 1, 0}) {
                    const bool count = limit == 0;
                    SCOPED_TRACE(
                        std::to_string(parts->size()) + " jobs, " +
                        (count ? std::string("counting") : "limit " + std::to_string(limit)));
                    solver::TSolver base;
                    base.SetCountOnly(count);
                    base.SetSolutionLimit(limit);
                    // The single search with the same settings gives the reference end and
                    // results.
                    const solver::SolveEnd end = base.Solve(*task);

                    solver::TSolver merged;
                    merged.SetCountOnly(count);
                    merged.SetSolutionLimit(limit);
                    searchfiles::TMerger merger(merged, *task, *parts);
                    // Jobs are added in exactly the order Next asks for, which the assert checks
                    // is 0, 1, 2 and so on. The loop stops as soon as the merger has decided,
                    // which may be before the last job. Threads alternate between 1 and 2, so the
                    // result must not depend on the thread count.
                    for (std::uint32_t j = 0; !merger.Decided(); ++j) {
                        ASSERT_EQ(merger.Next(), j);
                        merger.Add(
                            SolveJob(*task, *parts, j, limit, count, 1 + static_cast<int>(j % 2)));
                    }
                    decidedInside += merger.Next() < parts->size();
                    // Finish must report the same end as the single search. ExpectSameResults then
                    // compares the solutions and counters.
                    EXPECT_EQ(merger.Finish(), end);
                    ExpectSameResults(merged, base);
                }
        }
    }
    EXPECT_GE(checked, 5);
    EXPECT_GT(decidedInside, 5);
}

// A merge stopped half way goes on from its checkpoint, in a merge or in one
// search of the parts left.
TEST(Merge, CheckpointOfAMergeGoesOn)
{
    std::mt19937 rng(9128);
    int checked = 0;
    for (int round = 0; round < 40 && checked < 6; ++round) {
        const RandomTask r = MakeRandomSplitTask(rng);
        const auto task = MakeTask(r.field, r.figures, r.mode);
        if (!solver::CheckTask(*task, nullptr))
            continue;
        solver::TSolver one;
        one.Solve(*task);
        // The task needs at least 4 solutions and 2000 nodes. The limit below is one less than the
        // solution count (10 solutions give 9), so the search stops late but before its end.
        if (one.NodeCount() > 30000 || one.NodeCount() < 2000 || one.SolutionCount() < 4)
            continue;
        ++checked;
        SCOPED_TRACE("round " + std::to_string(round));
        const int limit = one.SolutionCount() - 1;
        solver::TSolver splitter;
        std::vector<solver::TSearchState::TPart> jobs;
        ASSERT_TRUE(splitter.SplitOrder(*task, 30, jobs));
        solver::TSolver first;
        first.SetSolutionLimit(limit);
        searchfiles::TMerger merger(first, *task, jobs);
        // Only the first half of the 30 jobs is added, fewer if the merge decides earlier, so the
        // checkpoint is taken half way.
        for (std::uint32_t j = 0; j < jobs.size() / 2 && !merger.Decided(); ++j)
            merger.Add(SolveJob(*task, jobs, j, limit, false, 1));
        searchfiles::TBinding binding;
        binding.limit = limit;
        binding.cells = one.CellCount();
        binding.figures = task->count - 1;
        searchfiles::TSearchFile read;
        // The checkpoint is encoded, then decoded back. It must read without error and keep the
        // 1.5 seconds it was given.
        ASSERT_EQ(searchfiles::Decode(searchfiles::Encode(merger.Checkpoint(binding, 1.5)), read),
                  searchfiles::ReadError::None);
        EXPECT_EQ(read.seconds, 1.5);

        solver::TSolver base;
        base.SetSolutionLimit(limit);
        const solver::SolveEnd end = base.Solve(*task);
        // The parts left as jobs of a new merge...
        solver::TSolver second;
        second.SetSolutionLimit(limit);
        // read.state.parts holds the parts still unsearched; they become the jobs of a new merger.
        // That merger also takes &read, and the test expects it to end with the same results as
        // one whole search.
        const std::vector<solver::TSearchState::TPart> left = read.state.parts;
        searchfiles::TMerger more(second, *task, left, &read);
        for (std::uint32_t j = 0; !more.Decided(); ++j)
            more.Add(SolveJob(*task, left, j, limit, false, 2));
        EXPECT_EQ(more.Finish(), end);
        ExpectSameResults(second, base);
        // ...or searched in one go.
        solver::TSolver resumed;
        resumed.SetSolutionLimit(limit);
        // Resume starts from the checkpoint's state and the solutions found so far. It must end
        // the same way as the whole search.
        EXPECT_EQ(resumed.Resume(*task, read.state, read.solutions), end);
        ExpectSameResults(resumed, base);
    }
    EXPECT_GE(checked, 4);
}
