// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/file_folders.h"

#include "support/paths.h"
#include "support/proposed_folder.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"

#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace dialogs {

// The last folder is read from the options section and dropped unless it is still a directory. The
// error_code overload turns a failed check into "not a directory" rather than an exception. The
// current file, the last folder, the settings file's folder and the documents folder then go to
// support::ProposedFolder.
std::string ProposedFolder(const settings::IniFile &settings, const std::string &currentFile)
{
    std::string last = settings.ReadString(settings::kOptSection, kLastFolderKey, "");
    std::error_code ec;
    if (!last.empty() && !std::filesystem::is_directory(support::ToPath(last), ec))
        last.clear();
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    return support::ProposedFolder(currentFile, last, support::DirPart(settings.FileName(), false),
                                   documents);
}

// A name with no folder part leaves the stored folder as it was.
void RememberFolder(settings::IniFile &settings, const std::string &chosenFile)
{
    const std::string folder = support::DirPart(chosenFile, false);
    if (!folder.empty())
        settings.WriteString(settings::kOptSection, kLastFolderKey, folder);
}

} // namespace dialogs
