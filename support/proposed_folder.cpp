// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/proposed_folder.h"

#include "support/paths.h"

#include <filesystem>

namespace support {
namespace {

// The folder as a path without "." parts and without a trailing separator.
std::filesystem::path Normal(const std::string &folder)
{
    std::filesystem::path path = ToPath(folder).lexically_normal();
    // Lexical normalization leaves "a/b/" with an empty file name, and the parent drops the
    // separator. A bare root has no relative path and stays whole.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::string ProposedFolder(const std::string &currentFile, const std::string &lastFolder,
                           const std::string &settingsFolder, const std::string &documentsFolder)
{
    // The order of this array sets the priority; a current file with no name gives an empty
    // candidate.
    const std::string candidates[] = {
        currentFile.empty() ? std::string() : DirPart(currentFile, false),
        lastFolder,
        documentsFolder,
    };
    for (const std::string &folder : candidates) {
        if (folder.empty())
            continue;
        // The comparison is purely lexical, so links or different spellings of one folder are not
        // detected.
        if (!settingsFolder.empty() && Normal(folder) == Normal(settingsFolder))
            continue;
        return folder;
    }
    return {};
}

} // namespace support
