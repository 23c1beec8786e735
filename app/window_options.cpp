#include "window_options.h"

#include "support/version.h"

#include <cstring>

namespace program {
namespace {

constexpr const char *kHelp =
    "Usage: plenix3d [FILE.f3d | -]\n"
    "       plenix3d --help | --version\n"
    "\n"
    "Plenix3D, a workbench for packing puzzles: draw a field and an ordered list\n"
    "of figures (polyominoes, polycubes) and let the program find the ways to\n"
    "fill the field with all the figures. The window is in Russian.\n"
    "\n"
    "Arguments:\n"
    "  (none)         open the autosave task Current.f3d\n"
    "  FILE.f3d       open that task file\n"
    "  -              start with an empty task\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "The settings file Plenix3D.ini and the autosave task Current.f3d live in\n"
    "$XDG_CONFIG_HOME/Plenix3D (by default ~/.config/Plenix3D) when the program\n"
    "is installed; a program run from its build folder keeps them next to the\n"
    "executable when it may write there. The Qt toolkit's own options, such as\n"
    "-platform, are accepted as well.\n"
    "\n"
    "See also plenix3d-solve(1), the solver on the command line.\n";

} // namespace

std::optional<int> AnswerTerminalOption(int argc, const char *const *argv, std::FILE *out)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))
            std::fputs(kHelp, out);
        else if (!std::strcmp(a, "--version"))
            std::fprintf(out, "plenix3d %s\n", support::kVersion);
        else
            continue;
        // A text that could not be written (closed pipe, full disk) is an error.
        return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 2;
    }
    return std::nullopt;
}

} // namespace program
