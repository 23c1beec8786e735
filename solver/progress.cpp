#include "progress.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "solver/solver.h"

namespace solver {

double ProgressFraction(const std::uint32_t *totals, const std::uint32_t *currents, int level)
{
    if (level <= 0)
        return 0.0;
    double f = 0.0;
    for (int i = level; i >= 0; --i) {
        if (totals[i] == 0)
            return std::numeric_limits<double>::quiet_NaN();
        f = (f + currents[i]) / totals[i];
    }
    return f;
}

std::string TrimExponent(std::string text)
{
    const std::size_t plus = text.find('+');
    if (plus != std::string::npos) {
        text.erase(plus, 1);
        if (plus < text.size() && text[plus] == '0')
            text.erase(plus, 1);
    }
    return text;
}

std::string FormatG3(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0.3g", value);
    return buf;
}

std::string ElapsedText(std::uint32_t elapsedMs)
{
    return std::to_string(static_cast<std::uint64_t>(elapsedMs * 0.001 + 0.5));
}

namespace {

// Seconds as a remaining-time label: at least 1 (also for NaN), "%0.3g" from
// 1000000 on, else rounded to whole seconds.
std::string SecondsText(double seconds)
{
    if (!(seconds >= 1.0))
        seconds = 1.0;
    if (seconds >= 1000000.0)
        return FormatG3(seconds);
    return std::to_string(static_cast<std::uint64_t>(seconds + 0.5));
}

} // namespace

std::string RemainingText(std::uint32_t elapsedMs, double fraction)
{
    if (fraction == 0.0)
        return "";
    return SecondsText(elapsedMs * (1.0 / fraction - 1.0) * 0.001);
}

std::string RemainingTextAtLimit(std::uint32_t elapsedMs, double fraction, int found, int limit)
{
    if (found <= 0 || limit <= 0)
        return RemainingText(elapsedMs, fraction);
    // found / fraction is the count the whole tree would give at the rate so far;
    // NaN (a level not yet branched) leaves the tree's rule.
    if (!(found >= fraction * limit))
        return RemainingText(elapsedMs, fraction);
    const double seconds = elapsedMs * 0.001;
    const double byRate = seconds * (static_cast<double>(limit) - found) / found;
    const double byTree = fraction > 0.0 ? seconds * (1.0 / fraction - 1.0) : byRate;
    return SecondsText(byRate < byTree ? byRate : byTree);
}

std::string DeadEndsText(std::uint64_t deadEnds)
{
    return TrimExponent(FormatG3(static_cast<double>(deadEnds)));
}

std::string FinalElapsedText(std::uint32_t elapsedMs)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0.3f", elapsedMs * 0.001);
    return buf;
}

std::uint32_t TSystemTicks::Ticks()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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
    if (TickBefore(now, NextPollTick))
        return Due::Nothing;
    if (TickBefore(now, NextShowTick)) {
        NextPollTick = now + 100;
        return Due::Messages;
    }
    if (first)
        *first = NextShowTick == SolveStartTick + 1000;
    NextShowTick += 1000;
    if (elapsedMs)
        *elapsedMs = now - SolveStartTick;
    return Due::Display;
}

TSolveProgress::Due TSolveProgress::Step(const TSolver &solver, ProgressLabels *labels, bool *first)
{
    std::uint32_t elapsed = 0;
    const Due due = Step(m_ticks.Ticks(), first, &elapsed);
    if (due == Due::Display && labels) {
        *labels = MakeProgressLabels(elapsed, solver.Progress(), solver.DeadEnds(),
                                     solver.SolutionCount(), solver.SolutionLimit());
        if (solver.CountOnly()) {
            // No limit ends a count before the tree does.
            labels->timeRest = RemainingText(elapsed, solver.Progress());
            labels->solNum = std::to_string(solver.FoundCount());
        }
    }
    return due;
}

ProgressLabels MakeProgressLabels(std::uint32_t elapsedMs, double fraction, std::uint64_t deadEnds,
                                  int solutions, int limit)
{
    ProgressLabels labels;
    labels.timePast = ElapsedText(elapsedMs);
    labels.timeRest = RemainingTextAtLimit(elapsedMs, fraction, solutions, limit);
    labels.dead = DeadEndsText(deadEnds);
    labels.solNum = std::to_string(solutions);
    return labels;
}

} // namespace solver
