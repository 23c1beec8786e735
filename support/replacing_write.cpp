// SPDX-License-Identifier: GPL-3.0-or-later
#include "replacing_write.h"

#include "paths.h"
#include "temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace support {
namespace fs = std::filesystem;

namespace {

// True when the fault makes this step fail; the step is then not done.
bool Fails(const WriteFault &fault, WriteStep step)
{
    if (!fault || !fault(step))
        return false;
    errno = EIO;
    return true;
}

// The errno that an error of the standard library stands for.
int ErrnoOf(const std::error_code &ec)
{
    const int code = ec.default_error_condition().value();
    return code != 0 ? code : EIO;
}

constexpr int kTemporaryAttempts = 100; // names already taken are skipped
constexpr int kMaxLinkHops = 40;        // as the system's own limit for a chain of links

// The file a save writes: the end of the chain of symbolic links that starts at
// the name, whether that file exists yet or not. None for a loop or an unreadable
// link, with the errno in `error`.
std::optional<fs::path> SaveTarget(fs::path path, int &error)
{
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            error = ErrnoOf(ec);
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = ELOOP;
    return std::nullopt;
}

fs::path FolderOf(const fs::path &file)
{
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

#ifdef _WIN32
// The errno that the last failure of a system call stands for.
int LastError()
{
    const int code =
        std::system_category().default_error_condition(static_cast<int>(GetLastError())).value();
    return code != 0 ? code : EIO;
}

// Replacing a read-only file fails, as writing it in place would. The folder
// entry is written through by the move itself; there is no folder flush.
std::optional<Replacement> Begin(const fs::path &requested, int &error, const WriteFault &fault)
{
    const auto target = SaveTarget(requested, error);
    if (!target)
        return std::nullopt;
    const DWORD attributes = GetFileAttributesW(target->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) {
            error = LastError();
            return std::nullopt;
        }
    } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        error = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : EACCES;
        return std::nullopt;
    }

    const fs::path folder = FolderOf(*target);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (Fails(fault, WriteStep::CreateTemporary)) {
            error = EIO;
            return std::nullopt;
        }
        const fs::path temp = folder / ToPath(NewTemporaryFileName());
        HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            Replacement r;
            r.target = FromPath(*target);
            r.temp = FromPath(temp);
            r.handle = h;
            return r;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            error = LastError();
            return std::nullopt;
        }
    }
    error = EEXIST;
    return std::nullopt;
}

bool WriteBytes(Replacement &r, const void *bytes, std::size_t length)
{
    if (Fails(r.fault, WriteStep::Write)) {
        r.error = EIO;
        return false;
    }
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    while (length > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(r.handle, p, chunk, &written, nullptr) || written == 0) {
            r.error = LastError();
            return false;
        }
        p += written;
        length -= written;
    }
    return true;
}

void Remove(Replacement &r)
{
    if (r.handle)
        CloseHandle(r.handle);
    r.handle = nullptr;
    DeleteFileW(ToPath(r.temp).c_str());
}

bool Commit(Replacement &r)
{
    int error = 0;
    if (Fails(r.fault, WriteStep::SyncFile))
        error = EIO;
    else if (!FlushFileBuffers(r.handle))
        error = LastError();
    if (!CloseHandle(r.handle) && error == 0)
        error = LastError();
    r.handle = nullptr;
    if (error == 0) {
        if (Fails(r.fault, WriteStep::Rename))
            error = EIO;
        else if (!MoveFileExW(ToPath(r.temp).c_str(), ToPath(r.target).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = LastError();
    }
    if (error != 0) {
        r.error = error;
        Remove(r);
        return false;
    }
    if (Fails(r.fault, WriteStep::SyncFolder)) {
        r.error = EIO;
        return false;
    }
    return true;
}
#else
// The descriptor of this process that a name stands for: /dev/stdout, /dev/stderr,
// /dev/fd/N or /proc/self/fd/N.
std::optional<int> OwnDescriptor(std::string_view name)
{
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(folder))
            continue;
        const std::string_view digits = name.substr(folder.size());
        int n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 0 ||
            (digits.size() > 1 && digits[0] == '0'))
            return std::nullopt;
        return n;
    }
    return std::nullopt;
}

