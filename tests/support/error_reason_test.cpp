// SPDX-License-Identifier: GPL-3.0-or-later
// The system's reason for a failed read or write: carried out of the reader and
// the writers as an errno, which the callers show as the system's text.
#include "failing_step.h"
#include "file_contents.h"
#include "file_size_limit.h"
#include "support/replacing_file.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "support/whole_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

const std::string kContent(300000, 'x'); // several buffers of the replacing file

int WriteWhole(const std::string &name, const support::WriteFault &fault)
{
    // Starts at -1, so a failure that leaves the out-parameter untouched shows as -1 and not as
    // success; a successful write returns 0 whatever error holds.
    int error = -1;
    const bool written = support::WriteWholeFile(
        name, kContent.data(), static_cast<std::uint32_t>(kContent.size()), &error, fault);
    return written ? 0 : error;
}

int WriteInPieces(const std::string &name, const support::WriteFault &fault)
{
    int error = -1;
    // Writes kContent in 1000-byte slices, 300 calls, and ignores the result of each Write; the
    // callback itself always returns true.
    const bool written = support::WriteReplacing(
        name,
        [](support::TReplacingFile &f) {
            for (std::size_t at = 0; at < kContent.size(); at += 1000)
                f.Write(std::string_view(kContent).substr(at, 1000));
            return true;
        },
        &error, fault);
    return written ? 0 : error;
}

struct Writer
{
    const char *name;
    // 0 or the errno of the failure
    int (*write)(const std::string &, const support::WriteFault &);
};
constexpr Writer kWriters[] = {{"whole file", WriteWhole}, {"in pieces", WriteInPieces}};

} // namespace

TEST(ErrorReason, SystemTextsOfErrors)
{
    // Zero has no text, and an unknown number such as 99999 still gets a non-empty one; the two
    // known numbers are compared against the system's wording.
    EXPECT_EQ(support::SystemErrorText(0), "");
    EXPECT_EQ(support::SystemErrorText(ENOSPC), "No space left on device");
    EXPECT_EQ(support::SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_FALSE(support::SystemErrorText(99999).empty());
}

#ifndef _WIN32
namespace {

// Targets that cannot be written, laid out in the test's folder.
std::string Folder(const TempDir &d)
{
    // The target is an existing folder, which both writers are expected to report as EISDIR.
    fs::create_directory(d.path() / "sub");
    return d.File("sub");
}

std::string ReadOnlyFile(const TempDir &d)
{
    // Mode 0444 takes every write bit away, and the case expects EACCES even when the test runs as
    // the superuser.
    const std::string name = d.Write("read_only.txt", {'o', 'l', 'd'});
    ::chmod(name.c_str(), 0444);
    return name;
}

std::string FileInLockedFolder(const TempDir &d)
{
    // Mode 0555 forbids creating entries in the folder. The superuser passes that check, so the
    // case is skipped for him, and the loop sets the mode back to 0755 after each run.
    fs::create_directory(d.path() / "locked");
    ::chmod((d.path() / "locked").c_str(), 0555);
    return d.File("locked/new.txt");
}

std::string FullDevice(const TempDir &)
{
    // Every write to this device fails with ENOSPC.
    return "/dev/full";
}

std::string FileInMissingFolder(const TempDir &d)
{
    return d.File("missing/new.txt");
}

std::string LoopOfLinks(const TempDir &d)
{
    // Two links that point at each other, so resolving either one ends in ELOOP.
    fs::create_symlink("b", d.path() / "a");
    fs::create_symlink("a", d.path() / "b");
    return d.File("a");
}

std::string OldFile(const TempDir &d)
{
    return d.Write("old.txt", {'o', 'l', 'd'});
}

} // namespace

// Each failure of a save reaches the caller as its errno, from both writers,
// and has a text of the system; the old file, if any, stays.
TEST(ErrorReason, FailedWritesGiveTheirReason)
{
    struct Case
    {
        const char *what;
        std::string (*prepare)(const TempDir &); // lays out the folder, returns the target
        int error;
        bool asRoot; // false: the superuser passes the check
        // When set, FailAt makes that step of the save fail, and the case expects EIO.
        std::optional<support::WriteStep> fault;
        rlim_t sizeLimit; // 0: none
    };
    const Case cases[] = {
        {"folder", Folder, EISDIR, true, {}, 0},
        {"file without write permission", ReadOnlyFile, EACCES, true, {}, 0},
        {"new file in a folder without write permission", FileInLockedFolder, EACCES, false, {}, 0},
        {"full device", FullDevice, ENOSPC, true, {}, 0},
        {"missing folder", FileInMissingFolder, ENOENT, true, {}, 0},
        {"loop of links", LoopOfLinks, ELOOP, true, {}, 0},
        {"injected fault", OldFile, EIO, true, support::WriteStep::Write, 0},
        {"file-size limit", OldFile, EFBIG, true, {}, 1000},
    };
    const bool superuser = ::geteuid() == 0;
    for (const Case &c : cases) {
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(c.what) + ", " + writer.name);
            if (superuser && !c.asRoot)
                continue;
            TempDir dir;
            const std::string name = c.prepare(dir);
            std::error_code ec;
            // The error_code overload keeps a missing target or a loop of links from throwing;
            // only a regular file has old bytes to compare afterwards.
            const bool existed = fs::is_regular_file(name, ec);
            const auto before = existed ? TempDir::Load(name) : std::vector<unsigned char>();
            int error = 0;
            {
                // The limit object exists only inside this block, for the write alone, so the
                // checks and the folder's removal run outside its scope.
                std::optional<testing_support::FileSizeLimit> limit;
                if (c.sizeLimit != 0)
                    limit.emplace(c.sizeLimit);
                error = writer.write(name, c.fault ? testing_support::FailAt(*c.fault)
                                                   : support::WriteFault());
            }
            EXPECT_EQ(error, c.error) << support::SystemErrorText(error);
            EXPECT_FALSE(support::SystemErrorText(error).empty());
            if (existed) {
                EXPECT_EQ(TempDir::Load(name), before);
            }
            ::chmod((dir.path() / "locked").c_str(), 0755);
        }
    }
}

