// SPDX-License-Identifier: GPL-3.0-or-later
// The search and the solution list: fixed edge cases, a plain reference
// search (same solutions in the same order, same dead ends) and an independent
// brute-force count on random tiny tasks.
#include "brute_force.h"
#include "random_tasks.h"
#include "reference_search.h"
#include "solver/check_task.h"
#include "solver/solver.h"
#include "stored_solutions.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <stop_token>
#include <thread>

namespace {

using namespace solver_test;
// Solves with the reference search and with the solver, finding the touched
// rows through cell masks and through cell lists, on the full matrix and
// narrowed at every node, with cover counts carried or counted, and expects
// the same.
void ExpectSameAsReference(const model::TTask &task, int limit = solver::kMaxSolutions)
{
    solver::TSolver prepared;
    ASSERT_TRUE(prepared.Prepare(task));
    const ReferenceResult expected = ReferenceSearch().Run(prepared, limit);

    struct Way
    {
        const char *name;
        bool masks;
        solver::TSearchTuning tuning;
    };
    const Way ways[] = {
        {"cell masks", true, {}},
        {"cell lists", false, {}},
        {"masks, narrowed at every node, counted covers", true, {0, 1, 1 << 30}},
        {"masks, narrowed at every node, carried covers", true, {0, 1, 0}},
        {"lists, narrowed at every node", false, {0, 1, 1 << 30}},
        {"masks, narrowed at a quarter", true, {0, 4, 2}},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        solver::TSolver s;
        s.SetCellMasks(way.masks ? solver::TSolver::CellMasks::Always
                                 : solver::TSolver::CellMasks::Never);
        s.SetSearchTuning(way.tuning);
        s.SetSolutionLimit(limit);
        s.Solve(task);
        EXPECT_EQ(s.UsesCellMasks(), way.masks);
        EXPECT_EQ(StoredSolutions(s), expected.solutions);
        EXPECT_EQ(s.TypeDeadEnds(), expected.typeDeadEnds);
        EXPECT_EQ(s.CellDeadEnds(), expected.cellDeadEnds);
        EXPECT_EQ(s.NodeCount(), expected.nodes);
    }
}

TEST(Search, SmallCases)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<model::TTask> task;
        Solutions solutions;
        std::uint64_t deadEnds;
    };
    std::vector<Case> cases;
    cases.push_back({"dominoes on 2x2, mode 1",
                     MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 1),
                     {{2, 2, 3, 3}},
                     0});
    cases.push_back({"dominoes on 2x2, mode 0",
                     MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 0),
                     {{2, 2, 3, 3}},
                     0});
    cases.push_back({"3x1, mode 0",
                     MakeTask(Box(3, 1, 1), {Rows({"##"}), Rows({"#"})}, 0),
                     {{2, 2, 3}, {3, 2, 2}},
                     0});
    cases.push_back(
        {"3x1, mode 1", MakeTask(Box(3, 1, 1), {Rows({"##"}), Rows({"#"})}, 1), {{2, 2, 3}}, 0});
    cases.push_back(
        {"3x1, mode 2", MakeTask(Box(3, 1, 1), {Rows({"##"}), Rows({"#"})}, 2), {{2, 2, 3}}, 0});
    cases.push_back({"one cell", MakeTask(Box(1, 1, 1), {Rows({"#"})}, 2), {{2}}, 0});
    cases.push_back(
        {"figure that fits nowhere", MakeTask(Box(4, 1, 1), {Rows({"#.", "#.", "##"})}, 0), {}, 1});
    cases.push_back({"mirror image is new without flips",
                     MakeTask(Box(3, 2, 1), {Rows({"##", "#."}), Rows({"##", "#."})}, 1),
                     {{2, 2, 3, 2, 3, 3}, {2, 3, 3, 2, 2, 3}},
                     1});
    cases.push_back({"mirror image is the same with flips",
                     MakeTask(Box(3, 2, 1), {Rows({"##", "#."}), Rows({"##", "#."})}, 2),
                     {{2, 2, 3, 2, 3, 3}},
                     1});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver::TSolver s;
        EXPECT_EQ(s.Solve(*c.task), solver::SolveEnd::Finished);
        EXPECT_EQ(StoredSolutions(s), c.solutions);
        EXPECT_EQ(s.DeadEnds(), c.deadEnds);
        ExpectSameAsReference(*c.task);
    }
}

