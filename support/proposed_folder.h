// SPDX-License-Identifier: GPL-3.0-or-later
// The folder a file dialog for the user's own files (tasks, pictures, sheets)
// starts in: the current task's folder, else the last folder used, else the
// documents folder, and never the program's own folder, which holds its
// settings file and the autosaved task.
#pragma once

#include <string>

namespace support {

// The first of the current file's folder, lastFolder and documentsFolder that
// is given and is not settingsFolder (names compared as paths: "a/b/" is
// "a/b", "a/./b" too); empty when none is left. Touches no file.
std::string ProposedFolder(const std::string &currentFile, const std::string &lastFolder,
                           const std::string &settingsFolder, const std::string &documentsFolder);

} // namespace support
