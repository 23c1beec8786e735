// SPDX-License-Identifier: GPL-3.0-or-later
// The names the file commands propose: a task file in a folder, the standard
// name made unique in a folder, and the folder where a sample task is saved.
#pragma once

#include <string>

namespace ui {

// The file `name`.f3d in the folder `dir` (the current folder when dir is empty).
std::string TaskFileIn(const std::string &dir, const std::string &name);

// The standard name with the first free suffix _1 .. _100 when the plain name is
// taken in dir (_101 when all are).
std::string FreeStandardName(const std::string &dir, const std::string &name);

// Where a task opened from the samples is saved: the folder proposed for the
// user's files (dialogs::ProposedFolder) when it exists, is not the samples
// folder and can be written, else the program's data folder (given with its
// trailing separator, as ProgramDir holds it). The result has no trailing separator.
std::string SampleSaveFolder(const std::string &proposedFolder, const std::string &samplesDir,
                             const std::string &dataDir);

} // namespace ui
