// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_step.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "support/whole_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testing_support::FailAt;
using testing_support::TempDir;
using Bytes = std::vector<unsigned char>;

namespace {

namespace fs = std::filesystem;

std::ptrdiff_t EntryCount(const fs::path &dir)
{
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
}

} // namespace

TEST(PathParts, SplitsNamesAndFolders)
{
    struct Case
    {
        const char *path;
        const char *name;
        const char *dirWithSlash;
        const char *dirWithout;
    };
    const Case cases[] = {
        {"C:\\tasks\\6x10_60-12.f3d", "6x10_60-12", "C:\\tasks\\", "C:\\tasks"},
        {"C:\\a.f3d", "a", "C:\\", "C:"},
        {"a.f3d", "a", "", ""},
        {"/home/u/puzzles/3x4x5.f3d", "3x4x5", "/home/u/puzzles/", "/home/u/puzzles"},
        {"/home/u/dir.v2/noext", "noext", "/home/u/dir.v2/", "/home/u/dir.v2"},
        {"/x/name.with.dots.f3d", "name.with.dots", "/x/", "/x"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(support::NamePart(c.path), c.name);
        EXPECT_EQ(support::DirPart(c.path, true), c.dirWithSlash);
        EXPECT_EQ(support::DirPart(c.path, false), c.dirWithout);
    }
}

TEST(PathParts, ExeDirNamesTheTestsFolder)
{
    const std::string dir = support::ExeDir(true);
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), support::PathSeparator());
    EXPECT_TRUE(std::filesystem::is_directory(support::ExeDir(false)));
}