TEST(Search, EqualFiguresAreNamedInTaskOrderAsPlaced)
{
    // Records 2 and 5 are equal dominoes.
    const auto task = MakeTask(
        Box(12, 1, 1), {Rows({"###"}), Rows({"##"}), Rows({"#"}), Rows({"####"}), Rows({"##"})}, 0);
    solver::TSolver s;
    s.Solve(*task);
    ASSERT_GT(s.SolutionCount(), 0);
    for (const auto &solution : StoredSolutions(s)) {
        EXPECT_EQ(std::count(solution.begin(), solution.end(), 1), 0); // the plain field
        EXPECT_EQ(std::count(solution.begin(), solution.end(), 3), 2);
        EXPECT_EQ(std::count(solution.begin(), solution.end(), 6), 2);
        EXPECT_EQ(std::count(solution.begin(), solution.end(), 5), 4);
        // Cells in ascending order: the domino met first along the row is record 2,
        // since fillings are built from the lowest free cells.
        const auto first3 = std::find(solution.begin(), solution.end(), 3);
        const auto first6 = std::find(solution.begin(), solution.end(), 6);
        EXPECT_LT(first3, first6);
    }
    ExpectSameAsReference(*task);
}

TEST(Search, MatchesTheReferenceSearch)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<model::TTask> task;
    };
    std::vector<Case> cases;
    cases.push_back({"pentominoes 20x3", MakeTask(Box(20, 3, 1), Pentominoes(), 2)});
    cases.push_back(
        {"dominoes 4x3, mode 1", MakeTask(Box(4, 3, 1), std::vector<Shape>(6, Rows({"##"})), 1)});
    cases.push_back({"trominoes and dominoes 3x3x2",
                     MakeTask(Box(3, 3, 2),
                              {Rows({"##", "#."}), Rows({"##", "#."}), Rows({"###"}), Rows({"###"}),
                               Rows({"##"}), Rows({"##"}), Rows({"##"})},
                              2)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsReference(*c.task);
    }
}

TEST(Search, BruteForceOracleOnRandomTinyTasks)
{
    std::mt19937 rng(20240611);
    int checked = 0, withSolutions = 0;
    for (int round = 0; round < 400; ++round) {
        const RandomTask r = MakeRandomTask(rng);
        const auto task = MakeTask(r.field, r.figures, r.mode);
        // Many equal single cells would make the plain enumeration explode.
        const auto singles = std::count_if(r.figures.begin(), r.figures.end(),
                                           [](const Shape &f) { return f.size() == 1; });
        if (singles > 3 || !solver::CheckTask(*task, nullptr))
            continue;
        SCOPED_TRACE("round " + std::to_string(round));
        ++checked;
        const BruteForce brute(r.field, r.figures, r.mode);
        solver::TSolver s;
        s.Solve(*task);
        ASSERT_EQ(static_cast<std::size_t>(s.SolutionCount()), brute.classes.size());
        withSolutions += s.SolutionCount() > 0;

        // Every stored solution is a filling: each figure covers a turn of itself.
        const auto maps = FieldSymmetryMaps(r.field, r.mode);
        const bool flat = IsFlat(r.field);
        std::set<std::vector<int>> keys;
        for (int i = 0; i < s.SolutionCount(); ++i) {
            std::vector<int> filling(s.Solution(i), s.Solution(i) + s.CellCount());
            for (std::size_t b = 1; b <= r.figures.size(); ++b) {
                Shape covered;
                for (std::size_t j = 0; j < filling.size(); ++j)
                    if (filling[j] == static_cast<int>(b) + 1)
                        covered.push_back(r.field[j]);
                bool matches = false;
                for (const Turn &m : AllowedTurns(r.mode, flat))
                    matches = matches || Turned(r.figures[b - 1], m) == Normalized(covered);
                ASSERT_TRUE(matches) << "figure " << b << " of solution " << i;
            }
            // No stored solution maps onto another under a field symmetry.
            ASSERT_TRUE(keys.insert(ClassKey(filling, maps)).second) << "solution " << i;
        }
        EXPECT_EQ(keys, brute.classes);
        if (round % 4 == 0)
            ExpectSameAsReference(*task);
    }
    EXPECT_GT(checked, 150);
    EXPECT_GT(withSolutions, 50);
}

