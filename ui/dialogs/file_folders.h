// SPDX-License-Identifier: GPL-3.0-or-later
// Where the file dialogs for the user's own files start (support::ProposedFolder)
// with what the program knows: the last folder used, kept in the settings file,
// the settings file's own folder, which is never proposed, and the user's
// documents folder.
#pragma once

#include <string>

namespace settings {
class IniFile;
}

namespace dialogs {

// The key of the last folder used, in the settings' options section.
inline constexpr const char *kLastFolderKey = "LastFolder";

// The folder to propose for a file of the user; the last folder counts only
// while it still is a folder.
std::string ProposedFolder(const settings::IniFile &settings, const std::string &currentFile);
// Keeps the folder of a file the user chose as the last folder used.
void RememberFolder(settings::IniFile &settings, const std::string &chosenFile);

} // namespace dialogs
