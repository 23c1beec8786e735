// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_step.h"
#include "file_size_limit.h"
#include "support/replacing_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using testing_support::TempDir;

namespace {

// Entry names of the folder, sorted so a test can compare the whole listing to one expected
// vector; any temporary file left beside the target shows up as an extra name.
std::vector<std::string> FilesIn(const TempDir &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the whole file back through TempDir::Load and copies its bytes into a string, so the
// content can be compared with the text that was written.
std::string Text(const std::string &name)
{
    const std::vector<unsigned char> bytes = TempDir::Load(name);
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(ReplacingFile, PiecesOfEverySizeArriveInOrderAndReplaceTheTarget)
{
    TempDir dir;
    const std::string name = dir.File("sheet.svg");
    ASSERT_TRUE(
        support::WriteReplacing(name, [](support::TReplacingFile &f) { return f.Write("old"); }));

    // Pieces smaller than the buffer, one larger, and pieces that straddle it.
    std::string expected;
    support::TReplacingFile file;
    ASSERT_TRUE(file.Open(name));
    // The sizes add up to 401082 bytes, all written through one open file before the commit.
    for (const std::size_t size : {1u, 7u, 40000u, 30000u, 200000u, 3u, 65536u, 65535u}) {
        // Each piece is one letter chosen by its size, so a lost, repeated or reordered piece
        // changes the result: size 7 gives 'h', and 40000 % 26 = 12 gives 'm'.
        const std::string piece(size, static_cast<char>('a' + size % 26));
        ASSERT_TRUE(file.Write(piece));
        expected += piece;
    }
    EXPECT_EQ(Text(name), "old"); // nothing replaced before the commit
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Text(name), expected);
    // Only the target remains after the commit, so the temporary file was moved into place rather
    // than left beside it.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"sheet.svg"});
}

TEST(ReplacingFile, UncommittedOrRefusedWritesLeaveNothingBehind)
{
    TempDir dir;
    const std::string name = dir.File("list.txt");
    ASSERT_TRUE(
        support::WriteReplacing(name, [](support::TReplacingFile &f) { return f.Write("kept"); }));
    {
        // Destroyed at the end of this block without Commit; the checks below expect the target to
        // still read "kept" and no second file in the folder.
        support::TReplacingFile dropped;
        ASSERT_TRUE(dropped.Open(name));
        dropped.Write("lost");
    }
    // Starts at -1 so that reading 0 afterwards shows WriteReplacing set the value itself when the
    // producer returned false.
    int error = -1;
    EXPECT_FALSE(support::WriteReplacing(
        name,
        [](support::TReplacingFile &f) {
            f.Write("lost");
            return false; // the producer gives up
        },
        &error));
    EXPECT_EQ(error, 0); // no write failed
    EXPECT_EQ(Text(name), "kept");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"list.txt"});
}

TEST(ReplacingFile, TargetsThatCannotBeWrittenAreRefusedWithTheirError)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    // Each case pairs a target name with the errno WriteReplacing must report through its error
    // argument.
    const std::pair<std::string, int> cases[] = {
        {dir.File("folder"), EISDIR},            // not a regular file
        {dir.File("missing/sheet.svg"), ENOENT}, // no such folder
        {"", ENOENT},                            // no name
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        int error = 0;
        EXPECT_FALSE(support::WriteReplacing(
            name, [](support::TReplacingFile &f) { return f.Write("x"); }, &error));
        EXPECT_EQ(error, expected);
    }
    // Only the folder made by the test remains, so none of the refused targets left a temporary
    // file.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"folder"});
}

TEST(ReplacingFile, NamesUpToTheLongestAllowedGetATemporaryFile)
{
    TempDir dir;
    // 251 characters plus ".svg" make a 255-character name, the usual limit for one name on common
    // file systems; the save must still succeed and leave a single file.
    const std::string name = dir.File(std::string(251, 'n') + ".svg");
    EXPECT_TRUE(
        support::WriteReplacing(name, [](support::TReplacingFile &f) { return f.Write("long"); }));
    EXPECT_EQ(Text(name), "long");
    EXPECT_EQ(FilesIn(dir).size(), 1u);
}

// The streaming writer follows the steps of WriteWholeFile: a step that fails
// leaves the previous file and no temporary file (a folder that cannot be
// flushed is reported with the new content in place).
TEST(ReplacingFile, AFailingStepLeavesThePreviousFile)
{
    using support::WriteStep;
    // One injected failure: step is passed to FailAt, and replaced says whether the new content is
    // expected in the target afterwards, which holds only when the folder flush fails.
    struct Case
    {
        const char *name;
        WriteStep step;
        bool replaced;
    };
    const Case cases[] = {
        {"temporary file not created", WriteStep::CreateTemporary, false},
        {"bytes not written", WriteStep::Write, false},
        {"file not flushed", WriteStep::SyncFile, false},
        {"rename refused", WriteStep::Rename, false},
        {"folder not flushed", WriteStep::SyncFolder, true},
    };
    const std::string after(300000, 'n'); // several buffers
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string name = dir.File("sheet.svg");
        ASSERT_TRUE(support::WriteReplacing(
            name, [](support::TReplacingFile &f) { return f.Write("old"); }));
        int error = 0;
        EXPECT_FALSE(support::WriteReplacing(
            name,
            [&after](support::TReplacingFile &f) {
                for (std::size_t at = 0; at < after.size(); at += 1000)
                    f.Write(after.substr(at, 1000));
                return true;
            },
            &error, testing_support::FailAt(c.step)));
        EXPECT_EQ(error, EIO);
        EXPECT_EQ(Text(name), c.replaced ? after : std::string("old"));
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"sheet.svg"});
    }
}

#ifndef _WIN32
TEST(ReplacingFile, AFullDiskKeepsThePreviousContent)
{
    TempDir dir;
    const std::string name = dir.File("sheet.pdf");
    ASSERT_TRUE(
        support::WriteReplacing(name, [](support::TReplacingFile &f) { return f.Write("first"); }));
    bool written = true;
    int error = 0;
    {
        testing_support::FileSizeLimit limit(100000);
        ASSERT_TRUE(limit.Active());
        written = support::WriteReplacing(
            name,
            [](support::TReplacingFile &f) {
                // 100 writes of 10000 bytes ask for 1000000 bytes, ten times the 100000 given to
                // FileSizeLimit; the producer returns false at the first Write that fails.
                for (int i = 0; i < 100; ++i)
                    if (!f.Write(std::string(10000, 'x')))
                        return false;
                return true;
            },
            &error);
    }
    EXPECT_FALSE(written);
    // The size limit must surface as EFBIG, with the earlier content and the folder listing
    // untouched.
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(Text(name), "first");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"sheet.pdf"});
}

TEST(ReplacingFile, KeepsPermissionsAndWritesThroughLinks)
{
    TempDir dir;
    const std::string target = dir.File("target.svg");
    const std::string link = dir.File("link.svg");
    ASSERT_TRUE(
        support::WriteReplacing(target, [](support::TReplacingFile &f) { return f.Write("a"); }));
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(
        support::WriteReplacing(link, [](support::TReplacingFile &f) { return f.Write("bc"); }));
    // The link survives as a link and the target holds "bc", so the save wrote through the link
    // instead of replacing it with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Text(target), "bc");
    struct stat st
    {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // Only the permission bits are compared; they must still be 0640 after the target's content
    // was replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif
