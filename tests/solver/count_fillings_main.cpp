// SPDX-License-Identifier: GPL-3.0-or-later
// count-fillings: the independent count of filling_count.h on a task file, for
// the sample library's long cross-checks.
//
//   count-fillings [--max N] FILE.f3d...
// prints per file "FILE: C solutions, F fillings, T s" (or "stopped after F
// fillings" when --max was reached).
#include "filling_count.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using solver_test::RecordShape;

int main(int argc, char **argv)
{
    long long maxFillings = 1LL << 40;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--max") && i + 1 < argc) {
            maxFillings = std::atoll(argv[++i]);
            continue;
        }
        auto task = std::make_unique<model::TTask>();
        if (!model::ReadTaskInto(*task, argv[i])) {
            status = 2;
            continue;
        }
        std::vector<solver_test::Shape> figures;
        for (int r = 1; r < task->count; ++r)
            figures.push_back(RecordShape(task->records[static_cast<std::size_t>(r)]));
        const auto start = std::chrono::steady_clock::now();
        solver_test::FillingCounter counter(RecordShape(task->records[0]), figures,
                                            task->rotation > 2 ? 2 : task->rotation);
        const solver_test::FillingCount n = counter.Count(maxFillings);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (n.complete)
            std::printf("%s: %lld solutions, %lld fillings, %.3f s\n", argv[i], n.classes,
                        n.fillings, seconds);
        else
            std::printf("%s: stopped after %lld fillings, %.3f s\n", argv[i], n.fillings, seconds);
        std::fflush(stdout);
    }
    return status;
}
