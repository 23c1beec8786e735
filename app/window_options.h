// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the windowed program, read before the toolkit starts:
// --help and --version are answered on the terminal, so that they work without
// a display, and a mistyped option is refused before any window opens.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace program {

struct WindowArguments
{
    std::optional<int> exitCode;        // answered or refused: the program ends with it
    std::vector<std::string> arguments; // the task file or "-", for the main window
};

// Reads the arguments: --help (-h) and --version write their text to `out`;
// an unknown option or a second task file writes the problem and the usage to
// `err` (exit status 2). The toolkit's own options (-platform, -style, …) are
// passed over with their values; "--" ends the options.
WindowArguments ReadWindowArguments(int argc, const char *const *argv, std::FILE *out,
                                    std::FILE *err);

} // namespace program
