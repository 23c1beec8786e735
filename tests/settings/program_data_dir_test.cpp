// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings file and the autosave task live.
#include "support/paths.h"
#include "support/settings/program_data_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds the expected answer: the folder's native form with exactly one trailing separator, which
// is the form ChooseDataDir is checked to return in every test below.
std::string WithSeparator(const QString &dir)
{
    return QDir::toNativeSeparators(dir).toStdString() + support::PathSeparator();
}

// Both folders exist and are writable, so the executable's folder wins and the user's folder is
// not used.
TEST(ProgramDataDir, PrefersTheExecutablesFolderWhenWritable)
{
    QTemporaryDir exe, user;
    EXPECT_EQ(settings::ChooseDataDir(exe.path().toStdString(), user.path().toStdString()),
              WithSeparator(exe.path()));
    // Probing leaves nothing behind.
    EXPECT_TRUE(QDir(exe.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(ProgramDataDir, FallsBackToTheUsersFolderAndCreatesIt)
{
    QTemporaryDir root;
    // The user's folder lies two levels below a fresh temporary root, so it does not exist until
    // ChooseDataDir creates it.
    const QString user = root.filePath("config/Plenix3D");
    struct Case
    {
        const char *name;
        std::string exeDir;
    };
    QFile plainFile(root.filePath("not-a-folder"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // Three executable folders that cannot be used (a path never created, a regular file, and an
    // empty string); each must give the user's folder and leave it existing on disk.
    const Case cases[] = {
        {"missing folder", root.filePath("gone").toStdString()},
        {"a file, not a folder", root.filePath("not-a-folder").toStdString()},
        {"no executable folder known", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings::ChooseDataDir(c.exeDir, user.toStdString()), WithSeparator(user));
        EXPECT_TRUE(QDir(user).exists());
    }
}

TEST(ProgramDataDir, ReadOnlyFolderIsNotChosen)
{
    QTemporaryDir exe, user;
    // Removes the owner's write permission; IsWritableDir then decides whether that actually binds
    // the running account.
    QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (settings::IsWritableDir(exe.path().toStdString())) {
        // Write permission is restored before skipping so that QTemporaryDir can delete the
        // folder.
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not bind this user (administrator)";
    }
    EXPECT_EQ(settings::ChooseDataDir(exe.path().toStdString(), user.path().toStdString()),
              WithSeparator(user.path()));
    // Restored here too, for the same cleanup, once the check has run.
    QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProgramDataDir, EndsWithASeparator)
{
    // Runs against the real environment, so only the trailing separator is checked, not the
    // location.
    const std::string dir = settings::ProgramDataDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), support::PathSeparator());
}

} // namespace
