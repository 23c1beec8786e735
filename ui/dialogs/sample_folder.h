// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sample tasks are: installed with the program in
// <prefix>/share/plenix3d/examples beside <prefix>/bin, or, for a program run
// from its build tree, the examples folder of the source tree it was built from.
#pragma once

#include <string>

namespace dialogs {

// The folder of the installed samples for a program in exeDir: share/plenix3d/
// examples beside exeDir (for /usr/bin, /usr/share/plenix3d/examples), without
// a trailing separator.
std::string InstalledSamplesDir(const std::string &exeDir);

// The first folder that holds the samples' catalogue (index.tsv): the installed
// one, then sourceDir; empty when neither does.
std::string ChooseSamplesDir(const std::string &exeDir, const std::string &sourceDir);

// ChooseSamplesDir for this program: its executable's folder and the source tree
// it was built from.
std::string SamplesDir();

} // namespace dialogs