TEST(ErrorReason, FailedReadsGiveTheirReason)
{
    struct Case
    {
        const char *what;
        std::string (*prepare)(const TempDir &);
        int error;
        bool asRoot;
    };
    // Every read uses a limit of 5 bytes, so six bytes give EFBIG, and a device or a named pipe is
    // expected to fail as EISDIR, like a folder.
    const Case cases[] = {
        {"readable file",
         [](const TempDir &d) {
             return d.Write("five.bin", {1, 2, 3, 4, 5});
         },
         0, true},
        {"missing file", [](const TempDir &d) { return d.File("missing.bin"); }, ENOENT, true},
        {"no name", [](const TempDir &) { return std::string(); }, ENOENT, true},
        {"folder", [](const TempDir &d) { return d.path().string(); }, EISDIR, true},
        {"device", [](const TempDir &) { return std::string("/dev/null"); }, EISDIR, true},
        {"named pipe",
         [](const TempDir &d) {
             ::mkfifo(d.File("pipe").c_str(), 0600);
             return d.File("pipe");
         },
         EISDIR, true},
        {"larger than the limit",
         [](const TempDir &d) {
             return d.Write("six.bin", {1, 2, 3, 4, 5, 6});
         },
         EFBIG, true},
        {"file without read permission",
         [](const TempDir &d) {
             // Mode 0 takes reading away; the superuser reads anyway, so the case runs only for
             // other users.
             const std::string name = d.Write("secret.bin", {1});
             ::chmod(name.c_str(), 0);
             return name;
         },
         EACCES, false},
    };
    const bool superuser = ::geteuid() == 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (superuser && !c.asRoot)
            continue;
        TempDir dir;
        const std::string name = c.prepare(dir);
        // Starting at 99 and -1 shows that ReadWholeFile sets both: size 5 on success and 0 on
        // every failure, error 0 only on success.
        std::uint32_t size = 99;
        int error = -1;
        const auto bytes = support::ReadWholeFile(name, size, 5, &error);
        EXPECT_EQ(bytes != nullptr, c.error == 0);
        EXPECT_EQ(error, c.error) << support::SystemErrorText(error);
        EXPECT_EQ(size, c.error == 0 ? 5u : 0u);
        EXPECT_EQ(support::SystemErrorText(error).empty(), c.error == 0);
    }
}

#endif
