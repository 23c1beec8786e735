// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_options.h"

#include "support/version.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace program {
namespace {

// The text --help writes to `out`.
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
    "  --             the next argument is a file, even when it starts with '-'\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "The settings file Plenix3D.ini and the autosave task Current.f3d live in\n"
    "$XDG_CONFIG_HOME/Plenix3D (by default ~/.config/Plenix3D) when the program\n"
    "is installed; a program run from its build folder keeps them next to the\n"
    "executable when it may write there. At exit the task is saved to\n"
    "Current.f3d; an earlier Current.f3d that this run did not open and whose\n"
    "work is in no other file, or that it could not read, is first renamed to\n"
    "Current-1.f3d (the five last such copies are kept, Current-1 the newest).\n"
    "The Qt toolkit's own options, such as -platform, are accepted as well.\n"
    "\n"
    "See also plenix3d-solve(1), the solver on the command line.\n";

} // namespace

namespace {

// The toolkit's own options, written with one dash or two; those with a value
// take it as the next argument or after '='.
struct ToolkitOption
{
    // Matched without its dashes and without any "=value".
    std::string_view name;
    // When true and no '=' is given, the next argument is the value and is skipped.
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"name", true},
    {"title", true},
    {"qmljsdebugger", false},
    {"dialogs", false},
    {"fontengine", false},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
};

// Strips two dashes when the second character is '-' and the argument is longer than 2, else one
// dash, then cuts at '='. Example: "--style=fusion" gives "style" and "-platform" gives
// "platform". The match is exact.
const ToolkitOption *FindToolkitOption(std::string_view arg)
{
    arg.remove_prefix(arg.size() > 2 && arg[1] == '-' ? 2 : 1);
    arg = arg.substr(0, arg.find('='));
    const auto it = std::find_if(std::begin(kToolkitOptions), std::end(kToolkitOptions),
                                 [&](const ToolkitOption &o) { return o.name == arg; });
    return it == std::end(kToolkitOptions) ? nullptr : it;
}

// Always returns exit status 2 with no arguments.
WindowArguments Refuse(std::FILE *err, const std::string &problem)
{
    std::fprintf(err,
                 "plenix3d: %s\nusage: plenix3d [FILE.f3d | -]\nTry 'plenix3d --help' for more.\n",
                 problem.c_str());
    std::fflush(err);
    return {2, {}};
}

} // namespace

// Options are read until "--". A --help, -h or --version ends the reading at once, even after a
// file name, with status 0 only if the text reached `out`.
WindowArguments ReadWindowArguments(int argc, const char *const *argv, std::FILE *out,
                                    std::FILE *err)
{
    WindowArguments result;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!optionsEnd && (a == "--help" || a == "-h" || a == "--version")) {
            if (a == "--version")
                std::fprintf(out, "plenix3d %s\n", support::kVersion);
            else
                std::fputs(kHelp, out);
            // A text that could not be written (closed pipe, full disk) is an error.
            result.exitCode = std::fflush(out) == 0 && !std::ferror(out) ? 0 : 2;
            return result;
        }
        // Only the first "--" ends the options; a later one is taken as a file name.
        if (!optionsEnd && a == "--") {
            optionsEnd = true;
            continue;
        }
        // A lone "-" has size 1, so it is not an option and becomes the task argument.
        if (!optionsEnd && a.size() > 1 && a[0] == '-') {
            const ToolkitOption *option = FindToolkitOption(a);
            if (!option)
                return Refuse(err, "unknown option " + std::string(a.substr(0, a.find('='))));
            // Example: "-platform offscreen" skips "offscreen". If the option is last, i passes
            // argc and the loop ends.
            if (option->takesValue && a.find('=') == std::string_view::npos)
                ++i;
            continue;
        }
        // The first file is kept; a second file name is refused.
        if (!result.arguments.empty())
            return Refuse(err, "more than one task file: " + result.arguments.front() + ", " +
                                   std::string(a));
        result.arguments.emplace_back(a);
    }
    // With no arguments at all, exitCode stays empty and so does arguments.
    return result;
}

} // namespace program
