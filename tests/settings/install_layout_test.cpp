// SPDX-License-Identifier: GPL-3.0-or-later
// An installed program (data folder beside its bin folder) keeps its settings
// and autosave in the user's folder even where it could write next to itself;
// a program run where it was built keeps them next to the executable.
#include "support/paths.h"
#include "support/settings/install_layout.h"
#include "support/settings/program_data_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::string WithSeparator(const QString &dir)
{
    return QDir::toNativeSeparators(dir).toStdString() + support::PathSeparator();
}

// A prefix with bin/ and, on request, the installed data folder.
struct Prefix
{
    explicit Prefix(bool installed)
    {
        EXPECT_TRUE(QDir().mkpath(bin()));
        if (installed) {
            EXPECT_TRUE(QDir().mkpath(
                QString::fromStdString(settings::InstalledDataPath(bin().toStdString()))));
        }
    }
    QString bin() const { return root.filePath(QStringLiteral("bin")); }
    QString user() const { return root.filePath(QStringLiteral("home/.config/Plenix3D")); }
    QTemporaryDir root;
};

TEST(InstallLayout, DataFolderLiesUnderThePrefix)
{
    const std::string data = settings::InstalledDataPath("/opt/games/bin/");
    EXPECT_EQ(data, "/opt/games/share/plenix3d/");
    EXPECT_EQ(settings::InstalledDataPath("/opt/games/bin"), data);
    EXPECT_EQ(settings::InstalledDataPath(""), "");
}

TEST(InstallLayout, RecognisedOnlyWhenTheDataFolderExists)
{
    const Prefix installed(true), built(false);
    EXPECT_EQ(settings::InstalledDataDir(installed.bin().toStdString()),
              settings::InstalledDataPath(installed.bin().toStdString()));
    EXPECT_EQ(settings::InstalledDataDir(built.bin().toStdString()), "");
    // A build folder with an installation's data beside its program folder.
    const Prefix inBuild(false);
    const QString app = inBuild.root.filePath(QStringLiteral("app"));
    ASSERT_TRUE(QDir().mkpath(app));
    ASSERT_TRUE(QDir().mkpath(inBuild.root.filePath(QStringLiteral("share/plenix3d"))));
    EXPECT_EQ(settings::InstalledDataPath(app.toStdString()),
              settings::InstalledDataPath(inBuild.bin().toStdString()));
    EXPECT_EQ(settings::InstalledDataDir(app.toStdString()), "");
    // A build tree: the executable in <build>/app, nothing installed around it.
    EXPECT_EQ(settings::InstalledDataDir(support::ExeDir(true)), "");
    EXPECT_EQ(settings::InstalledDataDir(), "");
}

TEST(InstallLayout, InstalledProgramUsesTheUsersFolderEvenWhenItsOwnIsWritable)
{
    const Prefix installed(true);
    ASSERT_TRUE(settings::IsWritableDir(installed.bin().toStdString()));
    EXPECT_EQ(
        settings::ChooseDataDir(installed.bin().toStdString(), installed.user().toStdString()),
        WithSeparator(installed.user()));
    EXPECT_TRUE(QDir(installed.user()).exists());
    // Nothing was written next to the executable.
    EXPECT_TRUE(
        QDir(installed.bin()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(InstallLayout, ProgramInItsBuildFolderKeepsItsDataThere)
{
    const Prefix built(false);
    EXPECT_EQ(settings::ChooseDataDir(built.bin().toStdString(), built.user().toStdString()),
              WithSeparator(built.bin()));
    EXPECT_FALSE(QDir(built.user()).exists());
}

TEST(InstallLayout, InstalledProgramWithoutAUsableUsersFolderFallsBackToItsOwn)
{
    const Prefix installed(true);
    // The user's folder cannot be created: a plain file stands where its parent would be.
    const QString blocker = installed.root.filePath(QStringLiteral("home"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(
        settings::ChooseDataDir(installed.bin().toStdString(), installed.user().toStdString()),
        WithSeparator(installed.bin()));
}

} // namespace
