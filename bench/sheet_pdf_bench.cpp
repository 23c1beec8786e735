// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the PDF solution sheet for N solutions and reports the time and the
// peak resident memory before and after writing:
//
//   sheet_pdf_bench N TASK.f3d OUT.pdf
#include "sheet_list.h"
#include "ui/export/pdf_sheet.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: sheet_pdf_bench N TASK.f3d OUT.pdf\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = std::atoi(argv[1]);
    bench::RepeatedSolutions solutions;
    if (!solutions.Load(argv[2]))
        return 2;
    const long before = bench::PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = ui::WritePdfSheet(solutions.List(count), argv[3]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("pdf %d solutions: %.3f s, peak %ld KiB before writing, %ld KiB after\n", count,
                seconds, before, bench::PeakKiB());
    return ok ? 0 : 1;
}
