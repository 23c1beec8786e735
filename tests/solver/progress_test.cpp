// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A tick source whose time the test sets directly through now, so Step calls can be given exact
// times.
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
    // 0.35 = 1/4 + 2/(4*5): level 0 is at 1 of 4, and level 1 is at 2 of 5 within it.
    EXPECT_DOUBLE_EQ(solver::ProgressFraction(totals, currents, 1), 0.35);
    EXPECT_EQ(solver::ProgressFraction(totals, currents, 0), 0.0);
    EXPECT_TRUE(std::isnan(solver::ProgressFraction(totals, currents, 2))); // level never branched
}

using Due = solver::TSolveProgress::Due;

TEST(Progress, PollAndDisplayTiming)
{
    // Starting at 0xFFFFFF00 makes start + 1000 wrap past 2^32, so the timing must hold under
    // unsigned wrap-around.
    for (const std::uint32_t start :
         {1000000u, 0xFFFFFF00u}) { // also across the wrap of the counter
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
        // Past the poll tick at +100. The next poll is set from this call's time: 150 + 100 = 250.
        EXPECT_EQ(p.Step(start + 150), Due::Messages);
        EXPECT_EQ(p.NextPollTick, start + 250);
        EXPECT_EQ(p.Step(start + 200), Due::Nothing);
        EXPECT_EQ(p.Step(start + 1000, &first, &elapsed), Due::Display);
        EXPECT_TRUE(first);
        EXPECT_EQ(elapsed, 1000u);
        EXPECT_EQ(p.NextShowTick, start + 2000);
        // A display does not move the poll tick, so +1001 is still past 250 and polls.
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
    // Starting at 5000 puts the first display at 6000. The show tick moves on by only 1000 per
    // display, to 7000 and then 8000, so calls keep returning Display until it passes 8520 at
    // 9000. Only then does 8530 fall back to polling.
    EXPECT_EQ(p.NextShowTick, 7000u);
    EXPECT_EQ(p.Step(8510, &first), Due::Display);
    EXPECT_FALSE(first);
    EXPECT_EQ(p.Step(8520, &first), Due::Display);
    EXPECT_EQ(p.NextShowTick, 9000u);
    EXPECT_EQ(p.Step(8530), Due::Messages);
}

} // namespace
