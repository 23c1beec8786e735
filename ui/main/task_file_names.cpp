// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/task_file_names.h"

#include "support/paths.h"
#include "support/settings/program_data_dir.h"

#include <filesystem>
#include <system_error>

namespace ui {
namespace {

constexpr int kMaxNameSuffix = 100; // name_1 .. name_100 are tried

bool SameFolder(const std::string &a, const std::string &b)
{
    // The error_code overload keeps a missing or unreadable path from throwing; any error counts
    // as a different folder.
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

std::string TaskFileIn(const std::string &dir, const std::string &name)
{
    const std::string file = name + ".f3d";
    // An empty dir yields the bare "name.f3d", which is resolved against the process's current
    // folder.
    return dir.empty() ? file : dir + support::PathSeparator() + file;
}

std::string FreeStandardName(const std::string &dir, const std::string &name)
{
    if (!support::FileExists(TaskFileIn(dir, name)))
        return name;
    int n = 1;
    // For example, if "Task.f3d" and "Task_1.f3d" exist, this stops at n = 2 and gives "Task_2".
    // If every suffix up to _100 is taken, n leaves the loop as 101, whose file is not checked.
    while (n <= kMaxNameSuffix &&
           support::FileExists(TaskFileIn(dir, name + "_" + std::to_string(n))))
        ++n;
    return name + "_" + std::to_string(n);
}

std::string SampleSaveFolder(const std::string &proposedFolder, const std::string &samplesDir,
                             const std::string &dataDir)
{
    if (!proposedFolder.empty() && !SameFolder(proposedFolder, samplesDir) &&
        settings::IsWritableDir(proposedFolder))
        return proposedFolder;
    // The fallback is not checked for writability.
    return support::DirPart(dataDir, false);
}

} // namespace ui
