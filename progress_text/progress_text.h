// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a solve's progress: time passed, time left, dead ends and
// solutions as the window's labels and the command line's progress lines
// show them, made from the solver's numbers.
#pragma once

#include <cstdint>
#include <string>

namespace solver {
class TSolver;
}

namespace progresstext {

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

struct ProgressLabels
{
    std::string timePast; // elapsed seconds
    std::string timeRest; // expected remaining seconds
    std::string dead;     // dead ends
    std::string solNum;   // solutions found
};

// Labels of a display at `elapsedMs` with the given search state; `limit` is
// the solver's solution limit.
ProgressLabels MakeProgressLabels(std::uint32_t elapsedMs, double fraction, std::uint64_t deadEnds,
                                  int solutions, int limit);
// Labels of a running solve at `elapsedMs`, read from the solver inside its
// progress call; a count has no limit and shows the fillings counted.
ProgressLabels SolverLabels(const solver::TSolver &solver, std::uint32_t elapsedMs);

} // namespace progresstext
