// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_layout.h"

#include "support/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// The name of the folder of the installed executables, and the data folder
// relative to it.
#ifndef PLENIX_BIN_NAME
#define PLENIX_BIN_NAME "bin"
#endif
#ifndef PLENIX_DATA_FROM_BIN
#define PLENIX_DATA_FROM_BIN "../share/plenix3d"
#endif

namespace settings {

std::string InstalledDataPath(const std::string &exeDir)
{
    if (exeDir.empty())
        return std::string();
    const QString dir = QDir::cleanPath(
        QDir(QString::fromStdString(exeDir)).filePath(QStringLiteral(PLENIX_DATA_FROM_BIN)));
    return QDir::toNativeSeparators(dir).toStdString() + support::PathSeparator();
}

std::string InstalledDataDir(const std::string &exeDir)
{
    // A build folder never runs its programs from a folder named like the
    // installed one, even with an installation's data beside it.
    const std::string dir = InstalledDataPath(exeDir);
    if (dir.empty() ||
        QDir(QString::fromStdString(exeDir)).dirName() != QStringLiteral(PLENIX_BIN_NAME) ||
        !QFileInfo(QString::fromStdString(dir)).isDir())
        return std::string();
    return dir;
}

std::string InstalledDataDir()
{
    static const std::string dir = InstalledDataDir(support::ExeDir(true));
    return dir;
}

} // namespace settings
