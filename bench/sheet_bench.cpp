// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a solution sheet (SVG) or the solutions as text for N solutions and
// reports the time and the peak resident memory before and after writing:
//
//   sheet_bench svg|text N TASK.f3d OUT
//
// The writers keep one solution's drawing at a time, so the peak after writing
// should not grow with N.
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "sheet_list.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 5 || (std::strcmp(argv[1], "svg") && std::strcmp(argv[1], "text"))) {
        std::fprintf(stderr, "usage: sheet_bench svg|text N TASK.f3d OUT\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    bench::RepeatedSolutions solutions;
    if (!solutions.Load(argv[3]))
        return 2;
    const long before = bench::PeakKiB();
    const exports::SolutionList list = solutions.List(count);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = !std::strcmp(argv[1], "svg") ? exports::WriteSvgSheet(list, argv[4])
                                                 : exports::WriteSolutionsText(list, argv[4]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %d solutions: %.3f s, peak %ld KiB before writing, %ld KiB after\n", argv[1],
                count, seconds, before, bench::PeakKiB());
    return ok ? 0 : 1;
}
