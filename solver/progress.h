// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of a running solve: the fraction of the search done and the timing
// rules of the progress callback (poll for messages at most every 100 ms,
// update the labels once a second). The tick count comes through TTickSource
// so that tests can drive a fake clock. The label texts are made outside the
// solver (progress_text/).
#pragma once

#include <cstdint>
#include <span>

namespace solver {

// Reads the branch positions of levels 0..level as the digits of a
// mixed-radix fraction: f = (f + current[i]) / total[i] from `level` down to 0.
// 0 for level 0; NaN when a level on the way has not branched (total 0).
double ProgressFraction(std::span<const std::uint32_t> totals,
                        std::span<const std::uint32_t> currents, int level);

// A 32-bit millisecond tick counter that wraps around.
class TTickSource
{
  public:
    virtual ~TTickSource() = default;
    virtual std::uint32_t Ticks() = 0;
};

// The system's monotonic clock.
class TSystemTicks final : public TTickSource
{
  public:
    std::uint32_t Ticks() override;
};

// a is before b on the wrapping 32-bit clock.
constexpr bool TickBefore(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::int32_t>(a - b) < 0;
}

// The timing of the progress callback, minus the window: the caller processes
// pending messages when Step says so and writes the labels on a display.
class TSolveProgress
{
  public:
    enum class Due
    {
        Nothing,  // too early: return at once
        Messages, // process pending messages
        Display,  // update the labels, then process pending messages
    };

    explicit TSolveProgress(TTickSource &ticks)
        : m_ticks(ticks)
    {}

    // Takes the start tick of a solve.
    void Start();
    // Advances the timing for a callback at tick `now`. On Display, `first` tells
    // whether this is the first display of the solve (the solve button then
    // becomes a red "Стоп"), and `elapsedMs` the time since the start.
    Due Step(std::uint32_t now, bool *first = nullptr, std::uint32_t *elapsedMs = nullptr);

    std::uint32_t Now() { return m_ticks.Ticks(); }

    std::uint32_t SolveStartTick = 0;
    std::uint32_t NextShowTick = 0;
    std::uint32_t NextPollTick = 0;

  private:
    TTickSource &m_ticks;
};

} // namespace solver