TEST(Threads, AnyNumberGivesTheResultsOfOneThread)
{
    std::mt19937 rng(7031);
    int split = 0;
    for (int round = 0; round < 60; ++round) {
        const RandomTask r = MakeRandomSplitTask(rng);
        const auto task = MakeTask(r.field, r.figures, r.mode);
        if (!solver::CheckTask(*task, nullptr))
            continue;
        SCOPED_TRACE("round " + std::to_string(round));
        solver::TSolver one;
        one.Solve(*task);
        if (one.NodeCount() > 50000)
            continue; // long under the sanitizers; the benchmark compares big tasks
        const int all = one.SolutionCount();
        // The whole search, a limit in the middle and a limit of 1.
        for (const int limit : {solver::kMaxSolutions, all / 2 + 1, 1}) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            solver::TSolver base;
            base.SetSolutionLimit(limit);
            const solver::SolveEnd end = base.Solve(*task);
            // As the threads happen to split the work, and split far more
            // often than they would: every few nodes, with few fillings
            // allowed to wait for the recording, and giving way soon.
            const struct
            {
                int threads;
                solver::TParallelTuning tuning;
            } runs[] = {
                {2, {}},
                {3, {}},
                {8, {}},
                {2, {0, 40, 0}},
                {3, {0, 200, 2}},
                {2, {0, 0, 1}},
                // Searches ahead of the first one give way after a few nodes.
                {2, {0, 40, 0, 100}},
                {3, {0, 25, 3, 30}},
                {2, {0, 0, 0, 1}},
            };
            for (const auto &run : runs) {
                SCOPED_TRACE(std::to_string(run.threads) + " threads, split every " +
                             std::to_string(run.tuning.splitEvery) + ", waiting " +
                             std::to_string(run.tuning.waitingFillings) + ", ahead " +
                             std::to_string(run.tuning.aheadNodes));
                solver::TSolver s;
                s.SetThreads(run.threads);
                s.SetParallelTuning(run.tuning);
                s.SetSolutionLimit(limit);
                EXPECT_EQ(s.Solve(*task), end);
                ExpectSameResults(s, base);
            }
        }
        split += one.NodeCount() > 1000;
    }
    EXPECT_GT(split, 10); // tasks with enough nodes to be split
}

TEST(Threads, TheProgramsNeverStartMoreThanTheCores)
{
    const int cores = solver::AvailableCores();
    ASSERT_GE(cores, 1);
    const struct
    {
        int requested;
        int used;
    } cases[] = {{0, cores},     {-3, cores},        {1, 1},
                 {cores, cores}, {cores + 1, cores}, {1024, cores}};
    for (const auto &c : cases)
        EXPECT_EQ(solver::UsableThreads(c.requested), c.used) << c.requested << " requested";
}

TEST(Threads, StopAndProgressWithSeveralThreads)
{
    const auto task = MakeTask(Box(25, 2, 1), std::vector<Shape>(25, Rows({"##"})), 1);
    solver::TSolver s;
    s.SetThreads(3);
    s.SetSolutionLimit(100000000);
    int calls = 0;
    std::stop_source stop;
    s.SetProgressCallback([&]() {
        ++calls;
        const double f = s.Progress();
        EXPECT_TRUE(std::isnan(f) || (f >= 0.0 && f <= 1.0));
        EXPECT_GE(s.DeadEnds(), 0u);
        if (s.SolutionCount() > 0)
            stop.request_stop();
    });
    EXPECT_EQ(s.Solve(*task, stop.get_token()), solver::SolveEnd::Stopped);
    EXPECT_GT(calls, 0);
    // A consistent part: every kept solution distinct.
    const Solutions kept = StoredSolutions(s);
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), 100000000u);
    EXPECT_EQ(std::set<std::vector<std::uint8_t>>(kept.begin(), kept.end()).size(), kept.size());
}

