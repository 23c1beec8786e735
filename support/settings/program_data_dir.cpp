// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_data_dir.h"

#include "install_layout.h"
#include "support/paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>

namespace settings {
namespace {

QString ToQString(const std::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string WithSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/' && dir.back() != support::PathSeparator())
        dir += support::PathSeparator();
    return dir;
}

} // namespace

bool IsWritableDir(const std::string &dir)
{
    if (dir.empty() || !QDir(ToQString(dir)).exists())
        return false;
    // Permissions alone do not tell (read-only media, folders the system
    // redirects or protects), so a file is really created and removed.
    QTemporaryFile probe(QDir(ToQString(dir)).filePath(QStringLiteral("Plenix3D.XXXXXX")));
    return probe.open();
}

std::string ChooseDataDir(const std::string &exeDir, const std::string &userDir)
{
    // An installed program keeps nothing next to itself, even where it could
    // write (an administrator running it from the system's folders).
    const bool portable = InstalledDataDir(exeDir).empty() && IsWritableDir(exeDir);
    if (portable || userDir.empty())
        return WithSeparator(exeDir);
    const QString user = ToQString(userDir);
    if (!QDir().mkpath(user))
        return WithSeparator(exeDir);
    return WithSeparator(QDir::toNativeSeparators(user).toStdString());
}

std::string ProgramDataDir()
{
    static const std::string dir = ChooseDataDir(
        support::ExeDir(true),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString());
    return dir;
}

} // namespace settings
