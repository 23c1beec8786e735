// SPDX-License-Identifier: GPL-3.0-or-later
// The checkpoint file beside the autosave: it carries a solve that was stopped
// (by "Стоп" or by the end of the program) to the next run of the program,
// bound to the bytes of its task so that no other task ever goes on with it.
#pragma once

#include "model/task.h"
#include "search_files/search_file.h"
#include "ui/main/stopped_search.h"

#include <optional>
#include <string>

namespace ui {

// "Current.search" beside "Current.f3d".
std::string CheckpointFileName(const std::string &autosaveFile);
// What the results of the window's solve of the task depend on.
searchfiles::TBinding SolveBinding(const model::TTask &task, const model::EditState &edit,
                                   int solutionLimit);
// Writes the stopped solve of `task` (it belongs to it) as a checkpoint; the
// file is replaced only once the new one is complete. False with the errno.
// `fault` fails chosen steps of the write, for tests.
bool WriteCheckpoint(const std::string &name, const StoppedSearch &stopped,
                     const model::TTask &task, int *systemError,
                     const support::WriteFault &fault = {});
// The stopped solve in the checkpoint when the file is sound, not ended, and
// bound to this task and limit. A file that is not is removed: damaged,
// foreign, of another task or of nothing left to search, it is of no use.
std::optional<StoppedSearch> TakeCheckpoint(const std::string &name, const model::TTask &task,
                                            const model::EditState &edit, int solutionLimit);

} // namespace ui
