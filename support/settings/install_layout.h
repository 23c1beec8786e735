// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program runs from an installation or from the folder it was built
// in. An installed program has its data folder <prefix>/share/plenix3d beside
// <prefix>/bin; a build tree has no such folder next to the executable.
#pragma once

#include <string>

namespace settings {

// Where the installed data folder of an executable in exeDir would be, with a
// trailing separator (for the standard layout: exeDir/../share/plenix3d/).
std::string InstalledDataPath(const std::string &exeDir);

// InstalledDataPath(exeDir) when exeDir is a "bin" folder and that data folder
// exists, else empty: the executable was not installed.
std::string InstalledDataDir(const std::string &exeDir);

// The same for the running program.
std::string InstalledDataDir();

} // namespace settings
