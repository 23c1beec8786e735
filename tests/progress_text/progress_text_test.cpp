// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_text/progress_text.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace solver_test;
using Due = solver::TSolveProgress::Due;

// A clock whose tick the test sets by hand through now.
class FakeTicks final : public solver::TTickSource
{
  public:
    std::uint32_t Ticks() override { return now; }
    std::uint32_t now = 0;
};

TEST(ProgressText, LabelTexts)
{
    struct Case
    {
        const char *name;
        std::string text, expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Elapsed seconds round to the nearest: 1499 gives 1 and 1500 gives 2. Remaining time is
    // elapsed × (1 − fraction) / fraction, so 7000 ms at 0.35 leaves 13000 ms, shown as "13". A
    // zero fraction gives no text, while NaN and times under a second show "1". 2.5e9 ms at half
    // way is 2.5e6 s, shown in exponent form. TrimExponent drops the plus sign and leading zeros
    // only from positive exponents.
    const Case cases[] = {
        {"elapsed 1 s", progresstext::ElapsedText(1000), "1"},
        {"elapsed rounds down", progresstext::ElapsedText(1499), "1"},
        {"elapsed rounds up", progresstext::ElapsedText(1500), "2"},
        {"late first display", progresstext::ElapsedText(3500), "4"},
        {"remaining 13 s", progresstext::RemainingText(7000, 0.35), "13"},
        {"remaining unknown at level 0", progresstext::RemainingText(7000, 0.0), ""},
        {"remaining not computable", progresstext::RemainingText(7000, nan), "1"},
        {"remaining below a second", progresstext::RemainingText(100, 0.9), "1"},
        {"remaining in exponent form", progresstext::RemainingText(2500000000u, 0.5), "2.5e+06"},
        {"999 dead ends", progresstext::DeadEndsText(999), "999"},
        {"1234567 dead ends", progresstext::DeadEndsText(1234567), "1.23e6"},
        {"123456 dead ends", progresstext::DeadEndsText(123456), "1.23e5"},
        {"final time", progresstext::FinalElapsedText(1234), "1.234"},
        {"trim e+05", progresstext::TrimExponent("1.23e+05"), "1.23e5"},
        {"trim e+10", progresstext::TrimExponent("1e+10"), "1e10"},
        {"trim e+100", progresstext::TrimExponent("1e+100"), "1e100"},
        {"no plus", progresstext::TrimExponent("999"), "999"},
        {"negative exponent", progresstext::TrimExponent("1.5e-07"), "1.5e-07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
    // Arguments as the results show them: elapsed ms, tree fraction, dead ends, solutions found,
    // limit.
    const progresstext::ProgressLabels labels =
        progresstext::MakeProgressLabels(7000, 0.35, 1234567, 42, 10000);
    EXPECT_EQ(labels.timePast, "7");
    EXPECT_EQ(labels.timeRest, "13");
    EXPECT_EQ(labels.dead, "1.23e6");
    EXPECT_EQ(labels.solNum, "42");
}

TEST(ProgressText, RemainingTimeAtTheSolutionLimit)
{
    struct Case
    {
        const char *name;
        std::uint32_t elapsedMs;
        double fraction;
        int found, limit;
        const char *expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Traced from the table: with solutions found and a limit, the shorter of two estimates wins,
    // the tree's and the rate's, (limit − found) × elapsed / found. 10000 ms for 5000 of 10000
    // gives 10 s against the tree's 90, and 60000 ms for 2000 gives 240 s against the tree's 7.
    // With no solution yet or no limit only the tree counts; at or past the limit, or with a NaN
    // fraction, the text is 1.
    const Case cases[] = {
        {"no solution yet: the tree", 7000, 0.35, 0, 10000, "13"},
        {"nothing known yet", 7000, 0.0, 0, 10000, ""},
        {"far from the limit, tree almost done: the tree", 60000, 0.9, 2000, 10000, "7"},
        {"on the way to the limit: the rate", 10000, 0.1, 5000, 10000, "10"},
        // onesided_pentominoes_18x5 after 1 s: the tree said 18 s, 2.4 s were left.
        {"a sample after 1 s: the rate", 1000, 1.0 / 19, 2538, 10000, "3"},
        {"limit reached", 12000, 0.3, 10000, 10000, "1"},
        {"limit reached, the tree knows nothing", 3000, 0.0, 10000, 10000, "1"},
        {"the rate before the tree knows", 3000, 0.0, 5, 10, "3"},
        {"past the limit", 3000, 0.5, 12, 10, "1"},
        {"tree not computable", 7000, nan, 50, 100, "1"},
        {"no limit: the tree", 7000, 0.35, 42, 0, "13"},
        {"limit 1, first solution", 1000, 0.5, 1, 1, "1"},
        {"below a second", 500, 0.01, 9999, 10000, "1"},
        {"rate in exponent form", 2000000000u, 1e-9, 1, 100000000, "2e+14"},
        {"longest elapsed, tree in exponent form", 4294967295u, 0.5, 1, 100000000, "4.29e+06"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(progresstext::RemainingTextAtLimit(c.elapsedMs, c.fraction, c.found, c.limit),
                  c.expected);
    }
    // The same sample through MakeProgressLabels, with the dead-end count 0 placed before the
    // solutions.
    EXPECT_EQ(progresstext::MakeProgressLabels(1000, 1.0 / 19, 0, 2538, 10000).timeRest, "3");
}

// A solve driven by a fake clock through TSolveProgress, callbacks every 10 ms:
// solutions and the tree fraction grow evenly to their values at the end. The
// remaining time shown once a second stays within a second of the truth whether
// the solve ends at the limit with a small part of the tree done (where the tree
// alone said about 16 times the whole solve) or runs through its tree with few
// solutions.
TEST(ProgressText, SimulatedSolvesShowTheTrueRemainingTime)
{
    struct Case
    {
        const char *name;
        std::uint32_t totalMs;
        double fractionAtEnd;
        int solutionsAtEnd, limit;
    };
    const Case cases[] = {
        {"stops at the limit", 17600, 0.06, 10000, 10000},
        {"stops at a limit of 1000", 9300, 0.2, 1000, 1000},
        {"runs through the tree", 8000, 1.0, 200, 10000},
        {"no solutions", 5500, 1.0, 0, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeTicks clock;
        // The start lies 4096 ms below the 32-bit wrap, so the ticks wrap during each solve and
        // elapsed must still count from the start.
        clock.now = 0xFFFFF000u;
        solver::TSolveProgress p(clock);
        p.Start();
        int displays = 0;
        for (std::uint32_t t = 10; t < c.totalMs; t += 10) {
            std::uint32_t elapsed = 0;
            // Step returns elapsed through its out-parameter; only the calls due for display,
            // about once a second, are checked.
            if (p.Step(clock.now + t, nullptr, &elapsed) != Due::Display)
                continue;
            ++displays;
            const double part = static_cast<double>(elapsed) / c.totalMs;
            const auto found = static_cast<int>(c.solutionsAtEnd * part);
            const progresstext::ProgressLabels labels = progresstext::MakeProgressLabels(
                elapsed, c.fractionAtEnd * part, 0, found, c.limit);
            const double truth = (c.totalMs - elapsed) * 0.001;
            SCOPED_TRACE(labels.timePast + " s");
            EXPECT_LE(std::abs(std::stod(labels.timeRest) - truth), 1.0);
        }
        // One display per whole second before the end, so 17600 ms gives 17.
        EXPECT_EQ(displays, static_cast<int>((c.totalMs - 1) / 1000));
    }
}

// The labels of a real solve take the solver's own limit: the domino strip has
// far more fillings than the limit, so the rate of solutions soon decides.
TEST(ProgressText, LabelsOfARunningSolveFollowTheSolversLimit)
{
    const auto task = MakeTask(Box(25, 2, 1), std::vector<Shape>(25, Rows({"##"})), 1);
    solver::TSolver s;
    s.SetSolutionLimit(5000);
    FakeTicks clock;
    clock.now = 1000;
    solver::TSolveProgress p(clock);
    p.Start();
    int displays = 0, byRate = 0;
    // Each progress callback advances the fake clock by a second, so every Step is due to display
    // and elapsed grows by 1000.
    s.SetProgressCallback([&]() {
        clock.now += 1000;
        std::uint32_t elapsed = 0;
        // An ASSERT inside the lambda returns from the callback only, failing the test without
        // stopping the solve.
        ASSERT_EQ(p.Step(p.Now(), nullptr, &elapsed), Due::Display);
        ++displays;
        const progresstext::ProgressLabels labels = progresstext::SolverLabels(s, elapsed);
        EXPECT_EQ(elapsed, clock.now - p.SolveStartTick);
        EXPECT_EQ(labels.timeRest, progresstext::RemainingTextAtLimit(elapsed, s.Progress(),
                                                                      s.SolutionCount(), 5000));
        // A display whose text differs from the tree-only estimate is one the solution rate
        // decided, and at least one is required.
        if (labels.timeRest != progresstext::RemainingText(elapsed, s.Progress()))
            ++byRate;
    });
    EXPECT_EQ(s.Solve(*task), solver::SolveEnd::LimitReached);
    EXPECT_GT(displays, 0);
    EXPECT_GT(byRate, 0);
}

// A count has no limit: its labels show the fillings counted, not the
// solutions kept (none), and the tree's estimate of the time left.
TEST(ProgressText, LabelsOfACountShowTheFillingsCounted)
{
    const auto task = MakeTask(Box(25, 2, 1), std::vector<Shape>(25, Rows({"##"})), 1);
    solver::TSolver s;
    // Counting keeps no solutions, and the limit of 5 must not stop it: FoundCount passes 5 and
    // the solve ends Finished, not LimitReached.
    s.SetCountOnly(true);
    s.SetSolutionLimit(5);
    int pastTheLimit = 0;
    s.SetProgressCallback([&]() {
        const progresstext::ProgressLabels labels = progresstext::SolverLabels(s, 7000);
        EXPECT_EQ(labels.solNum, std::to_string(s.FoundCount()));
        // With no limit in force, the remaining time is the tree's estimate alone.
        EXPECT_EQ(labels.timeRest, progresstext::RemainingText(7000, s.Progress()));
        EXPECT_EQ(labels.timePast, "7");
        pastTheLimit += s.FoundCount() > 5;
    });
    EXPECT_EQ(s.Solve(*task), solver::SolveEnd::Finished);
    EXPECT_GT(pastTheLimit, 0);
}

} // namespace
