// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/start_options.h"

#include "support/paths.h"
#include "support/settings/settings.h"

namespace ui {

// No arguments gives {autosave, ""}: the autosave file is read and the current name comes from the
// settings. A first argument "-" gives both names empty, and "a.f3d" gives {"a.f3d", "a.f3d"}.
StartFiles DecideStartFiles(const std::vector<std::string> &arguments,
                            const std::string &autosaveFileName)
{
    if (arguments.empty())
        return {autosaveFileName, {}};
    if (arguments.front() == "-")
        return {};
    return {arguments.front(), arguments.front()};
}

StartOptions ProgramStartOptions(const std::string &programDir,
                                 const std::vector<std::string> &arguments)
{
    StartOptions options{programDir, arguments};
    // programDir is joined to the file name without a separator, so it must already end with one.
    options.offerSamples =
        arguments.empty() && !support::FileExists(programDir + settings::kSettingsFileName);
    return options;
}

} // namespace ui
