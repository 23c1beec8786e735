// SPDX-License-Identifier: GPL-3.0-or-later
// Allocation failures during a solve: every allocation of the process can be
// made to fail once (this binary replaces the global operator new), and each
// failure must end the solve with OutOfMemory and the solutions found before
// it, showing no message (its caller does), never with an escaped exception.
#include "failing_new.h"
#include "solver/solver.h"
#include "stored_solutions.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace solver_test;
using testing_support::CountAllocations;

TEST(OutOfMemory, EveryFailingAllocationOfASolveEndsItCleanly)
{
    // 14 dominoes in a 14 x 2 strip, turns only: 322 solutions, so the solution
    // set and the list grow several times while the search runs.
    const auto task = MakeTask(Box(14, 2, 1), std::vector<Shape>(14, Rows({"##"})), 1);
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        solver::TSolver full;
        full.SetThreads(threads);
        ASSERT_EQ(full.Solve(*task), solver::SolveEnd::Finished);
        const Solutions all = StoredSolutions(full);
        ASSERT_EQ(all.size(), 322u);

        solver::TSolver s;
        s.SetThreads(threads);
        const long total = CountAllocations(0, [&] { s.Solve(*task); });
        ASSERT_GT(total, 10);
        int ended = 0;
        for (long k = 1; k <= total; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k));
            solver::SolveEnd end = solver::SolveEnd::BadTask;
            CountAllocations(k, [&] { end = s.Solve(*task); });
            const Solutions kept = StoredSolutions(s);
            ASSERT_LE(kept.size(), all.size());
            EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin()));
            if (end == solver::SolveEnd::Finished) {
                // The allocation was one the solve could do without (a thread).
                EXPECT_EQ(kept, all);
                continue;
            }
            ++ended;
            ASSERT_EQ(end, solver::SolveEnd::OutOfMemory);
        }
        EXPECT_GT(ended, total / 3);
        // The solver is whole afterwards.
        EXPECT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
        EXPECT_EQ(StoredSolutions(s), all);
    }
}

} // namespace
