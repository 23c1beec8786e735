#include "solver/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "solver/solver.h"
#include "task_fixture.h"

namespace {

using namespace solver_test;

class FakeTicks final : public solver::TTickSource
{
public:
    std::uint32_t Ticks() override { return now; }
    std::uint32_t now = 0;
};

TEST(Progress, MixedRadixFraction)
{
    const std::uint32_t totals[] = {4, 5, 0};
    const std::uint32_t currents[] = {1, 2, 0};
    EXPECT_DOUBLE_EQ(solver::ProgressFraction(totals, currents, 1), 0.35);
    EXPECT_EQ(solver::ProgressFraction(totals, currents, 0), 0.0);
    EXPECT_TRUE(std::isnan(solver::ProgressFraction(totals, currents, 2))); // level never branched
}

TEST(Progress, LabelTexts)
{
    struct Case
    {
        const char *name;
        std::string text, expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"elapsed 1 s", solver::ElapsedText(1000), "1"},
        {"elapsed rounds down", solver::ElapsedText(1499), "1"},
        {"elapsed rounds up", solver::ElapsedText(1500), "2"},
        {"late first display", solver::ElapsedText(3500), "4"},
        {"remaining 13 s", solver::RemainingText(7000, 0.35), "13"},
        {"remaining unknown at level 0", solver::RemainingText(7000, 0.0), ""},
        {"remaining not computable", solver::RemainingText(7000, nan), "1"},
        {"remaining below a second", solver::RemainingText(100, 0.9), "1"},
        {"remaining in exponent form", solver::RemainingText(2500000000u, 0.5), "2.5e+06"},
        {"999 dead ends", solver::DeadEndsText(999), "999"},
        {"1234567 dead ends", solver::DeadEndsText(1234567), "1.23e6"},
        {"123456 dead ends", solver::DeadEndsText(123456), "1.23e5"},
        {"final time", solver::FinalElapsedText(1234), "1.234"},
        {"trim e+05", solver::TrimExponent("1.23e+05"), "1.23e5"},
        {"trim e+10", solver::TrimExponent("1e+10"), "1e10"},
        {"trim e+100", solver::TrimExponent("1e+100"), "1e100"},
        {"no plus", solver::TrimExponent("999"), "999"},
        {"negative exponent", solver::TrimExponent("1.5e-07"), "1.5e-07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
    const solver::ProgressLabels labels =
        solver::MakeProgressLabels(7000, 0.35, 1234567, 42, 10000);
    EXPECT_EQ(labels.timePast, "7");
    EXPECT_EQ(labels.timeRest, "13");
    EXPECT_EQ(labels.dead, "1.23e6");
    EXPECT_EQ(labels.solNum, "42");
}

TEST(Progress, RemainingTimeAtTheSolutionLimit)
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
        EXPECT_EQ(solver::RemainingTextAtLimit(c.elapsedMs, c.fraction, c.found, c.limit),
                  c.expected);
    }
    EXPECT_EQ(solver::MakeProgressLabels(1000, 1.0 / 19, 0, 2538, 10000).timeRest, "3");
}

using Due = solver::TSolveProgress::Due;

// A solve driven by a fake clock through TSolveProgress, callbacks every 10 ms:
// solutions and the tree fraction grow evenly to their values at the end. The
// remaining time shown once a second stays within a second of the truth whether
// the solve ends at the limit with a small part of the tree done (where the tree
// alone said about 16 times the whole solve) or runs through its tree with few
// solutions.
TEST(Progress, SimulatedSolvesShowTheTrueRemainingTime)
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
        clock.now = 0xFFFFF000u;
        solver::TSolveProgress p(clock);
        p.Start();
        int displays = 0;
        for (std::uint32_t t = 10; t < c.totalMs; t += 10) {
            std::uint32_t elapsed = 0;
            if (p.Step(clock.now + t, nullptr, &elapsed) != Due::Display)
                continue;
            ++displays;
            const double part = static_cast<double>(elapsed) / c.totalMs;
            const auto found = static_cast<int>(c.solutionsAtEnd * part);
            const solver::ProgressLabels labels =
                solver::MakeProgressLabels(elapsed, c.fractionAtEnd * part, 0, found, c.limit);
            const double truth = (c.totalMs - elapsed) * 0.001;
            SCOPED_TRACE(labels.timePast + " s");
            EXPECT_LE(std::abs(std::stod(labels.timeRest) - truth), 1.0);
        }
        EXPECT_EQ(displays, static_cast<int>((c.totalMs - 1) / 1000));
    }
}

