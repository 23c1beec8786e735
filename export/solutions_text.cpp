// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/solutions_text.h"

#include "solver/solution_text.h"
#include "support/replacing_file.h"

namespace exports {

std::string SolutionBlock(const model::TTask &task, int number, const std::uint8_t *solution)
{
    // A block is "Solution N", a newline, the solution's text and one more newline, which gives
    // the empty line between blocks.
    return "Solution " + std::to_string(number) + "\n" + solver::SolutionText(task, solution) +
           "\n";
}

bool AppendSolutionsText(const SolutionList &list, support::TReplacingFile &file)
{
    for (int i = 0; i < list.count; ++i) {
        // Proceed is asked before each block. The || stops at the first refusal or failed write,
        // so nothing more is written after it.
        if (!list.Proceed(i) || !file.Write(SolutionBlock(*list.task, i + 1, list.solution(i))))
            return false;
    }
    // The last proceed call comes after every block, so a stop at the very end still fails the
    // file.
    return list.Proceed(list.count);
}

bool WriteSolutionsText(const SolutionList &list, const std::string &fileName, int *errorCode)
{
    return support::WriteReplacing(
        fileName,
        [&list](support::TReplacingFile &file) { return AppendSolutionsText(list, file); },
        errorCode);
}

} // namespace exports
