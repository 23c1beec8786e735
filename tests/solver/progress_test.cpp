#include "solver/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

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
    const solver::ProgressLabels labels = solver::MakeProgressLabels(7000, 0.35, 1234567, 42);
    EXPECT_EQ(labels.timePast, "7");
    EXPECT_EQ(labels.timeRest, "13");
    EXPECT_EQ(labels.dead, "1.23e6");
    EXPECT_EQ(labels.solNum, "42");
}

using Due = solver::TSolveProgress::Due;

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
