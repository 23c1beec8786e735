// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that file dialogs propose: the task's folder, the last one used,
// the documents folder, and never the program's folder of settings and autosave.
#include "support/proposed_folder.h"

#include <gtest/gtest.h>

TEST(ProposedFolder, FirstGivenFolderThatIsNotTheSettingsFolder)
{
    // The settings folder ends with a slash; one case writes it without the slash and expects the
    // same result, so a trailing slash does not matter when folders are compared.
    const std::string settings = "/home/u/.config/Plenix3D/";
    const std::string docs = "/home/u/Documents";
    const struct
    {
        const char *name;
        // current is the task file, and its parent folder is what is proposed; a bare name like
        // "a.f3d" has no folder, so the last folder is used instead.
        std::string current, last, settings, documents, expected;
    } cases[] = {
        {"task's folder first", "/home/u/tasks/a.f3d", "/home/u/out", settings, docs,
         "/home/u/tasks"},
        {"no task: the last folder", "", "/home/u/out", settings, docs, "/home/u/out"},
        {"task without folder: the last folder", "a.f3d", "/home/u/out", settings, docs,
         "/home/u/out"},
        {"nothing used yet: documents", "", "", settings, docs, docs},
        {"autosaved task: not its folder", settings + "Current.f3d", "/home/u/out", settings, docs,
         "/home/u/out"},
        {"autosaved task, settings written without the slash", settings + "Current.f3d", "",
         "/home/u/.config/Plenix3D", docs, docs},
        {"last folder is the settings folder", "", settings, settings, docs, docs},
        {"the same folder written with a dot part", "", "/home/u/.config/./Plenix3D", settings,
         docs, docs},
        {"a folder inside the settings folder is allowed", "", settings + "sub", settings, docs,
         settings + "sub"},
        {"portable program: its folder holds the settings", "/opt/p/Current.f3d", "", "/opt/p/",
         docs, docs},
        {"documents is the settings folder: none", "", "", settings, settings, ""},
        {"no documents folder: none", "", "", settings, "", ""},
        {"no settings folder known", "/t/a.f3d", "", "", docs, "/t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A dot part in the path still matches the settings folder, while a folder inside it is
        // allowed, so only the same folder is refused; if documents is refused or missing the
        // result is empty, and an empty settings folder refuses nothing.
        EXPECT_EQ(support::ProposedFolder(c.current, c.last, c.settings, c.documents), c.expected);
    }
}
