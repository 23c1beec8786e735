// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds the settings file and the autosave task "Current.f3d":
// the executable's folder when the program runs where it was built (or was
// copied) and may write there, as a portable program expects, else the user's
// configuration folder. An installed program always uses the user's folder.
#pragma once

#include <string>

namespace settings {

// The folder with a trailing path separator, decided once per run from the
// executable's folder and the user's configuration folder for the application
// (QStandardPaths::AppConfigLocation; set the application name first).
std::string ProgramDataDir();

// The choice itself: exeDir when it is not an installation's folder and a file
// can be created in it, else userDir (created when missing), else exeDir after
// all. Both results end with a separator.
std::string ChooseDataDir(const std::string &exeDir, const std::string &userDir);

// True when a new file can be created in the folder (tried, not guessed).
bool IsWritableDir(const std::string &dir);

} // namespace settings
