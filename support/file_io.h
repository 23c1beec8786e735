// Whole-file input and output with the program's error boxes, and the path
// helpers that take a file name apart. Names are UTF-8 strings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "message_box.h"

namespace support {

inline constexpr const char *kCannotWriteFile = "Невозможно записать файл";
inline constexpr const char *kCannotReadFile = "Невозможно считать файл";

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
// On failure and with showMessage, a warning box names the file, with the
// system's text for the failure as the reason; errorCode, when given, receives
// the errno of the step that failed (0 on success; EIO for a fault of
// SetWriteFault). A folder that cannot be flushed after the rename is reported
// too, with the new content in place.
bool WriteWholeFile(const std::string &name, const void *bytes, std::uint32_t length,
                    bool showMessage, int *errorCode = nullptr);

// The steps of WriteWholeFile for a writer that produces the content piece by
// piece (support/replacing_file.h): the same rules, the same temporary file.
struct Replacement
{
    std::string target;  // the file being replaced, symbolic links followed
    std::string temp;    // the temporary file in the target's folder; empty when direct
    bool direct = false; // written in place: a device, a pipe, a socket, a descriptor
    int error = 0;       // errno of the step that failed
#ifdef _WIN32
    void *handle = nullptr;
#else
    int fd = -1;
#endif
};
// Creates the temporary file for `name` (or opens a direct target); none when
// the target may not be replaced or no temporary file can be created, with the
// errno of the failure in errorCode.
std::optional<Replacement> BeginReplacement(const std::string &name, int *errorCode = nullptr);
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

// Reads the whole file into a new buffer one byte longer than the file (the spare
// byte is zero). Returns nullptr on failure, with a warning box when showMessage
// that gives the system's text for the failure as the reason. An empty file is a
// success with size 0; a file larger than maxSize is a failure and is not read.
// errorCode, when given, receives 0 on success, else the errno of the failure:
// that of the system for a file that cannot be opened (ENOENT, EACCES...), EISDIR
// for a folder or anything else that is no regular file, EFBIG for a file larger
// than maxSize, ENOMEM when there is no memory for it, EIO for a short read.
inline constexpr std::uint64_t kMaxWholeFile = 0x7FFFFFFF; // sizes are 32-bit signed
std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              bool showMessage,
                                              std::uint64_t maxSize = kMaxWholeFile,
                                              int *errorCode = nullptr);

// Size in bytes of an existing regular file (symbolic links followed); none for
// anything else.
std::optional<std::uint64_t> RegularFileSize(const std::string &name);

// The steps of WriteWholeFile in their order. Tests install a fault that makes a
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
// Installs a fault (an empty one restores normal operation); returns the previous one.
WriteFault SetWriteFault(WriteFault fault);

// Error box with the message as caption and the text (usually a file name) as body.
MessageResult FileMessage(const std::string &message, const std::string &text);

// The file name without directory and extension: "C:\t\6x10_60-12.f3d" -> "6x10_60-12".
std::string NamePart(const std::string &path);

// Drive and directory of the path, with or without the trailing separator.
std::string DirPart(const std::string &path, bool keepSlash);

// Directory of the running executable.
std::string ExeDir(bool keepSlash);

// The platform's path separator.
char PathSeparator();

bool FileExists(const std::string &name);

// True when both names lead to one existing file (same device and inode),
// symbolic links followed.
bool SameFile(const std::string &a, const std::string &b);

// Renames a file, replacing `to` when it exists (atomically where the system
// can); false when the file could not be renamed.
bool RenameFile(const std::string &from, const std::string &to);

// Removes a file; false when there was none or it could not be removed.
bool RemoveFile(const std::string &name);

} // namespace support
