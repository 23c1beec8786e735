// SPDX-License-Identifier: GPL-3.0-or-later
// A list of N solutions for the sheet benchmarks: the task is solved once and
// its stored solutions are repeated until N are listed, so the writers see
// real, varied drawings however few solutions the task has. Also the peak
// resident memory of the process so far.
#pragma once

#include "export/solution_list.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/solver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace bench {

inline long PeakKiB()
{
    struct rusage usage
    {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

struct RepeatedSolutions
{
    model::TTask task;
    model::EditState edit;
    solver::TSolver solver;

    bool Load(const std::string &file)
    {
        if (!model::ReadTaskInto(task, file))
            return false;
        task.RecountSummary();
        solver.Solve(task);
        return solver.SolutionCount() > 0;
    }

    exports::SolutionList List(int count)
    {
        exports::SolutionList list = exports::ListOf(solver, task, "bench");
        const int stored = solver.SolutionCount();
        list.count = count;
        list.solution = [this, stored](int i) { return solver.Solution(i % stored); };
        return list;
    }
};

} // namespace bench
