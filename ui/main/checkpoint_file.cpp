// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/checkpoint_file.h"

#include "model/edit_state.h"
#include "model/task_file.h"
#include "support/paths.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace ui {
namespace {

std::uint32_t MsOfSeconds(double seconds)
{
    // Zero, negative and NaN seconds all give 0, since any comparison with NaN is false.
    if (!(seconds > 0.0))
        return 0;
    const double ms = std::round(seconds * 1000.0);
    // Rounded to whole milliseconds and capped at the uint32 maximum: 1.2345 s gives 1235.
    return ms >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(ms);
}

searchfiles::TBinding BindingOfBytes(const std::vector<std::uint8_t> &taskBytes,
                                     const model::TTask &task, int solutionLimit)
{
    searchfiles::TBinding binding;
    // The hash covers the exact task bytes, so any change to the task gives a different binding.
    searchfiles::TaskHash(
        std::string_view(reinterpret_cast<const char *>(taskBytes.data()), taskBytes.size()),
        binding.taskHash);
    binding.mode = task.rotation;
    binding.count = false;
    binding.limit = solutionLimit;
    binding.cells = task.field().cellCount;
    binding.figures = task.count - 1;
    return binding;
}

} // namespace

std::string CheckpointFileName(const std::string &autosaveFile)
{
    // Built from the autosave's directory and name part, so the checkpoint sits in the same folder
    // as the autosave.
    return support::DirPart(autosaveFile, true) + support::NamePart(autosaveFile) + ".search";
}

searchfiles::TBinding SolveBinding(const model::TTask &task, const model::EditState &edit,
                                   int solutionLimit)
{
    // TakeCheckpoint hashes the same TaskBytes(task, edit, false), so a checkpoint written for
    // this task and limit matches it.
    return BindingOfBytes(model::TaskBytes(task, edit, false), task, solutionLimit);
}

bool WriteCheckpoint(const std::string &name, const StoppedSearch &stopped,
                     const model::TTask &task, int *systemError, const support::WriteFault &fault)
{
    searchfiles::TSearchFile file;
    file.kind = searchfiles::FileKind::Checkpoint;
    // Bound to the bytes saved when the solve started, not to the current task, so edits made
    // since then keep the next TakeCheckpoint from accepting it.
    file.binding = BindingOfBytes(stopped.taskBytes, task, stopped.limit);
    file.ended = false;
    file.end = solver::SolveEnd::Stopped;
    // Milliseconds are stored as seconds; MsOfSeconds turns them back when the file is read.
    file.seconds = stopped.elapsedMs * 0.001;
    file.state = stopped.state;
    file.solutions = stopped.solutions;
    return searchfiles::WriteSearchFile(name, file, systemError, fault);
}

std::optional<StoppedSearch> TakeCheckpoint(const std::string &name, const model::TTask &task,
                                            const model::EditState &edit, int solutionLimit)
{
    // A missing file is no checkpoint, and there is nothing to remove.
    if (!support::FileExists(name))
        return std::nullopt;
    searchfiles::TSearchFile file;
    int systemError = 0;
    const auto taskBytes = model::TaskBytes(task, edit, false);
    // Unusable on a read error, a binding mismatch, an ended search or an empty state; the checks
    // stop at the first that fails.
    const bool usable =
        searchfiles::ReadSearchFile(name, file, &systemError) == searchfiles::ReadError::None &&
        searchfiles::BindingMismatch(file, searchfiles::FileKind::Checkpoint,
                                     BindingOfBytes(taskBytes, task, solutionLimit))
            .empty() &&
        !file.ended && !file.state.parts.empty();
    if (!usable) {
        // Removed so that later starts do not read it again.
        support::RemoveFile(name);
        return std::nullopt;
    }
    StoppedSearch stopped;
    stopped.state = std::move(file.state);
    stopped.solutions = std::move(file.solutions);
    stopped.elapsedMs = MsOfSeconds(file.seconds);
    // These are the bytes just checked, so writing this stopped solve again gives the same
    // binding.
    stopped.taskBytes = taskBytes;
    stopped.limit = solutionLimit;
    return stopped;
}

} // namespace ui
