#include "install_layout.h"

#include "support/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// The data folder relative to the folder of the executables, as installed.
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
    const std::string dir = InstalledDataPath(exeDir);
    if (dir.empty() || !QFileInfo(QString::fromStdString(dir)).isDir())
        return std::string();
    return dir;
}

std::string InstalledDataDir()
{
    static const std::string dir = InstalledDataDir(support::ExeDir(true));
    return dir;
}

} // namespace settings
