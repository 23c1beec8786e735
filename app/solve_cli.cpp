// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/solve_cli.h"

#include <cstdio>

namespace solve_cli {

void Complain(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", kSolve.name, message.c_str());
}

void ShowProgress(solver::TSolver &solver, const cli::Options &options,
                  solver::TSolveProgress &timing)
{
    if (!options.progress)
        return;
    // The callback holds references to solver and timing, so both must outlive the solve. It
    // prints only when timing.Step reports that a display is due, so the calls in between return
    // at once.
    solver.SetProgressCallback([&solver, &timing]() {
        std::uint32_t elapsed = 0;
        if (timing.Step(timing.Now(), nullptr, &elapsed) != solver::TSolveProgress::Due::Display)
            return;
        const progresstext::ProgressLabels labels = progresstext::SolverLabels(solver, elapsed);
        // An empty remaining-time label is printed as "?".
        std::fprintf(stderr, "%s s, %s s left, %s dead ends, %s solutions\n",
                     labels.timePast.c_str(),
                     labels.timeRest.empty() ? "?" : labels.timeRest.c_str(), labels.dead.c_str(),
                     labels.solNum.c_str());
    });
}

bool ReadFitting(const std::string &name, searchfiles::FileKind kind, const TLoadedTask &loaded,
                 searchfiles::TSearchFile &file)
{
    int error = 0;
    const searchfiles::ReadError read = searchfiles::ReadSearchFile(name, file, &error);
    if (read != searchfiles::ReadError::None) {
        Complain(searchfiles::ReadErrorText(read, name, error));
        return false;
    }
    // A file that reads without error is still refused when it does not match the loaded task's
    // binding. The message then starts with the file name.
    const std::string mismatch = searchfiles::BindingMismatch(file, kind, loaded.binding);
    if (!mismatch.empty()) {
        Complain(name + " " + mismatch);
        return false;
    }
    return true;
}

} // namespace solve_cli