// Opens a target that is written in place: a descriptor of this process, or a
// name that is (or links to) a character device, a pipe or a socket. None for
// anything else, with error 0; none with the errno when such a target cannot be
// opened.
std::optional<Replacement> BeginDirect(const fs::path &requested, int &error)
{
    int fd = -1;
    if (const auto own = OwnDescriptor(requested.native())) {
        // A duplicate shares the file's position and mode with the descriptor,
        // so that writing after ">" or ">>" behaves as with any tool.
        fd = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
    } else {
        struct stat st
        {};
        if (::stat(requested.c_str(), &st) != 0 ||
            !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
            return std::nullopt;
        fd = ::open(requested.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    Replacement r;
    r.target = FromPath(requested);
    r.direct = true;
    r.fd = fd;
    return r;
}

// 0 for a file the user may replace: regular, writable for this user, and,
// because the superuser passes every permission check, with at least one write
// bit set. Otherwise the errno that tells why not.
int ReplaceError(const fs::path &target, const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EPERM;
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int CreateTemporary(const fs::path &folder, mode_t mode, fs::path &temp, int &error,
                    const WriteFault &fault)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (Fails(fault, WriteStep::CreateTemporary)) {
            error = EIO;
            return -1;
        }
        temp = folder / NewTemporaryFileName();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// Makes the rename itself durable; 0 or the errno of the failure. A folder that
// cannot be opened for reading, or a file system that cannot flush folders, is
// left as it is.
int SyncFolder(const fs::path &folder, const WriteFault &fault)
{
    if (Fails(fault, WriteStep::SyncFolder))
        return EIO;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

std::optional<Replacement> Begin(const fs::path &requested, int &error, const WriteFault &fault)
{
    if (auto direct = BeginDirect(requested, error); direct || error != 0)
        return direct;
    const auto target = SaveTarget(requested, error);
    if (!target)
        return std::nullopt;
    struct stat old
    {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error = errno;
        return std::nullopt;
    }
    if (exists && (error = ReplaceError(*target, old)) != 0)
        return std::nullopt;

    const fs::path folder = FolderOf(*target);
    RemoveStaleTemporaries(folder);
    fs::path temp;
    const int fd = CreateTemporary(folder, exists ? 0600 : 0666, temp, error, fault);
    if (fd < 0)
        return std::nullopt;
    if (exists) {
        // The replacement keeps owner and permissions where the system allows;
        // file systems without them refuse these calls, which is no reason to fail.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            const int owned = ::fchown(fd, old.st_uid, old.st_gid);
            static_cast<void>(owned);
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    Replacement r;
    r.target = FromPath(*target);
    r.temp = FromPath(temp);
    r.fd = fd;
    return r;
}

bool WriteBytes(Replacement &r, const void *bytes, std::size_t length)
{
    if (Fails(r.fault, WriteStep::Write)) {
        r.error = EIO;
        return false;
    }
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    while (length > 0) {
        const ssize_t n = ::write(r.fd, p, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            r.error = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

void Remove(Replacement &r)
{
    if (r.fd >= 0)
        ::close(r.fd);
    r.fd = -1;
    if (!r.direct)
        ::unlink(r.temp.c_str());
}

bool Commit(Replacement &r)
{
    int error = 0;
    if (r.direct) {
        // No flush to the disk, which pipes and terminals refuse; a failing
        // close still reports a failed write.
        if (::close(r.fd) != 0 && errno != EINTR)
            error = errno;
        r.fd = -1;
        r.error = error;
        return error == 0;
    }
    if (Fails(r.fault, WriteStep::SyncFile) || ::fsync(r.fd) != 0)
        error = errno;
    if (::close(r.fd) != 0 && error == 0)
        error = errno;
    r.fd = -1;
    if (error == 0 &&
        (Fails(r.fault, WriteStep::Rename) || ::rename(r.temp.c_str(), r.target.c_str()) != 0))
        error = errno;
    if (error == 0)
        error = SyncFolder(FolderOf(ToPath(r.target)), r.fault);
    else
        Remove(r);
    r.error = error;
    return error == 0;
}
#endif

} // namespace

std::optional<Replacement> BeginReplacement(const std::string &name, int *errorCode,
                                            const WriteFault &fault)
{
    int error = 0;
    std::optional<Replacement> replacement;
    if (name.empty())
        error = ENOENT;
    else
        replacement = Begin(ToPath(name), error, fault);
    if (replacement)
        replacement->fault = fault;
    if (!replacement && error == 0)
        error = EIO;
    if (errorCode)
        *errorCode = replacement ? 0 : error;
    return replacement;
}

bool WriteReplacement(Replacement &replacement, const void *bytes, std::size_t length)
{
    return WriteBytes(replacement, bytes, length);
}

bool CommitReplacement(Replacement &replacement)
{
    return Commit(replacement);
}

void AbandonReplacement(Replacement &replacement)
{
    Remove(replacement);
}

bool WriteWholeFile(const std::string &name, const void *bytes, std::uint32_t length,
                    int *errorCode, const WriteFault &fault)
{
    int error = 0;
    auto replacement = BeginReplacement(name, &error, fault);
    if (replacement && !WriteReplacement(*replacement, bytes, length)) {
        error = replacement->error;
        AbandonReplacement(*replacement);
    } else if (replacement && !CommitReplacement(*replacement)) {
        error = replacement->error;
    }
    if (errorCode)
        *errorCode = error;
    return error == 0;
}

} // namespace support
