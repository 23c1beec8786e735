// SPDX-License-Identifier: GPL-3.0-or-later
// "О программе": what the box of that name says. The main window shows it
// through its message interface (dialogs::Messages), so tests read the text.
#pragma once

#include <string>

namespace dialogs {

struct AboutText
{
    std::string caption; // the box's title and its first line
    std::string text;    // version, licence, the settings file and the samples' folder
};

// settingsFile: the full name of the settings file in use; samplesDir: the
// samples' folder, empty when none was found.
AboutText AboutBox(const std::string &settingsFile, const std::string &samplesDir);

} // namespace dialogs
