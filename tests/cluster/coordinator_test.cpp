// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-out and merge of the jobs of a search in parts, without MPI: the
// results of the jobs, taken in any order from several searchers, merge into
// the results of one search, and a result that is not the one of the job its
// searcher was given is refused before it is used.
#include "app/command_line.h"
#include "cluster/coordinator.h"
#include "cluster/job_search.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "search_files/merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace {

using searchfiles::TSearchFile;

// Reads an example task by name from PLENIX_EXAMPLES into a new task; when the file cannot be read
// the test fails but an empty task still comes back. A rotation of 0 or more replaces the file's
// before the summary is recounted.
std::unique_ptr<model::TTask> Sample(const std::string &name, model::EditState &edit,
                                     int rotation = -1)
{
    const std::string file = std::string(PLENIX_EXAMPLES) + "/" + name + ".f3d";
    std::optional<model::TaskFileData> read = model::ReadTask(file, nullptr);
    EXPECT_TRUE(read) << file;
    auto task = std::make_unique<model::TTask>();
    if (!read)
        return task;
    model::TakeReadTask(std::move(*read), *task, edit);
    if (rotation >= 0)
        task->rotation = rotation;
    task->RecountSummary();
    return task;
}

// Every solver in these tests is set up here, so the whole search, the merge and the job searches
// share the limit, the count mode and one thread.
void Configure(solver::TSolver &solver, int limit, bool count)
{
    solver.SetSolutionLimit(limit);
    solver.SetCountOnly(count);
    solver.SetThreads(1);
}

// searchers is how many searchers take jobs, jobs the number of parts asked of SplitOrder; the
// parts it actually makes are counted from its output.
struct TMergeCase
{
    const char *name;
    const char *task;
    int limit;
    bool count;
    int searchers;
    int jobs;
};

// Searchers 0..n-1 take jobs in turn; each round the results come back in the
// opposite order, and every third round one searcher keeps its result back a
// round longer, so that results arrive well ahead of the merge.
TEST(Coordinator, ResultsInAnyOrderMergeToOneSearch)
{
    const TMergeCase cases[] = {
        {"every solution", "pentominoes_8x8_hole", solver::kMaxSolutions, false, 3, 40},
        {"limit in a middle job", "soma_3x3x3", 100, false, 3, 40},
        {"limit in the first job", "pentominoes_20x3", 1, false, 2, 24},
        {"count", "soma_3x3x3", solver::kMaxSolutions, true, 4, 64},
        {"one searcher", "pentominoes_10x3x2", solver::kMaxSolutions, false, 1, 16},
    };
    for (const TMergeCase &c : cases) {
        SCOPED_TRACE(c.name);
        model::EditState edit;
        const auto task = Sample(c.task, edit);
        solver::TSolver whole;
        Configure(whole, c.limit, c.count);
        // The one-piece search whose end, counters and solutions the merge must match.
        const solver::SolveEnd wholeEnd = whole.Solve(*task);

        solver::TSolver merging;
        Configure(merging, c.limit, c.count);
        std::vector<solver::TSearchState::TPart> parts;
        ASSERT_TRUE(merging.SplitOrder(*task, c.jobs, parts));
        // More parts than searchers, so that every searcher gets a job in the first round and some
        // get several.
        ASSERT_GT(parts.size(), static_cast<std::size_t>(c.searchers));
        searchfiles::TMerger merger(merging, *task, parts);
        cluster::TCoordinator coordinator(merger, cli::BindingOf(*task, edit, merging), parts,
                                          c.searchers);
        solver::TSolver searching;
        Configure(searching, c.limit, c.count);

        // Results kept back from the previous round, each with the searcher that sent it.
        std::vector<std::pair<int, TSearchFile>> held;
        int handed = 0;
        for (int round = 0;; ++round) {
            std::vector<std::pair<int, TSearchFile>> results;
            for (int s = 0; s < c.searchers; ++s) {
                if (coordinator.Busy(s))
                    continue; // its result is held back
                // Hand gives no job once every part has been handed out, nor any job past the
                // limit once that is decided.
                const std::optional<TSearchFile> job = coordinator.Hand(s);
                if (!job)
                    continue;
                ++handed;
                const std::optional<TSearchFile> result =
                    cluster::SearchJob(searching, *task, *job);
                ASSERT_TRUE(result);
                results.emplace_back(s, *result);
            }
            // The run ends when a round hands out no job and nothing is held.
            if (results.empty() && held.empty())
                break;
            std::vector<std::pair<int, TSearchFile>> later;
            // On rounds 0, 3, 6 and so on, with at least two results, the first searcher's result
            // is held: with 3 searchers, searcher 0's round-0 result is taken only after round 1's
            // results of searchers 2 and 1, since searcher 0 stays busy and gets no job in round
            // 1.
            if (round % 3 == 0 && results.size() > 1) {
                later.push_back(std::move(results.front()));
                results.erase(results.begin());
            }
            // This round's results go in the reverse order of hand-out, and each must be accepted,
            // an empty message meaning taken.
            for (auto it = results.rbegin(); it != results.rend(); ++it)
                ASSERT_EQ(coordinator.Take(it->first, std::move(it->second)), "");
            for (auto &[s, result] : held)
                ASSERT_EQ(coordinator.Take(s, std::move(result)), "");
            held = std::move(later);
        }
        EXPECT_TRUE(coordinator.Complete());
        // When the whole search stopped at its limit, the coordinator must have decided so itself
        // and handed out fewer jobs than there are parts.
        if (wholeEnd == solver::SolveEnd::LimitReached) {
            EXPECT_TRUE(coordinator.Decided());
            EXPECT_LT(handed, static_cast<int>(parts.size())) << "jobs past the limit handed out";
        } else {
            EXPECT_EQ(handed, static_cast<int>(parts.size()));
        }
        // After completion no searcher gets a job.
        EXPECT_FALSE(coordinator.Hand(0));

        // Finish ends the merge; its end, counters and solutions must equal the whole search's,
        // solutions compared in the same order, byte by byte over CellCount bytes.
        EXPECT_EQ(merger.Finish(), wholeEnd);
        EXPECT_EQ(merging.FoundCount(), whole.FoundCount());
        EXPECT_EQ(merging.TypeDeadEnds(), whole.TypeDeadEnds());
        EXPECT_EQ(merging.CellDeadEnds(), whole.CellDeadEnds());
        EXPECT_EQ(merging.NodeCount(), whole.NodeCount());
        ASSERT_EQ(merging.SolutionCount(), whole.SolutionCount());
        for (int i = 0; i < whole.SolutionCount(); ++i) {
            ASSERT_EQ(std::memcmp(merging.Solution(i), whole.Solution(i),
                                  static_cast<std::size_t>(whole.CellCount())),
                      0)
                << "solution " << i + 1;
        }
    }
}

