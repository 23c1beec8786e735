// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_contents.h"
#include "window_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Captured
{
    program::WindowArguments result;
    std::string out;
    std::string err;
};

// Runs the parser as the program would be run: the program's name goes in front as argv[0], and
// the two output streams are scratch files read back whole after the call.
Captured Read(std::vector<const char *> args)
{
    args.insert(args.begin(), "plenix3d");
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    Captured c;
    c.result = program::ReadWindowArguments(static_cast<int>(args.size()), args.data(), out, err);
    c.out = testing_support::TakeContents(out);
    c.err = testing_support::TakeContents(err);
    return c;
}

TEST(WindowArguments, PassesTasksAndToolkitOptionsAndRefusesTheRest)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> args;
        // nullopt means the window starts with the arguments; 2 is a refusal; 0 is an exit after
        // printing, as for help and version.
        std::optional<int> exitCode;
        std::vector<std::string> arguments; // for the window, when it starts
        const char *errorPart;              // in the message, when refused
    };
    // A lone '-' counts as a task, toolkit options such as -platform are dropped with their values
    // from the window's arguments, and '--' lets a name that starts with a dash through.
    const Case cases[] = {
        {"nothing", {}, std::nullopt, {}, ""},
        {"a task", {"a.f3d"}, std::nullopt, {"a.f3d"}, ""},
        {"an empty task", {"-"}, std::nullopt, {"-"}, ""},
        {"toolkit options with values",
         {"-platform", "offscreen", "a.f3d", "--style=fusion", "-reverse"},
         std::nullopt,
         {"a.f3d"},
         ""},
        {"a name after --", {"--", "-odd.f3d"}, std::nullopt, {"-odd.f3d"}, ""},
        {"an unknown option", {"--bogus"}, 2, {}, "unknown option --bogus"},
        {"an unknown option with a value", {"a.f3d", "--limit=5"}, 2, {}, "unknown option --limit"},
        {"a one-dash typo", {"-platfrom", "xcb"}, 2, {}, "unknown option -platfrom"},
        {"two tasks", {"a.f3d", "b.f3d"}, 2, {}, "more than one task file: a.f3d, b.f3d"},
        {"help wins over a task", {"a.f3d", "--help"}, 0, {}, ""},
        {"version", {"--version"}, 0, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Captured got = Read(c.args);
        EXPECT_EQ(got.result.exitCode, c.exitCode);
        // A refusal names its reason after the program's name and prints the usage, all on err and
        // nothing on out.
        if (c.exitCode == 2) {
            EXPECT_NE(got.err.find(std::string("plenix3d: ") + c.errorPart), std::string::npos)
                << got.err;
            EXPECT_NE(got.err.find("usage: plenix3d [FILE.f3d | -]"), std::string::npos);
            EXPECT_TRUE(got.out.empty());
        } else {
            EXPECT_TRUE(got.err.empty()) << got.err;
        }
        // Arguments are compared only when the window starts; after a refusal or an exit they are
        // not checked.
        if (!c.exitCode) {
            EXPECT_EQ(got.result.arguments, c.arguments);
        }
    }
}

// The help text, on out, names the autosave copy Current-1.f3d.
TEST(WindowArguments, HelpNamesTheAutosaveCopies)
{
    const Captured got = Read({"--help"});
    EXPECT_NE(got.out.find("Current-1.f3d"), std::string::npos);
    EXPECT_NE(got.out.find("Usage: plenix3d"), std::string::npos);
}

} // namespace
