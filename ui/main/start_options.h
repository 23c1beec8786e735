// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window is started with: the folder of its settings and
// autosave file, the command-line arguments, and the decision which task file
// is read at start-up.
#pragma once

#include <string>
#include <vector>

namespace ui {

struct StartOptions
{
    std::string programDir; // folder of "Plenix3D.ini" and "Current.f3d", with separator
    std::vector<std::string> arguments; // command-line arguments after the program's name
    // The very first start of a user: the sample chooser opens over the empty task.
    bool offerSamples = false;
};

// The program's start: offerSamples when the folder holds no settings file yet
// and no task file is named on the command line.
StartOptions ProgramStartOptions(const std::string &programDir,
                                 const std::vector<std::string> &arguments);

struct StartFiles
{
    std::string startFile;   // read at start-up; empty for none
    std::string currentFile; // becomes the current file name; empty: from the settings
};

// No argument: the autosave file, the current name from the settings. A first
// argument "-": nothing is read. Any other first argument names the file that is
// read and becomes the current file. Further arguments are ignored.
StartFiles DecideStartFiles(const std::vector<std::string> &arguments,
                            const std::string &autosaveFileName);

} // namespace ui