// The labels of a real solve take the solver's own limit: the domino strip has
// far more fillings than the limit, so the rate of solutions soon decides.
TEST(Progress, LabelsOfARunningSolveFollowTheSolversLimit)
{
    const auto task = MakeTask(Box(25, 2, 1), std::vector<Shape>(25, Rows({"##"})), 1);
    solver::TSolver s;
    s.SetSolutionLimit(5000);
    FakeTicks clock;
    clock.now = 1000;
    solver::TSolveProgress p(clock);
    p.Start();
    int displays = 0, byRate = 0;
    s.SetProgressCallback([&]() {
        clock.now += 1000;
        solver::ProgressLabels labels;
        ASSERT_EQ(p.Step(s, &labels), Due::Display);
        ++displays;
        const std::uint32_t elapsed = clock.now - p.SolveStartTick;
        EXPECT_EQ(labels.timeRest, solver::RemainingTextAtLimit(elapsed, s.Progress(),
                                                                s.SolutionCount(), 5000));
        if (labels.timeRest != solver::RemainingText(elapsed, s.Progress()))
            ++byRate;
    });
    EXPECT_EQ(s.Solve(*task), solver::SolveEnd::LimitReached);
    EXPECT_GT(displays, 0);
    EXPECT_GT(byRate, 0);
}

TEST(Progress, PollAndDisplayTiming)
{
    for (const std::uint32_t start : {1000000u, 0xFFFFFF00u}) { // also across the wrap of the counter
        SCOPED_TRACE(start);
        FakeTicks clock;
        clock.now = start;
        solver::TSolveProgress p(clock);
        p.Start();
        EXPECT_EQ(p.NextShowTick, start + 1000);
        EXPECT_EQ(p.NextPollTick, start + 100);

        bool first = false;
        std::uint32_t elapsed = 0;
        EXPECT_EQ(p.Step(start + 50), Due::Nothing);
        EXPECT_EQ(p.Step(start + 150), Due::Messages);
        EXPECT_EQ(p.NextPollTick, start + 250);
        EXPECT_EQ(p.Step(start + 200), Due::Nothing);
        EXPECT_EQ(p.Step(start + 1000, &first, &elapsed), Due::Display);
        EXPECT_TRUE(first);
        EXPECT_EQ(elapsed, 1000u);
        EXPECT_EQ(p.NextShowTick, start + 2000);
        EXPECT_EQ(p.NextPollTick, start + 250); // unchanged: the next call polls again
        EXPECT_EQ(p.Step(start + 1001), Due::Messages);
        EXPECT_EQ(p.Step(start + 1050), Due::Nothing);
    }
}

TEST(Progress, LateDisplayCatchesUp)
{
    FakeTicks clock;
    clock.now = 5000;
    solver::TSolveProgress p(clock);
    p.Start();
    bool first = false;
    EXPECT_EQ(p.Step(8500, &first), Due::Display);
    EXPECT_TRUE(first);
    EXPECT_EQ(p.NextShowTick, 7000u);
    EXPECT_EQ(p.Step(8510, &first), Due::Display);
    EXPECT_FALSE(first);
    EXPECT_EQ(p.Step(8520, &first), Due::Display);
    EXPECT_EQ(p.NextShowTick, 9000u);
    EXPECT_EQ(p.Step(8530), Due::Messages);
}

} // namespace
