// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/replacing_write.h"
#include "support/temporary_files.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testing_support::TempDir;

#ifndef _WIN32
namespace {

namespace fs = std::filesystem;

// The names of the hidden temporary files in the folder.
std::vector<std::string> Temporaries(const fs::path &dir)
{
    // Matches only by the ".plenix-" prefix, so it also counts entries the cleanup must keep, such
    // as names with other endings.
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".plenix-"))
            names.push_back(name);
    }
    return names;
}

// The id of a process that has ended and been reaped.
pid_t EndedProcessId()
{
    // The child exits at once and the parent reaps it with waitpid, so the returned id names no
    // running process unless the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Eight lowercase hex digits with leading zeros, as in the temporary names: 0x1f becomes
// "0000001f".
std::string Hex8(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

void SetAge(const fs::path &file, int hours)
{
    const timespec times[2] = {{std::time(nullptr) - hours * 3600L, 0},
                               {std::time(nullptr) - hours * 3600L, 0}};
    // Sets both access and modification times to the given hours before now; AT_SYMLINK_NOFOLLOW
    // ages a link itself and leaves the file it points to untouched.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

} // namespace

// The temporary file of a save names this machine and this process, in a name
// that stays short.
TEST(TemporaryFiles, NamesTellTheMachineAndTheProcess)
{
    TempDir dir;
    std::vector<std::string> seen;
    // The hook is called at each step of the save; at Rename it records the temporary files
    // present just before the temporary is renamed. Returning false lets the save go on, as the
    // true result shows.
    const auto look = [&](support::WriteStep step) {
        if (step == support::WriteStep::Rename)
            seen = Temporaries(dir.path());
        return false;
    };
    const bool written = support::WriteWholeFile(dir.File("task.f3d"), "x", 1, nullptr, look);
    ASSERT_TRUE(written);
    ASSERT_EQ(seen.size(), 1u);
    const std::string head =
        ".plenix-" + Hex8(support::HostTag()) + "-" + std::to_string(::getpid()) + "-";
    EXPECT_TRUE(seen[0].starts_with(head)) << seen[0];
    // Head, then 8 random hex digits, then ".tmp": for tag "0000001f" and process 1234 the head
    // ".plenix-0000001f-1234-" has 22 characters and the whole name 34.
    EXPECT_EQ(seen[0].size(), head.size() + 8 + 4) << seen[0];
    EXPECT_TRUE(seen[0].ends_with(".tmp")) << seen[0];
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

// A writer killed in the middle of a save leaves its temporary file; the next
// save in that folder removes it.
TEST(TemporaryFiles, TheNextSaveRemovesTheFileOfAKilledWriter)
{
    TempDir dir;
    // Flushing stdio buffers before fork keeps output buffered in this process from being written
    // a second time by the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child kills itself at the SyncFile step, after the bytes are in the temporary file
        // and before the rename, so the save never gets to remove its own temporary.
        const auto die = [](support::WriteStep step) {
            if (step == support::WriteStep::SyncFile)
                ::kill(::getpid(), SIGKILL);
            return false;
        };
        support::WriteWholeFile(dir.File("task.f3d"), "lost", 4, nullptr, die);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Temporaries(dir.path()).size(), 1u);
    // The rename never happened, so the target was never created.
    EXPECT_FALSE(fs::exists(dir.File("task.f3d")));

    // A save of a different file in the same folder is enough to remove the leftover of the killed
    // process.
    ASSERT_TRUE(support::WriteWholeFile(dir.File("other.f3d"), "kept", 4));
    EXPECT_TRUE(Temporaries(dir.path()).empty());
    EXPECT_EQ(TempDir::Load(dir.File("other.f3d")),
              (std::vector<unsigned char>{'k', 'e', 'p', 't'}));
}

// A save removes exactly the regular files of the naming scheme that no running
// writer on this machine owns, in the target's folder.
TEST(TemporaryFiles, ASaveRemovesOnlyStaleTemporariesOfItsFolder)
{
    enum class Kind
    {
        File,
        Folder,
        Link,
        Pipe,
    };
    // ageHours is how many hours old the entry is made; removed is whether the single save is
    // expected to delete it.
    struct Case
    {
        const char *what;
        std::string name; // relative to the folder of the save
        Kind kind;
        int ageHours;
        bool removed;
    };
    const std::uint32_t host = support::HostTag();
    const std::string tag = Hex8(host);
    const pid_t ended = EndedProcessId();
    const std::string endedPid = std::to_string(ended);
    // Builds a name of the current scheme with this machine's tag, so a case varies only the
    // process and the random part.
    const auto ours = [&](std::int64_t pid, std::uint32_t random) {
        return support::TemporaryFileName(host, pid, random);
    };
    // Current-scheme regular files go only for an ended process of this machine in this folder,
    // whatever their age; previous-scheme names of 12 lowercase hex digits go only as regular
    // files old enough, so 25 hours goes and 23 stays; every malformed name and every folder, link
    // or pipe stays. XOR with 0x10000 gives a tag of another machine.
    const Case cases[] = {
        {"ended process of this machine", ours(ended, 1), Kind::File, 0, true},
        {"ended process, a day old", ours(ended, 2), Kind::File, 30, true},
        {"this process", ours(::getpid(), 3), Kind::File, 30, false},
        {"process 1", ours(1, 4), Kind::File, 30, false},
        {"ended process of another machine", support::TemporaryFileName(host ^ 0x10000u, ended, 5),
         Kind::File, 30, false},
        {"ended process, another folder", "sub/" + ours(ended, 6), Kind::File, 30, false},
        {"folder of the scheme", ours(ended, 7), Kind::Folder, 30, false},
        {"link of the scheme", ours(ended, 8), Kind::Link, 30, false},
        {"pipe of the scheme", ours(ended, 9), Kind::Pipe, 30, false},
        {"previous scheme, 25 hours old", ".plenix-0123456789ab.tmp", Kind::File, 25, true},
        {"previous scheme, 23 hours old", ".plenix-0123456789ac.tmp", Kind::File, 23, false},
        {"previous scheme, fresh", ".plenix-0123456789ad.tmp", Kind::File, 0, false},
        {"previous scheme, old link", ".plenix-0123456789ae.tmp", Kind::Link, 30, false},
        {"previous scheme, old folder", ".plenix-0123456789af.tmp", Kind::Folder, 30, false},
        {"previous scheme, upper case", ".plenix-0123456789AB.tmp", Kind::File, 30, false},
        {"previous scheme, 11 digits", ".plenix-0123456789a.tmp", Kind::File, 30, false},
        {"previous scheme, 13 digits", ".plenix-0123456789abc.tmp", Kind::File, 30, false},
        {"previous scheme, other ending", ".plenix-0123456789ab.tmp~", Kind::File, 30, false},
        {"without the dot", "plenix-" + tag + "-" + endedPid + "-0000000a.tmp", Kind::File, 30,
         false},
        {"other ending", ".plenix-" + tag + "-" + endedPid + "-0000000b.tmp.bak", Kind::File, 30,
         false},
        {"upper-case tag", ".plenix-" + std::string(8, 'A') + "-" + endedPid + "-0000000c.tmp",
         Kind::File, 30, false},
        {"short tag", ".plenix-" + tag.substr(1) + "-" + endedPid + "-0000000d.tmp", Kind::File, 30,
         false},
        {"short random part", ".plenix-" + tag + "-" + endedPid + "-000000e.tmp", Kind::File, 30,
         false},
        {"leading zero", ".plenix-" + tag + "-0" + endedPid + "-0000000f.tmp", Kind::File, 30,
         false},
        {"process 0", ".plenix-" + tag + "-0-00000010.tmp", Kind::File, 30, false},
        {"negative process", ".plenix-" + tag + "--" + endedPid + "-00000011.tmp", Kind::File, 30,
         false},
        {"process beyond the range", ".plenix-" + tag + "-99999999999-00000012.tmp", Kind::File, 30,
         false},
        {"letters in the process", ".plenix-" + tag + "-" + endedPid + "x-00000013.tmp", Kind::File,
         30, false},
        {"extra part", ".plenix-" + tag + "-1-" + endedPid + "-00000014.tmp", Kind::File, 30,
         false},
    };

    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    // Every link case points at this file; its content is checked at the end to show nothing was
    // deleted or written through a link.
    const std::string victim = dir.Write("victim.txt", {'v'});
    for (const Case &c : cases) {
        const fs::path path = dir.path() / c.name;
        switch (c.kind) {
        case Kind::File:
            dir.Write(c.name, {'t'});
            break;
        case Kind::Folder:
            fs::create_directory(path);
            break;
        case Kind::Link:
            fs::create_symlink(victim, path);
            break;
        case Kind::Pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        }
        // Ages are set after creation, so each entry, links included, carries its case's age when
        // the save looks at the folder.
        SetAge(path, c.ageHours);
    }

    // One save in the folder triggers the cleanup of every stale temporary.
    ASSERT_TRUE(support::WriteWholeFile(dir.File("task.f3d"), "task", 4));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.name);
        std::error_code ec;
        // symlink_status looks at the entry itself, so a kept link counts as present; the
        // error_code keeps a missing entry from throwing.
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.path() / c.name, ec)), !c.removed);
    }
    EXPECT_EQ(TempDir::Load(victim), std::vector<unsigned char>{'v'});
    EXPECT_EQ(TempDir::Load(dir.File("task.f3d")),
              (std::vector<unsigned char>{'t', 'a', 's', 'k'}));
}
#endif
