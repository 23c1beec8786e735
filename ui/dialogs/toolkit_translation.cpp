// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace dialogs {

QStringList ToolkitTranslationFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    // Qt's own translations folder comes first, then the executable's folder and its
    // "translations" subfolder, then the "translations" subfolder of each application data
    // location.
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath), exeDir,
                        QDir(exeDir).filePath(QStringLiteral("translations"))};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << QDir(data).filePath(QStringLiteral("translations"));
    // removeDuplicates keeps each folder at its first place, so the search order above is kept.
    folders.removeDuplicates();
    return folders;
}

QTranslator *InstallToolkitTranslation(QCoreApplication &app, const QStringList &folders)
{
    // The locale is made Russian even when no translation is found.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The translator is parented to the application, so an installed one lives as long as the
    // application; the same object is retried on each folder, and it is deleted when none loads
    // and installs.
    auto *translator = new QTranslator(&app);
    for (const QString &folder : folders) {
        // Empty folder names are skipped; a folder whose file loads but cannot be installed moves
        // the search on to the next folder.
        if (!folder.isEmpty() && translator->load(QStringLiteral("qtbase_ru"), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace dialogs
