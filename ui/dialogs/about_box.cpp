// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/about_box.h"

#include "model/task_file.h"
#include "support/version.h"

namespace dialogs {

// Builds the Russian caption and text of the about box from the program title and version. The
// settings file name is put in as given, and an empty samples folder is shown as the words for
// "not found".
AboutText AboutBox(const std::string &settingsFile, const std::string &samplesDir)
{
    AboutText about;
    about.caption = "О программе Plenix3D";
    about.text = std::string("Plenix3D — ") + model::kTitle + ".\n" + "Версия " +
                 support::kVersion + ".\n\n" +
                 "Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later). "
                 "Программа распространяется без каких-либо гарантий.\n\n" +
                 "Файл настроек:\n" + settingsFile + "\n\n" + "Примеры задач:\n" +
                 (samplesDir.empty() ? std::string("не найдены") : samplesDir);
    return about;
}

} // namespace dialogs
