// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include <cassert>
#include <chrono>
#include <limits>

namespace solver {

double ProgressFraction(std::span<const std::uint32_t> totals,
                        std::span<const std::uint32_t> currents, int level)
{
    if (level <= 0)
        return 0.0;
    assert(static_cast<std::size_t>(level) < totals.size() &&
           static_cast<std::size_t>(level) < currents.size());
    double f = 0.0;
    for (int i = level; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (totals[at] == 0)
            return std::numeric_limits<double>::quiet_NaN();
        // Worked example: totals {4, 2} and currents {1, 1} at level 1 give f = (0 + 1) / 2 = 0.5,
        // then (0.5 + 1) / 4 = 0.375.
        f = (f + currents[at]) / totals[at];
    }
    return f;
}

std::uint32_t TSystemTicks::Ticks()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeping only the low 32 bits makes the count wrap about every 49.7 days; TickBefore compares
    // across the wrap.
    return static_cast<std::uint32_t>(ms);
}

void TSolveProgress::Start()
{
    SolveStartTick = m_ticks.Ticks();
    NextShowTick = SolveStartTick + 1000;
    NextPollTick = SolveStartTick + 100;
}

TSolveProgress::Due TSolveProgress::Step(std::uint32_t now, bool *first, std::uint32_t *elapsedMs)
{
    // With start 0, now 50 returns Nothing; now 150 returns Messages and moves the next poll to
    // 250.
    if (TickBefore(now, NextPollTick))
        return Due::Nothing;
    if (TickBefore(now, NextShowTick)) {
        NextPollTick = now + 100;
        return Due::Messages;
    }
    if (first)
        *first = NextShowTick == SolveStartTick + 1000;
    // Steps from the planned tick, not from now, so a late callback does not shift later displays.
    NextShowTick += 1000;
    if (elapsedMs)
        *elapsedMs = now - SolveStartTick;
    return Due::Display;
}

} // namespace solver
