// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_text.h"

#include "solver/solver.h"

#include <cstdio>

namespace progresstext {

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

ProgressLabels SolverLabels(const solver::TSolver &solver, std::uint32_t elapsedMs)
{
    ProgressLabels labels = MakeProgressLabels(elapsedMs, solver.Progress(), solver.DeadEnds(),
                                               solver.SolutionCount(), solver.SolutionLimit());
    if (solver.CountOnly()) {
        // No limit ends a count before the tree does.
        labels.timeRest = RemainingText(elapsedMs, solver.Progress());
        labels.solNum = std::to_string(solver.FoundCount());
    }
    return labels;
}

} // namespace progresstext
