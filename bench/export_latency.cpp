// SPDX-License-Identifier: GPL-3.0-or-later
// Responsiveness of the window's thread during an export of all solutions:
// writes the sheet (PDF or SVG by the name) or the text of N solutions once
// directly on the window's thread, as a blocking export would, and once through
// ui::TExportRun, posting an event every 20 ms meanwhile. Prints the direct
// time, the time the window's thread spent starting the run (the copy of the
// solutions), the run's total time and the median and worst delay of the events.
//
//   export_latency N TASK.f3d OUT.(pdf|svg|txt)
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "sheet_list.h"
#include "ui/export/export_run.h"
#include "ui/export/pdf_sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: export_latency N TASK.f3d OUT.(pdf|svg|txt)\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::RepeatedSolutions solutions;
    if (!solutions.Load(argv[2]))
        return 2;
    const exports::SolutionList list = solutions.List(std::atoi(argv[1]));
    const std::string out = argv[3];
    const QString name = QString::fromStdString(out);
    const ui::WriteSolutions write = [&name](const exports::SolutionList &l,
                                             const std::string &file, int *error) {
        if (name.endsWith(QStringLiteral(".txt")))
            return exports::WriteSolutionsText(l, file, error);
        if (name.endsWith(QStringLiteral(".svg")))
            return exports::WriteSvgSheet(l, file, error);
        return ui::WritePdfSheet(l, file, error);
    };

    QElapsedTimer clock;
    clock.start();
    int error = 0;
    const bool direct = write(list, out, &error);
    const qint64 directMs = clock.elapsed();

    QWidget window;
    std::vector<qint64> delays;
    qint64 expected = 0;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (expected > 0)
            delays.push_back(std::max<qint64>(0, now - expected));
        expected = now + 20;
    });
    bool written = false;
    clock.restart();
    ui::TExportRun run(list, out, write, &window);
    const qint64 startMs = clock.elapsed();
    QObject::connect(&run, &ui::TExportRun::finished, [&](bool ok, bool, int) {
        written = ok;
        app.quit();
    });
    probe.start();
    app.exec();
    const qint64 runMs = clock.elapsed();
    std::sort(delays.begin(), delays.end());
    const qint64 median = delays.empty() ? 0 : delays[delays.size() / 2];
    const qint64 worst = delays.empty() ? 0 : delays.back();
    std::printf("%d solutions: direct %lld ms (%s); in the background: window thread busy %lld ms "
                "at the start, run %lld ms (%s), event delay median %lld ms, worst %lld ms\n",
                list.count, static_cast<long long>(directMs), direct ? "written" : "failed",
                static_cast<long long>(startMs), static_cast<long long>(runMs),
                written ? "written" : "failed", static_cast<long long>(median),
                static_cast<long long>(worst));
    return direct && written ? 0 : 1;
}