// Each wrong result is refused with its reason and leaves the coordinator as
// it was: the right result of the same job is then taken and merged.
TEST(Coordinator, RefusesAResultOfAnotherJobTaskOrOptions)
{
    // spoil changes one field of a right result; reason is a part of the refusal's message, and an
    // empty reason matches any message.
    struct TWrongCase
    {
        const char *name;
        void (*spoil)(TSearchFile &);
        const char *reason; // a part of the message
    };
    const TWrongCase cases[] = {
        {"next job", [](TSearchFile &r) { ++r.job; }, "not of job 2 of"},
        {"other job count", [](TSearchFile &r) { ++r.jobs; }, "not of job 2 of"},
        {"other part", [](TSearchFile &r) { r.jobPart.start.push_back(0); }, "not of job 2 of"},
        {"not ended", [](TSearchFile &r) { r.ended = false; }, "not ended"},
        {"other limit", [](TSearchFile &r) { ++r.binding.limit; }, ""},
        {"other task", [](TSearchFile &r) { r.binding.taskHash[0] ^= 1; }, ""},
        {"a job, not a result", [](TSearchFile &r) { r.kind = searchfiles::FileKind::Job; }, ""},
    };
    model::EditState edit;
    const auto task = Sample("soma_3x3x3", edit);
    solver::TSolver merging;
    Configure(merging, solver::kMaxSolutions, false);
    std::vector<solver::TSearchState::TPart> parts;
    ASSERT_TRUE(merging.SplitOrder(*task, 8, parts));
    searchfiles::TMerger merger(merging, *task, parts);
    cluster::TCoordinator coordinator(merger, cli::BindingOf(*task, edit, merging), parts, 2);
    solver::TSolver searching;
    Configure(searching, solver::kMaxSolutions, false);

    // Before any job is handed out, a result from searcher 1 is refused.
    EXPECT_NE(coordinator.Take(1, TSearchFile()), "") << "a result without a job";
    const std::optional<TSearchFile> first = coordinator.Hand(0);
    // second is the second job handed out, the one the refusals name as job 2.
    const std::optional<TSearchFile> second = coordinator.Hand(1);
    ASSERT_TRUE(first && second);
    const std::optional<TSearchFile> right = cluster::SearchJob(searching, *task, *second);
    ASSERT_TRUE(right);
    // Each spoilt copy is refused and searcher 1 stays busy, so the right result of the same job
    // can still be taken afterwards.
    for (const TWrongCase &c : cases) {
        SCOPED_TRACE(c.name);
        TSearchFile wrong = *right;
        c.spoil(wrong);
        const std::string message = coordinator.Take(1, wrong);
        EXPECT_NE(message, "");
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_TRUE(coordinator.Busy(1));
    }
    // The right result is refused when it comes from the searcher that was not given its job.
    EXPECT_NE(coordinator.Take(0, *right), "") << "the result of searcher 1's job from searcher 0";
    // The right results are now taken, the second job's before the first's.
    EXPECT_EQ(coordinator.Take(1, *right), "");
    EXPECT_EQ(coordinator.Take(0, *cluster::SearchJob(searching, *task, *first)), "");
    // With both results taken, the merger's Next is 2.
    EXPECT_EQ(merger.Next(), 2u);
}

// A job whose stop was asked for, here before it began, has no result; the
// same solver then searches the job to its result.
TEST(SearchJob, AStoppedJobHasNoResult)
{
    model::EditState edit;
    const auto task = Sample("soma_3x3x3", edit);
    solver::TSolver solver;
    Configure(solver, solver::kMaxSolutions, false);
    std::vector<solver::TSearchState::TPart> parts;
    ASSERT_TRUE(solver.SplitOrder(*task, 4, parts));
    // A job file for the first part, bound to this task, edit state and solver settings, with the
    // count of jobs from the parts made.
    TSearchFile job;
    job.kind = searchfiles::FileKind::Job;
    job.binding = cli::BindingOf(*task, edit, solver);
    job.jobs = static_cast<std::uint32_t>(parts.size());
    job.jobPart = parts[0];
    std::stop_source stop;
    // The stop is asked for before the search begins, so SearchJob gives no result and visits no
    // node.
    stop.request_stop();
    EXPECT_FALSE(cluster::SearchJob(solver, *task, job, stop.get_token()));
    EXPECT_EQ(solver.NodeCount(), 0u);
    // Without a stop token the same solver then searches the job to its end.
    const std::optional<TSearchFile> result = cluster::SearchJob(solver, *task, job);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, solver::SolveEnd::Finished);
    EXPECT_GT(result->state.nodes, 0u);
}

} // namespace
