// SPDX-License-Identifier: GPL-3.0-or-later
// The solutions a solve stored, as byte lists, for comparing solves.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <vector>

namespace solver_test {

using Solutions = std::vector<std::vector<std::uint8_t>>;

inline Solutions StoredSolutions(const solver::TSolver &s)
{
    Solutions out;
    for (int i = 0; i < s.SolutionCount(); ++i)
        out.emplace_back(s.Solution(i), s.Solution(i) + s.CellCount());
    return out;
}

} // namespace solver_test
