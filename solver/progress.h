// Progress of a running solve: the fraction of the search done, the timing
// rules of the progress callback (poll for messages at most every 100 ms,
// update the labels once a second) and the texts of the result labels. The
// tick count comes through TTickSource so that tests can drive a fake clock.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

class TSolver;

// Reads the branch positions of levels 0..level as the digits of a
// mixed-radix fraction: f = (f + current[i]) / total[i] from `level` down to 0.
// 0 for level 0; NaN when a level on the way has not branched (total 0).
double ProgressFraction(const std::uint32_t *totals, const std::uint32_t *currents, int level);

// Removes the first '+' and, when the character after it is '0', that one too:
// "1.23e+06" -> "1.23e6", "1e+10" -> "1e10".
std::string TrimExponent(std::string text);

// printf "%0.3g".
std::string FormatG3(double value);

// Elapsed time to the nearest second.
std::string ElapsedText(std::uint32_t elapsedMs);
// Expected remaining seconds: empty when fraction is 0; at least 1 (also when
// it cannot be computed); "%0.3g" from 1000000 on, else rounded to whole seconds.
std::string RemainingText(std::uint32_t elapsedMs, double fraction);
// Expected remaining seconds of a search that stops at `limit` solutions, with
// `found` of them so far. Once found / fraction reaches the limit (the search
// is on its way to stop there), the smaller of RemainingText's estimate and
// the one from the rate of solutions, elapsed * (limit - found) / found; at
// fraction 0 that one alone. Otherwise, and when found or limit is not
// positive, RemainingText. The same rules for the text.
std::string RemainingTextAtLimit(std::uint32_t elapsedMs, double fraction, int found, int limit);
// Dead ends as "%0.3g" with the exponent tidied.
std::string DeadEndsText(std::uint64_t deadEnds);
// Seconds with three decimals, for the end of a solve.
std::string FinalElapsedText(std::uint32_t elapsedMs);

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

struct ProgressLabels
{
    std::string timePast; // elapsed seconds
    std::string timeRest; // expected remaining seconds
    std::string dead;     // dead ends
    std::string solNum;   // solutions found
};

// The body of the progress callback, minus the window: the caller processes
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

    explicit TSolveProgress(TTickSource &ticks) : m_ticks(ticks) {}

    // Takes the start tick of a solve.
    void Start();
    // Advances the timing for a callback at tick `now`. On Display, `first` tells
    // whether this is the first display of the solve (the solve button then
    // becomes a red "Стоп"), and `elapsedMs` the time since the start.
    Due Step(std::uint32_t now, bool *first = nullptr, std::uint32_t *elapsedMs = nullptr);
    // Step with the clock's tick count; on Display fills the labels from the solver.
    Due Step(const TSolver &solver, ProgressLabels *labels, bool *first = nullptr);

    std::uint32_t Now() { return m_ticks.Ticks(); }

    std::uint32_t SolveStartTick = 0;
    std::uint32_t NextShowTick = 0;
    std::uint32_t NextPollTick = 0;

private:
    TTickSource &m_ticks;
};

// Labels of a display at `elapsedMs` with the given search state; `limit` is
// the solver's solution limit.
ProgressLabels MakeProgressLabels(std::uint32_t elapsedMs, double fraction, std::uint64_t deadEnds,
                                  int solutions, int limit);

} // namespace solver