TEST(WholeFile, WritesAndReadsBack)
{
    TempDir dir;
    const std::string name = dir.File("data.bin");
    const unsigned char bytes[] = {1, 2, 3, 0, 255};
    int error = -1;
    ASSERT_TRUE(support::WriteWholeFile(name, bytes, sizeof bytes, &error));
    EXPECT_EQ(error, 0);
    std::uint32_t size = 99;
    error = -1;
    auto buffer = support::ReadWholeFile(name, size, support::kMaxWholeFile, &error);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(0, std::memcmp(buffer.get(), bytes, sizeof bytes));
    // Only the target remains: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WholeFile, EmptyFileIsASuccess)
{
    TempDir dir;
    const std::string name = dir.Write("empty.bin", {});
    std::uint32_t size = 7;
    EXPECT_TRUE(support::ReadWholeFile(name, size));
    EXPECT_EQ(size, 0u);
}

// A failure comes back as the system's error number, which the caller says
// with the file's name.
TEST(WholeFile, FailuresReturnTheSystemsError)
{
    TempDir dir;
    const std::string missing = dir.File("missing.bin");
    const std::string folder = dir.path().string();
    const std::string noFolder = dir.File("no/such/folder.bin");
    const char byte = 'x';
    struct Case
    {
        const char *name;
        bool write;
        std::string file;
        int error;
    };
    const Case cases[] = {
        {"read a missing file", false, missing, ENOENT},
        {"read a folder", false, folder, EISDIR},
        {"read no name", false, "", ENOENT},
        {"write a folder", true, folder, EISDIR},
        {"write into a missing folder", true, noFolder, ENOENT},
        {"write no name", true, "", ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int error = 0;
        std::uint32_t size = 5;
        const bool done = c.write ? support::WriteWholeFile(c.file, &byte, 1, &error)
                                  : support::ReadWholeFile(c.file, size, support::kMaxWholeFile,
                                                           &error) != nullptr;
        EXPECT_FALSE(done);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(support::SystemErrorText(error).empty());
    }
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

// Every step of a save can fail (no inodes or a quota for the temporary file, a full
// disk for the bytes, an I/O error when flushing, a rename refused): the old file
// stays byte for byte, no temporary file is left, and the error is returned. A long name
// must not matter, because the temporary file's name does not derive from it.
TEST(WholeFile, AFailingStepLeavesThePreviousFile)
{
    using support::WriteStep;
    struct Case
    {
        const char *name;
        WriteStep step;
        bool replaced; // the failure comes after the new content is in place
    };
    const Case cases[] = {
        {"temporary file not created", WriteStep::CreateTemporary, false},
        {"bytes not written", WriteStep::Write, false},
        {"file not flushed", WriteStep::SyncFile, false},
        {"rename refused", WriteStep::Rename, false},
        {"folder not flushed", WriteStep::SyncFolder, true},
    };
    const Bytes before = {'o', 'l', 'd', 0, 1, 2};
    const Bytes after = {'n', 'e', 'w'};
    for (const Case &c : cases) {
        for (const std::size_t length : {std::size_t(8), std::size_t(250)}) {
            SCOPED_TRACE(std::string(c.name) + ", name of " + std::to_string(length));
            TempDir dir;
            const std::string name = dir.Write(std::string(length - 4, 'n') + ".f3d", before);
            int error = 0;
            EXPECT_FALSE(support::WriteWholeFile(name, after.data(), 3, &error, FailAt(c.step)));
            EXPECT_EQ(error, EIO);
            EXPECT_EQ(TempDir::Load(name), c.replaced ? after : before);
            EXPECT_EQ(EntryCount(dir.path()), 1);
        }
    }
}

TEST(WholeFile, NamesUpToTheSystemLimitSave)
{
    TempDir dir;
    for (const std::size_t length : {std::size_t(250), std::size_t(255)}) {
        SCOPED_TRACE(length);
        const std::string name = dir.File(std::string(length - 4, 'x') + ".f3d");
        ASSERT_TRUE(support::WriteWholeFile(name, "one", 3));
        ASSERT_TRUE(support::WriteWholeFile(name, "two", 3));
        EXPECT_EQ(TempDir::Load(name), (Bytes{'t', 'w', 'o'}));
        fs::remove(name);
    }
}

#ifndef _WIN32
TEST(WholeFile, FailedWriteKeepsThePreviousContent)
{
    TempDir dir;
    const std::string name = dir.File("keep.f3d");
    ASSERT_TRUE(support::WriteWholeFile(name, "first", 5));

    // A file-size limit below the new content makes the write fail part-way,
    // for the superuser too.
    struct rlimit saved
    {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    const bool written = support::WriteWholeFile(name, "second", 6, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(TempDir::Load(name), (std::vector<unsigned char>{'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Too many open files: the temporary file cannot be created and the old file stays
// (it used to be opened in place and truncated instead).
TEST(WholeFile, NoFreeDescriptorLeavesThePreviousFile)
{
    TempDir dir;
    const std::string name = dir.Write("keep.f3d", {'o', 'l', 'd'});
    // The lowest free descriptor becomes the limit, so no new one can be opened.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    struct rlimit saved
    {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    int error = 0;
    const bool written = support::WriteWholeFile(name, "new", 3, &error);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EMFILE);
    EXPECT_EQ(TempDir::Load(name), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(EntryCount(dir.path()), 1);
}

TEST(WholeFile, ReplacingKeepsPermissionsAndFollowsLinks)
{
    TempDir dir;
    const std::string target = dir.File("target.f3d");
    const std::string link = dir.File("link.f3d");
    ASSERT_TRUE(support::WriteWholeFile(target, "a", 1));
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(support::WriteWholeFile(link, "bc", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Load(target), (std::vector<unsigned char>{'b', 'c'}));
    struct stat st
    {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Saving through a symbolic link writes the file at the end of the link chain and
// keeps every link; a link whose target cannot be created refuses the save.
TEST(WholeFile, SavingThroughLinks)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> links; // link -> target, as stored
        const char *saveAs;
        const char *writes; // the file that receives the bytes; nullptr: refused
    };
    const Case cases[] = {
        {"dangling link", {{"link.f3d", "target.f3d"}}, "link.f3d", "target.f3d"},
        {"dangling link into a sub-folder",
         {{"link.f3d", "sub/target.f3d"}},
         "link.f3d",
         "sub/target.f3d"},
        {"chain of relative links",
         {{"a.f3d", "b.f3d"}, {"b.f3d", "sub/c.f3d"}},
         "a.f3d",
         "sub/c.f3d"},
        {"relative link from a sub-folder",
         {{"sub/link.f3d", "../up.f3d"}},
         "sub/link.f3d",
         "up.f3d"},
        {"target folder missing", {{"link.f3d", "missing/target.f3d"}}, "link.f3d", nullptr},
        {"loop", {{"a.f3d", "b.f3d"}, {"b.f3d", "a.f3d"}}, "a.f3d", nullptr},
        {"link to a folder", {{"link.f3d", "sub"}}, "link.f3d", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.path() / "sub");
        for (const auto &[link, target] : c.links)
            fs::create_symlink(target, dir.path() / link);
        int error = -1;
        const bool written = support::WriteWholeFile(dir.File(c.saveAs), "new", 3, &error);
        EXPECT_EQ(written, c.writes != nullptr);
        EXPECT_EQ(error != 0, c.writes == nullptr);
        for (const auto &[link, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir.path() / link), target);
        }
        if (c.writes) {
            EXPECT_EQ(TempDir::Load(dir.File(c.writes)), (Bytes{'n', 'e', 'w'}));
        }
        EXPECT_FALSE(fs::exists(dir.path() / "missing"));
        // Nothing else appeared: the folder holds the links, "sub" and the new file.
        std::ptrdiff_t entries = 0;
        for (const auto &entry : fs::recursive_directory_iterator(dir.path())) {
            static_cast<void>(entry);
            ++entries;
        }
        EXPECT_EQ(entries, static_cast<std::ptrdiff_t>(c.links.size()) + 1 + (c.writes ? 1 : 0));
    }
}

// Runs `body` as the unprivileged user `nobody` in a child process when the test
// runs as the superuser, or directly otherwise; returns what `body` returned.
template <class Body>
bool AsOrdinaryUser(const fs::path &dir, Body body)
{
    if (::geteuid() != 0)
        return body();
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    if (::chown(dir.c_str(), uid, gid) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file the user may not write is refused, although the folder would let a rename
// replace it. The superuser may write anything; a file without any write bit is
// refused for him too, as an editor warns about it.
TEST(WholeFile, FilesTheUserMayNotWriteAreRefused)
{
    struct Case
    {
        const char *name;
        mode_t mode;
        bool ownedByUser;
        bool written;
    };
    const Case cases[] = {
        {"own file, 0644", 0644, true, true},
        {"own file, 0444", 0444, true, false},
        {"own file, 0400", 0400, true, false},
        {"someone else's file, 0644", 0644, false, false},
        {"someone else's file, 0666", 0666, false, true},
    };
    const bool superuser = ::geteuid() == 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.ownedByUser && !superuser)
            continue; // only the superuser can lay out another user's file
        TempDir dir;
        const std::string name = dir.Write("task.f3d", {'o', 'l', 'd'});
        ::chmod(name.c_str(), c.mode);
        if (superuser && c.ownedByUser) {
            const passwd *nobody = ::getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            ASSERT_EQ(::chown(name.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        const bool written =
            AsOrdinaryUser(dir.path(), [&] { return support::WriteWholeFile(name, "new", 3); });
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(TempDir::Load(name), (c.written ? Bytes{'n', 'e', 'w'} : Bytes{'o', 'l', 'd'}));
        EXPECT_EQ(EntryCount(dir.path()), 1);
        struct stat st
        {};
        ASSERT_EQ(::stat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}

TEST(WholeFile, TheSuperuserRefusesFilesWithoutWriteBitsAndKeepsOwners)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser";
    const passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempDir dir;
    const std::string readOnly = dir.Write("read_only.f3d", {'o', 'l', 'd'});
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(support::WriteWholeFile(readOnly, "new", 3));
    EXPECT_EQ(TempDir::Load(readOnly), (Bytes{'o', 'l', 'd'}));

    const std::string others = dir.Write("others.f3d", {'o', 'l', 'd'});
    ::chmod(others.c_str(), 0640);
    ASSERT_EQ(::chown(others.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_TRUE(support::WriteWholeFile(others, "new", 3));
    struct stat st
    {};
    ASSERT_EQ(::stat(others.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WholeFile, NewFilesFollowTheUmask)
{
    TempDir dir;
    const mode_t previous = ::umask(027);
    const bool written = support::WriteWholeFile(dir.File("new.f3d"), "x", 1);
    ::umask(previous);
    ASSERT_TRUE(written);
    struct stat st
    {};
    ASSERT_EQ(::stat(dir.File("new.f3d").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif

TEST(WholeFile, ReadingStopsAtTheSizeLimitWithoutReading)
{
    TempDir dir;
    const std::string name = dir.Write("five.bin", {1, 2, 3, 4, 5});
    EXPECT_EQ(support::RegularFileSize(name), 5u);
    EXPECT_EQ(support::RegularFileSize(dir.path().string()), std::nullopt);
    EXPECT_EQ(support::RegularFileSize(dir.File("missing")), std::nullopt);
    std::uint32_t size = 0;
    int error = -1;
    EXPECT_TRUE(support::ReadWholeFile(name, size, 5, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(support::ReadWholeFile(name, size, 4, &error));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(error, EFBIG);
}
