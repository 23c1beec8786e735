// The command-line options that the windowed program answers on the terminal,
// before the toolkit starts, so that they work without a display.
#pragma once

#include <cstdio>
#include <optional>

namespace program {

// When an argument is --help (-h) or --version, writes the text to out and
// returns the exit status; otherwise nothing, and the program starts.
std::optional<int> AnswerTerminalOption(int argc, const char *const *argv, std::FILE *out);

} // namespace program
