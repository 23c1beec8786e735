// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic replacing writer: a file's new content goes to a temporary file
// beside it that then replaces the target, so the target holds either its
// previous or its new content, never a mixture. Failures come back as the errno
// of the step that failed; the callers say them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace support {

// The steps of WriteWholeFile in their order. Tests give a fault that makes a
// chosen step fail as the system would; the writer must then keep its promises.
enum class WriteStep
{
    CreateTemporary,
    Write,
    SyncFile,
    Rename,
    SyncFolder,
};
using WriteFault = std::function<bool(WriteStep)>; // true: the step fails

// The message a caller shows, with the file's name and the system's reason,
// for a file it cannot write.
inline constexpr const char *kCannotWriteFile = "Невозможно записать файл";

// Writes `length` bytes as the whole content of the file. The bytes go to a
// temporary file with a short name in the same folder (temporary_files.h), are
// flushed to the disk, and the temporary file then replaces the target (and the
// folder is flushed), so the target holds either its previous or its new content,
// never a mixture. Temporary files that killed writers left in that folder are
// removed first.
// - A name that is a symbolic link writes the file the link points to, creating it
//   when its folder exists; the link stays.
// - An existing target must be a regular file that the user may write: for the
//   superuser, who may write anything, at least one write permission bit must be
//   set. A new file gets the permissions of the umask, a replaced one keeps its
//   permissions (and, where allowed, its owner).
// - When no temporary file can be created (full disk, no free inodes, a folder
//   without write permission, too many open files), nothing is written.
// - Targets that are no files to replace are written directly, as other
//   command-line tools do, without a temporary file and without a flush to the
//   disk: /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N write to the
//   process's own descriptor (so a shell's redirection or pipe gets the bytes),
//   and a name that is (or links to) a character device, a pipe or a socket is
//   opened for writing. Not on Windows.
// errorCode, when given, receives the errno of the step that failed (0 on
// success; EIO for a step that `fault` fails). A folder that cannot be flushed
// after the rename is a failure too, with the new content in place.
bool WriteWholeFile(const std::string &name, const void *bytes, std::uint32_t length,
                    int *errorCode = nullptr, const WriteFault &fault = {});

// The steps of WriteWholeFile for a writer that produces the content piece by
// piece (support/replacing_file.h): the same rules, the same temporary file.
struct Replacement
{
    std::string target;  // the file being replaced, symbolic links followed
    std::string temp;    // the temporary file in the target's folder; empty when direct
    bool direct = false; // written in place: a device, a pipe, a socket, a descriptor
    int error = 0;       // errno of the step that failed
    WriteFault fault;    // the steps that fail on purpose, for tests; empty: none
#ifdef _WIN32
    void *handle = nullptr;
#else
    int fd = -1;
#endif
};
// Creates the temporary file for `name` (or opens a direct target); none when
// the target may not be replaced or no temporary file can be created, with the
// errno of the failure in errorCode.
// `fault` goes with the replacement to its later steps.
std::optional<Replacement> BeginReplacement(const std::string &name, int *errorCode = nullptr,
                                            const WriteFault &fault = {});
// Appends bytes to the temporary file; on failure the errno is in `error`.
bool WriteReplacement(Replacement &replacement, const void *bytes, std::size_t length);
// Flushes the temporary file to the disk, renames it over the target and
// flushes the folder. A failure before the rename removes the temporary file
// and leaves the target as it was; a failed folder flush is a failure with the
// new content in place. A direct target is only closed. On failure the errno is
// in `error`.
bool CommitReplacement(Replacement &replacement);
// Closes and removes the temporary file; the target stays as it was. A direct
// target is closed.
void AbandonReplacement(Replacement &replacement);

} // namespace support
