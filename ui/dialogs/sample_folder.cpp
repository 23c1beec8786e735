// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/sample_folder.h"

#include "model/sample_index.h"
#include "support/paths.h"

namespace dialogs {
namespace {

// True only for a non-empty folder with the catalogue file directly inside it; without the
// emptiness check an empty folder would become a path from the root, since the separator is added
// in front of the catalogue's name.
bool HoldsCatalogue(const std::string &dir)
{
    return !dir.empty() &&
           support::FileExists(dir + support::PathSeparator() + model::kSampleIndexName);
}

} // namespace

std::string InstalledSamplesDir(const std::string &exeDir)
{
    const char sep = support::PathSeparator();
    std::string dir = exeDir;
    // Trailing separators of either kind are stripped so that "/usr/bin/" and "/usr/bin" both
    // leave "bin" as the last part for DirPart to drop.
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return support::DirPart(dir, true) + "share" + sep + "plenix3d" + sep + "examples";
}

std::string ChooseSamplesDir(const std::string &exeDir, const std::string &sourceDir)
{
    const std::string installed = InstalledSamplesDir(exeDir);
    // The installed folder is preferred over the source tree; neither holding a catalogue gives
    // the empty string.
    if (HoldsCatalogue(installed))
        return installed;
    if (HoldsCatalogue(sourceDir))
        return sourceDir;
    return {};
}

std::string SamplesDir()
{
    return ChooseSamplesDir(support::ExeDir(false), PLENIX_SOURCE_EXAMPLES);
}

} // namespace dialogs
