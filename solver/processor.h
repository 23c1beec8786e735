// SPDX-License-Identifier: GPL-3.0-or-later
// The solver may be built for x86-64-v2 (population count and SSE4.2 in its
// inner loops). A program that links it asks ProcessorRunsSolver() before it
// calls any of the solver, so that an older processor gets a message instead
// of an illegal instruction. This header is compiled with the program's own
// flags, never with the solver's.
#pragma once

namespace solver {

inline bool ProcessorRunsSolver()
{
#if defined(PLENIX_SOLVER_X86_64_V2) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse4.2") &&
           __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
#else
    return true;
#endif
}

} // namespace solver