TEST(Threads, ProgressCountsTheWorkOfEveryThread)
{
    // 12 pentominoes in a 10 x 6 rectangle: a search of some seconds under
    // the sanitizers, of 2339 solutions.
    const auto task = MakeTask(Box(10, 6, 1), Pentominoes(), 2);
    solver::TSolver one;
    one.Solve(*task);
    for (const int threads : {2, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        solver::TSolver s;
        s.SetThreads(threads);
        struct Report
        {
            double fraction;
            std::uint64_t deadEnds;
            int solutions;
        };
        std::vector<Report> reports;
        s.SetProgressCallback([&]() {
            reports.push_back({s.Progress(), s.DeadEnds(), s.SolutionCount()});
        });
        ASSERT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
        EXPECT_EQ(s.DeadEnds(), one.DeadEnds());
        // Reports come all along, each with at least what the one before had:
        // the dead ends of all threads, the solutions recorded in order, and a
        // fraction of the whole search.
        ASSERT_GT(reports.size(), 5u);
        for (std::size_t i = 1; i < reports.size(); ++i) {
            SCOPED_TRACE("report " + std::to_string(i));
            EXPECT_GE(reports[i].deadEnds, reports[i - 1].deadEnds);
            EXPECT_GE(reports[i].solutions, reports[i - 1].solutions);
            EXPECT_GE(reports[i].fraction, reports[i - 1].fraction - 1e-9);
            EXPECT_LE(reports[i].fraction, 1.0);
        }
        EXPECT_LE(reports.back().deadEnds, one.DeadEnds());
        // Halfway through the reports, the others have counted a fair part.
        const Report &middle = reports[reports.size() / 2];
        EXPECT_GT(middle.deadEnds, one.DeadEnds() / 5);
        EXPECT_GT(middle.fraction, 0.2);
        EXPECT_GT(middle.solutions, 0);
    }
}

TEST(Search, FieldListInAnotherOrderGetsSolutionsInItsOwnOrder)
{
    auto task = MakeTask(Box(3, 1, 1), {Rows({"##"}), Rows({"#"})}, 0);
    std::vector<model::CellCode> reversed(task->records[0].begin(), task->records[0].end());
    std::reverse(reversed.begin(), reversed.end());
    task->records[0].SetCells(reversed.data(), static_cast<int>(reversed.size()));
    solver::TSolver s;
    s.Solve(*task);
    const Solutions expected = {{3, 2, 2}, {2, 2, 3}};
    EXPECT_EQ(StoredSolutions(s), expected);
}

// 25 dominoes in a 25 x 2 strip, turns only: far more than 10000 solutions.
std::unique_ptr<model::TTask> DominoStrip()
{
    return MakeTask(Box(25, 2, 1), std::vector<Shape>(25, Rows({"##"})), 1);
}

TEST(Solutions, StopAtTheLimit)
{
    const auto task = DominoStrip();
    solver::TSolver s;
    std::stop_source stop;
    EXPECT_EQ(s.Solve(*task, stop.get_token()), solver::SolveEnd::LimitReached);
    EXPECT_EQ(s.SolutionCount(), 10000);
    EXPECT_FALSE(stop.stop_requested()); // the caller's stop is only read

    // A smaller limit behaves the same, and fillings completed while the search
    // unwinds are not stored.
    ExpectSameAsReference(*MakeTask(Box(8, 2, 1), std::vector<Shape>(8, Rows({"##"})), 1), 7);
    solver::TSolver small;
    small.SetSolutionLimit(7);
    EXPECT_EQ(small.Solve(*MakeTask(Box(8, 2, 1), std::vector<Shape>(8, Rows({"##"})), 1)),
              solver::SolveEnd::LimitReached);
    EXPECT_EQ(small.SolutionCount(), 7);
}

TEST(Solutions, ProgressCallbackEveryTenThousandOneNodesAndStop)
{
    const auto task = DominoStrip();
    solver::TSolver s;
    int calls = 0;
    s.SetProgressCallback([&]() {
        ++calls;
        EXPECT_GE(s.ProgressLevel(), 0);
        EXPECT_LT(s.ProgressLevel(), 25);
        const double f = s.Progress();
        EXPECT_TRUE(std::isnan(f) || (f >= 0.0 && f <= 1.0));
    });
    s.Solve(*task);
    const auto nodes = static_cast<long long>(s.NodeCount());
    ASSERT_GT(nodes, 10002);
    // The first call comes with node 10002, then every 10001 nodes.
    EXPECT_EQ(calls, (nodes - 10002) / 10001 + 1);

    solver::TSolver stopped;
    std::stop_source stop;
    stopped.SetProgressCallback([&]() { stop.request_stop(); });
    EXPECT_EQ(stopped.Solve(*task, stop.get_token()), solver::SolveEnd::Stopped);
    EXPECT_EQ(stopped.NodeCount(), 10002u);
    EXPECT_LT(stopped.SolutionCount(), 10000);
    EXPECT_GT(stopped.SolutionCount(), 0);
    // The stop belongs to that solve: the next one runs through.
    stopped.SetProgressCallback(nullptr);
    EXPECT_EQ(stopped.Solve(*MakeTask(Box(2, 2, 1), {Rows({"##"}), Rows({"##"})}, 1)),
              solver::SolveEnd::Finished);
    EXPECT_EQ(stopped.SolutionCount(), 1);
}

// A stop asked for before the solve, or between its set-up and its search,
// ends it as Stopped with nothing searched, on one thread and on several, from
// every entry point; the set-up never clears it. The solve after it, without
// a stop, runs through.
TEST(Stop, AskedForBeforeTheSearchEndsTheSolveWithNothingSearched)
{
    const auto task = DominoStrip();
    struct Case
    {
        const char *name;
        int threads;
        bool pausable;
    };
    const Case cases[] = {
        {"one thread", 1, false}, {"two threads", 2, false}, {"pausable", 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver::TSolver s;
        s.SetThreads(c.threads);
        s.SetPausable(c.pausable);
        int calls = 0;
        s.SetProgressCallback([&]() { ++calls; });
        const auto expectNothingSearched = [&](solver::SolveEnd end) {
            EXPECT_EQ(end, solver::SolveEnd::Stopped);
            EXPECT_EQ(s.LastEnd(), solver::SolveEnd::Stopped);
            EXPECT_EQ(s.NodeCount(), 0u);
            EXPECT_EQ(s.DeadEnds(), 0u);
            EXPECT_EQ(s.SolutionCount(), 0);
            EXPECT_FALSE(s.Paused());
            EXPECT_EQ(calls, 0);
        };
        {
            std::stop_source stop;
            stop.request_stop();
            expectNothingSearched(s.Solve(*task, stop.get_token()));
            solver::TSearchState whole;
            whole.parts.emplace_back();
            expectNothingSearched(s.Resume(*task, whole, {}, stop.get_token()));
            std::vector<solver::TSearchState::TPart> parts;
            EXPECT_FALSE(s.SplitOrder(*task, 8, parts, stop.get_token()));
            EXPECT_EQ(s.LastEnd(), solver::SolveEnd::Stopped);
        }
        {
            std::stop_source stop;
            ASSERT_TRUE(s.Prepare(*task, stop.get_token()));
            stop.request_stop();
            expectNothingSearched(s.SearchPrepared());
        }
        EXPECT_EQ(s.Solve(*task), solver::SolveEnd::LimitReached);
        EXPECT_EQ(s.SolutionCount(), solver::kMaxSolutions);
    }
}

// A stop asked for on another thread while the search runs ends it: the
// progress call holds the search until the stop has come.
TEST(Stop, AskedForFromAnotherThreadEndsTheSearch)
{
    const auto task = DominoStrip();
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        solver::TSolver s;
        s.SetThreads(threads);
        s.SetCountOnly(true);
        std::stop_source stop;
        std::atomic<bool> running{false};
        s.SetProgressCallback([&]() {
            running.store(true);
            while (!stop.stop_requested())
                std::this_thread::yield();
        });
        std::thread asker([&]() {
            while (!running.load())
                std::this_thread::yield();
            stop.request_stop();
        });
        EXPECT_EQ(s.Solve(*task, stop.get_token()), solver::SolveEnd::Stopped);
        asker.join();
        EXPECT_GT(s.NodeCount(), 0u);
    }
}

TEST(Solutions, OutOfMemoryEndsCleanlyAndShowsNothing)
{
    solver::TSolver s;
    s.SetMemoryLimit(1 << 20);
    EXPECT_EQ(s.Solve(*MakeTask(Box(10, 6, 1), Pentominoes(), 2)), solver::SolveEnd::OutOfMemory);
    EXPECT_EQ(s.LastEnd(), solver::SolveEnd::OutOfMemory);
    EXPECT_EQ(s.SolutionCount(), 0);
    s.SetMemoryLimit(solver::kDefaultMemoryLimit);
    EXPECT_EQ(s.Solve(*MakeTask(Box(20, 3, 1), Pentominoes(), 2)), solver::SolveEnd::Finished);
    EXPECT_EQ(s.SolutionCount(), 2);
}

TEST(Solutions, RefusedTaskStoresNothing)
{
    solver::TSolver s;
    EXPECT_EQ(s.Solve(*MakeTask(Box(3, 1, 1), {Rows({"##"})}, 2)), solver::SolveEnd::BadTask);
    EXPECT_EQ(s.SolutionCount(), 0);
}

TEST(Solutions, WholeEditAreaAsField)
{
    // 27000 field cells, far past any fixed per-cell array: 30 plates of 30 x 30.
    const auto task = MakeTask(Box(30, 30, 30), std::vector<Shape>(30, Box(30, 30, 1)), 2);
    solver::TSolver s;
    EXPECT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
    EXPECT_EQ(s.CellCount(), 27000);
    ASSERT_EQ(s.SolutionCount(), 1);
    EXPECT_EQ(s.Solution(0)[0], 2);
    EXPECT_EQ(s.Solution(0)[26999], 31);
}

TEST(Solutions, OneHugeFigureBesideATromino)
{
    // The whole edit area as field, one figure of 26997 cells and the L-tromino
    // cut from its corner: rows of very different lengths side by side.
    const Shape tromino = Rows({"##", "#."});
    Shape big;
    for (const Cell3 &c : Box(30, 30, 30))
        if (std::find(tromino.begin(), tromino.end(), c) == tromino.end())
            big.push_back(c);
    const auto task = MakeTask(Box(30, 30, 30), {big, tromino}, 2);
    solver::TSolver s;
    EXPECT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
    ASSERT_EQ(s.SolutionCount(), 1);
    EXPECT_EQ(std::count(s.Solution(0), s.Solution(0) + s.CellCount(), 3), 3);
}

// Counting keeps no solution and counts what a solve that keeps them all
// stores, with the same counters, on random tasks of every kind (all modes,
// equal figures, symmetric and asymmetric fields) and any number of threads.
TEST(Count, EqualsTheSolveThatKeepsEverySolution)
{
    std::mt19937 rng(9151);
    int checked = 0, several = 0, split = 0;
    for (int round = 0; round < 150; ++round) {
        const RandomTask r = round % 3 == 2 ? MakeRandomSplitTask(rng) : MakeRandomTask(rng);
        const auto singles = std::count_if(r.figures.begin(), r.figures.end(),
                                           [](const Shape &f) { return f.size() == 1; });
        const auto task = MakeTask(r.field, r.figures, r.mode);
        if (singles > 3 || !solver::CheckTask(*task, nullptr))
            continue;
        SCOPED_TRACE("round " + std::to_string(round));
        solver::TSolver stored;
        stored.SetSolutionLimit(100000000);
        const solver::SolveEnd end = stored.Solve(*task);
        if (stored.NodeCount() > 50000)
            continue; // long under the sanitizers
        ++checked;
        several += stored.SolutionCount() > 1;
        split += stored.NodeCount() > 1000;
        const struct
        {
            int threads;
            solver::TParallelTuning tuning;
        } runs[] = {
            {1, {}},
            {2, {}},
            {3, {0, 30, 0, 50}},
            {2, {0, 15, 0, 1}},
        };
        for (const auto &run : runs) {
            SCOPED_TRACE(std::to_string(run.threads) + " threads, split every " +
                         std::to_string(run.tuning.splitEvery));
            solver::TSolver s;
            s.SetCountOnly(true);
            s.SetThreads(run.threads);
            s.SetParallelTuning(run.tuning);
            EXPECT_EQ(s.Solve(*task), end);
            EXPECT_EQ(s.FoundCount(), static_cast<std::uint64_t>(stored.SolutionCount()));
            EXPECT_EQ(s.SolutionCount(), 0);
            EXPECT_EQ(s.TypeDeadEnds(), stored.TypeDeadEnds());
            EXPECT_EQ(s.CellDeadEnds(), stored.CellDeadEnds());
            EXPECT_EQ(s.NodeCount(), stored.NodeCount());
        }
    }
    EXPECT_GT(checked, 80);
    EXPECT_GT(several, 25);
    EXPECT_GT(split, 10);
}

// A paused solve goes on from its state and the solutions it kept, as often
// as it pauses, to the results of a solve that never paused: the solutions,
// their order, the count and the counters, also at the limit and counting.
TEST(Pause, GoesOnToTheResultsOfASolveThatNeverPaused)
{
    std::mt19937 rng(4417);
    int checked = 0, pauses = 0;
    for (int round = 0; round < 30; ++round) {
        const RandomTask r = MakeRandomSplitTask(rng);
        const auto task = MakeTask(r.field, r.figures, r.mode);
        if (!solver::CheckTask(*task, nullptr))
            continue;
        SCOPED_TRACE("round " + std::to_string(round));
        solver::TSolver one;
        one.Solve(*task);
        if (one.NodeCount() > 30000 || one.NodeCount() < 2000)
            continue;
        ++checked;
        const int all = one.SolutionCount();
        // Counting goes past the limit: only where the whole search is small.
        const bool whole = all < solver::kMaxSolutions;
        for (const int limit : {solver::kMaxSolutions, all / 2 + 1, whole ? 0 : 1}) {
            const bool count = limit == 0;
            SCOPED_TRACE(count ? std::string("counting") : "limit " + std::to_string(limit));
            solver::TSolver base;
            base.SetCountOnly(count);
            base.SetSolutionLimit(limit);
            const solver::SolveEnd end = base.Solve(*task);
            const struct
            {
                int threads;
                solver::TParallelTuning tuning;
            } runs[] = {
                {1, {0, 25, 0, 16384, 3000}},
                {1, {0, 0, 0, 16384, 5000}},
                {2, {0, 40, 0, 100, 4000}},
                {3, {0, 0, 0, 16384, 6000}},
            };
            for (const auto &run : runs) {
                SCOPED_TRACE(std::to_string(run.threads) + " threads, pause after " +
                             std::to_string(run.tuning.pauseAfter));
                solver::TSolver s;
                s.SetPausable(true);
                s.SetCountOnly(count);
                s.SetSolutionLimit(limit);
                s.SetThreads(run.threads);
                s.SetParallelTuning(run.tuning);
                solver::SolveEnd got = s.Solve(*task);
                for (int times = 0; s.Paused(); ++times) {
                    ASSERT_LT(times, 1000);
                    ASSERT_EQ(got, solver::SolveEnd::Stopped);
                    ++pauses;
                    const solver::TSearchState state = s.PausedState();
                    std::vector<std::vector<std::uint8_t>> kept;
                    for (int i = 0; i < s.SolutionCount(); ++i)
                        kept.emplace_back(s.Solution(i), s.Solution(i) + s.CellCount());
                    got = s.Resume(*task, state, kept);
                }
                EXPECT_EQ(got, end);
                ExpectSameResults(s, base);
            }
        }
    }
    EXPECT_GT(checked, 4);
    EXPECT_GT(pauses, 50);
}

TEST(Count, BigFiguresAndFieldsWithManySymmetries)
{
    const Shape tromino = Rows({"##", "#."});
    auto without = [](const Shape &whole, const Shape &part) {
        Shape rest;
        for (const Cell3 &c : whole)
            if (std::find(part.begin(), part.end(), c) == part.end())
                rest.push_back(c);
        return rest;
    };
    const struct
    {
        const char *name;
        Shape field;
        std::vector<Shape> figures;
        int mode;
    } cases[] = {
        // The figure that loses its symmetric placements has 286 cells.
        {"a 17 x 17 square less a tromino, and the tromino",
         Box(17, 17, 1),
         {without(Box(17, 17, 1), tromino), tromino},
         2},
        {"the same with turns only",
         Box(17, 17, 1),
         {without(Box(17, 17, 1), tromino), tromino},
         1},
        // No figure occurs once: every symmetry counts.
        {"30 equal plates of a 30 x 30 x 30 cube", Box(30, 30, 30),
         std::vector<Shape>(30, Box(30, 30, 1)), 2},
        {"a cube less a tromino, and the tromino",
         Box(30, 30, 30),
         {without(Box(30, 30, 30), tromino), tromino},
         2},
        {"dominoes on a 4 x 4 square", Box(4, 4, 1), std::vector<Shape>(8, Box(2, 1, 1)), 2},
        {"a cube, a square and dominoes in a 4 x 4 x 2 box",
         Box(4, 4, 2),
         {Box(2, 2, 2), Box(2, 2, 1), Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1),
          Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1), Box(2, 1, 1)},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto task = MakeTask(c.field, c.figures, c.mode);
        solver::TSolver stored;
        stored.SetSolutionLimit(100000000);
        stored.Solve(*task);
        ASSERT_GT(stored.SolutionCount(), 0);
        solver::TSolver s;
        s.SetCountOnly(true);
        EXPECT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
        EXPECT_EQ(s.FoundCount(), static_cast<std::uint64_t>(stored.SolutionCount()));
        EXPECT_EQ(s.DeadEnds(), stored.DeadEnds());
    }
}

} // namespace
