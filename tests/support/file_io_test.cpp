#include "support/file_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "recording_sink.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using testing_support::RecordingSink;
using testing_support::TempDir;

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
    RecordingSink sink;
    const std::string name = dir.File("data.bin");
    const unsigned char bytes[] = {1, 2, 3, 0, 255};
    ASSERT_TRUE(support::WriteWholeFile(name, bytes, sizeof bytes, true));
    std::uint32_t size = 99;
    auto buffer = support::ReadWholeFile(name, size, true);
    ASSERT_TRUE(buffer);
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(0, std::memcmp(buffer.get(), bytes, sizeof bytes));
    EXPECT_TRUE(sink.messages.empty());
    // Only the target remains: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WholeFile, EmptyFileIsASuccess)
{
    TempDir dir;
    RecordingSink sink;
    const std::string name = dir.Write("empty.bin", {});
    std::uint32_t size = 7;
    EXPECT_TRUE(support::ReadWholeFile(name, size, true));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(WholeFile, FailuresShowTheirMessageOnlyWhenAsked)
{
    TempDir dir;
    RecordingSink sink;
    std::uint32_t size = 0;
    const std::string missing = dir.File("missing.bin");
    EXPECT_FALSE(support::ReadWholeFile(missing, size, false));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(support::ReadWholeFile(missing, size, true));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Невозможно считать файл");
    EXPECT_EQ(sink.messages[0].text, missing);
    EXPECT_EQ(sink.messages[0].icon, support::MessageIcon::Warning);

    // A folder is neither readable nor writable as a file.
    sink.messages.clear();
    EXPECT_FALSE(support::ReadWholeFile(dir.path().string(), size, true));
    const char byte = 'x';
    EXPECT_FALSE(support::WriteWholeFile(dir.path().string(), &byte, 1, true));
    EXPECT_FALSE(support::WriteWholeFile(dir.File("no/such/folder.bin"), &byte, 1, true));
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[1].caption, "Невозможно записать файл");
    EXPECT_EQ(sink.messages[2].text, dir.File("no/such/folder.bin"));
}

TEST(WholeFile, FileMessageUsesCaptionAndText)
{
    RecordingSink sink;
    support::FileMessage("Ошибка в файле задачи", "/t/a.f3d");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, support::MessageIcon::Error);
    EXPECT_EQ(sink.messages[0].caption, "Ошибка в файле задачи");
    EXPECT_EQ(sink.messages[0].text, "/t/a.f3d");
}

#ifndef _WIN32
TEST(WholeFile, FailedWriteKeepsThePreviousContent)
{
    TempDir dir;
    RecordingSink sink;
    const std::string name = dir.File("keep.f3d");
    ASSERT_TRUE(support::WriteWholeFile(name, "first", 5, true));

    // A file-size limit below the new content makes the write fail part-way,
    // for the superuser too.
    struct rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = support::WriteWholeFile(name, "second", 6, true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Невозможно записать файл");
    EXPECT_EQ(TempDir::Load(name), (std::vector<unsigned char>{'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WholeFile, ReplacingKeepsPermissionsAndFollowsLinks)
{
    TempDir dir;
    RecordingSink sink;
    const std::string target = dir.File("target.f3d");
    const std::string link = dir.File("link.f3d");
    ASSERT_TRUE(support::WriteWholeFile(target, "a", 1, true));
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(support::WriteWholeFile(link, "bc", 2, true));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Load(target), (std::vector<unsigned char>{'b', 'c'}));
    struct stat st{};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif
