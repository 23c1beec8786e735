// SPDX-License-Identifier: GPL-3.0-or-later
// All stored solutions as one text, in the form the command-line solver prints
// them: "Solution N" on a line, the solution's layers (solver::SolutionText),
// and an empty line. Scripts diff and check such lists.
#pragma once

#include "export/solution_list.h"

#include <cstdint>
#include <string>

namespace support {
class TReplacingFile;
}

namespace exports {

// The block of solution `number` (counted from 1).
std::string SolutionBlock(const model::TTask &task, int number, const std::uint8_t *solution);

// Appends every block of the list to the file; false when a write failed or
// the list said to stop (SolutionList::proceed).
bool AppendSolutionsText(const SolutionList &list, support::TReplacingFile &file);

// Writes the text file through a temporary file; on failure nothing is left
// behind and errorCode, when given, receives the errno (WriteReplacing).
bool WriteSolutionsText(const SolutionList &list, const std::string &fileName,
                        int *errorCode = nullptr);

} // namespace exports
