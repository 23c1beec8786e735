/*
 * Saves whole files by writing a temporary file in the target's folder, flushing it and renaming
 * it over the target, and reads whole files into a buffer with a spare zero byte; it also takes
 * UTF-8 path names apart. A save runs BeginReplacement (follow links, check the target, create the
 * temporary file), then WriteReplacement, then CommitReplacement or AbandonReplacement;
 * WriteWholeFile calls them in that order. A process-wide callback installed by SetWriteFault can
 * make any of the five steps fail before it runs. Windows uses handles and wide paths, other
 * systems descriptors, with ToPath and FromPath converting the names.
 */
#include "file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

// On Windows the bytes are taken as UTF-8 through u8string, so non-ASCII names reach the
// wide-character calls as text; elsewhere the bytes pass unchanged.
fs::path ToPath(const std::string &name)
{
#ifdef _WIN32
    return fs::path(std::u8string(name.begin(), name.end()));
#else
    return fs::path(name);
#endif
}

std::string FromPath(const fs::path &path)
{
#ifdef _WIN32
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
#else
    return path.string();
#endif
}

bool IsSeparator(char c)
{
    // Both separators are recognised everywhere, so names written on one platform
    // still come apart on the other.
    return c == '/' || c == '\\';
}

// Index just past the directory part (0 when there is none).
std::size_t DirectoryEnd(const std::string &path)
{
    // Scans back from the end for the last separator: for "a/b\c.txt" it stops at the backslash at
    // index 3 and returns 4.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
#ifdef _WIN32
    // A drive without a separator, as "C:name", keeps "C:" as its directory part.
    if (path.size() >= 2 && path[1] == ':')
        return 2;
#endif
    return 0;
}

// Empty until SetWriteFault installs one; every step of every save in the process consults it.
WriteFault g_writeFault;

// True when an installed fault makes this step fail; the step is then not done.
bool Fails(WriteStep step)
{
    // With a fault installed, POSIX code also sets errno to EIO so later errno checks see a
    // system-like failure.
    if (!g_writeFault || !g_writeFault(step))
        return false;
#ifndef _WIN32
    errno = EIO;
#endif
    return true;
}

std::uint64_t ProcessId()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<std::uint64_t>(::getpid());
#endif
}

// A short name for the temporary file, whatever the length of the target's name:
// a long name leaves no room for a suffix within the system's limit.
std::string TemporaryName()
{
    // Atomic, so two threads in one process never draw the same count.
    static std::atomic<std::uint64_t> counter{0};
    // Clock ticks, the process id shifted into the high bits and the counter times an odd constant
    // are mixed, so two calls at one tick, or two processes, start from different values.
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        ProcessId() << 40 ^ (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    // The shifts and multiplies spread every input bit over the word before only its low 48 bits
    // are kept.
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    char text[32];
    // 48 bits as 12 hex digits give a fixed 24-character name, well inside the 32-byte buffer.
    std::snprintf(text, sizeof text, ".plenix-%012llx.tmp",
                  static_cast<unsigned long long>(x & 0xFFFFFFFFFFFFull));
    return text;
}

constexpr int kTemporaryAttempts = 100; // names already taken are skipped
constexpr int kMaxLinkHops = 40;        // as the system's own limit for a chain of links

// The file a save writes: the end of the chain of symbolic links that starts at
// the name, whether that file exists yet or not. None for a loop or an unreadable link.
std::optional<fs::path> SaveTarget(fs::path path)
{
    // Hops 0 to 40 allow a chain of 40 links; a 41st link leaves the loop with no target.
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        std::error_code ec;
        // A name that does not exist, or whose status cannot be read, is not a link, so the chain
        // ends there and a file yet to be created is returned as it is.
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        // A relative link is resolved against the link's own folder: "dir/a" pointing to "b" gives
        // "dir/b".
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

fs::path FolderOf(const fs::path &file)
{
    const fs::path folder = file.parent_path();
    // A bare name such as "x.txt" has an empty parent, so "." puts the temporary file in the
    // current directory.
    return folder.empty() ? fs::path(".") : folder;
}

#ifdef _WIN32
// Replacing a read-only file fails, as writing it in place would. The folder
// entry is written through by the move itself; there is no folder flush.
std::optional<Replacement> Begin(const fs::path &requested)
{
    const auto target = SaveTarget(requested);
    if (!target)
        return std::nullopt;
    // A missing target means a new file; any other lookup error, a folder or a read-only file
    // refuses the save before any temporary file exists.
    const DWORD attributes = GetFileAttributesW(target->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return std::nullopt;
    } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        return std::nullopt;
    }

    const fs::path folder = FolderOf(*target);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (Fails(WriteStep::CreateTemporary))
            return std::nullopt;
        const fs::path temp = folder / ToPath(TemporaryName());
        // CREATE_NEW never opens an existing file, and share mode 0 keeps other openers out while
        // it is written.
        HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            return Replacement{FromPath(*target), FromPath(temp), h};
        // Only a name collision tries another name; any other error ends the attempt at once.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return std::nullopt;
    }
    return std::nullopt;
}

bool WriteBytes(Replacement &r, const void *bytes, std::size_t length)
{
    if (Fails(WriteStep::Write))
        return false;
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    while (length > 0) {
        // WriteFile takes a 32-bit count, so at most 1 GiB goes per call; a call that writes
        // nothing is a failure, so the loop cannot spin.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(r.handle, p, chunk, &written, nullptr) || written == 0)
            return false;
        p += written;
        length -= written;
    }
    return true;
}

void Remove(Replacement &r)
{
    // The handle was opened without sharing, so it is closed before the delete, and cleared so a
    // second call does not close it again.
    if (r.handle)
        CloseHandle(r.handle);
    r.handle = nullptr;
    DeleteFileW(ToPath(r.temp).c_str());
}

bool Commit(Replacement &r)
{
    // The handle is closed even when the flush fails, and both results count.
    bool ok = !Fails(WriteStep::SyncFile) && FlushFileBuffers(r.handle);
    ok = CloseHandle(r.handle) && ok;
    r.handle = nullptr;
    // The move runs only after a good flush and close, and replaces an existing target.
    ok = ok && !Fails(WriteStep::Rename) &&
         MoveFileExW(ToPath(r.temp).c_str(), ToPath(r.target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // Any failure up to the move removes the temporary file; the target is untouched.
    if (!ok) {
        Remove(r);
        return false;
    }
    // Past the move the new content is in place; only an installed SyncFolder fault reports
    // failure here.
    return !Fails(WriteStep::SyncFolder);
}
#else
// A file the user may replace: regular, writable for this user, and, because the
// superuser passes every permission check, with at least one write bit set.
bool MayReplace(const fs::path &target, const struct stat &st)
{
    // AT_EACCESS checks with the effective IDs that open would use; a root-owned 0444 file fails
    // the write-bit test even for the superuser.
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

int CreateTemporary(const fs::path &folder, mode_t mode, fs::path &temp)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (Fails(WriteStep::CreateTemporary))
            return -1;
        temp = folder / TemporaryName();
        // O_EXCL never opens an existing file; open applies the umask to the mode.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only EEXIST tries another name; any other error, or 100 collisions, returns -1 with
        // errno from open.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself durable. A folder that cannot be opened for reading, or
// a file system that cannot flush folders, is left as it is.
bool SyncFolder(const fs::path &folder)
{
    if (Fails(WriteStep::SyncFolder))
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // An unopenable folder counts as success.
    if (fd < 0)
        return true;
    // EINVAL means the file system cannot flush folders, which is also success.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

std::optional<Replacement> Begin(const fs::path &requested)
{
    const auto target = SaveTarget(requested);
    if (!target)
        return std::nullopt;
    struct stat old{};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    // An existing target must pass MayReplace; a stat error other than ENOENT refuses the save.
    if (exists ? !MayReplace(*target, old) : errno != ENOENT)
        return std::nullopt;

    fs::path temp;
    // A replacement starts at 0600 so others cannot read it before fchmod copies the old mode; a
    // new file asks for 0666 and lets the umask decide.
    const int fd = CreateTemporary(FolderOf(*target), exists ? 0600 : 0666, temp);
    if (fd < 0)
        return std::nullopt;
    if (exists) {
        // The replacement keeps owner and permissions where the system allows;
        // file systems without them refuse these calls, which is no reason to fail.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Runs before fchmod because a change of owner may clear set-ID bits, which fchmod
            // then restores from the old mode masked to 07777.
            const int owned = ::fchown(fd, old.st_uid, old.st_gid);
            static_cast<void>(owned);
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    return Replacement{FromPath(*target), FromPath(temp), fd};
}

bool WriteBytes(Replacement &r, const void *bytes, std::size_t length)
{
    if (Fails(WriteStep::Write))
        return false;
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    while (length > 0) {
        const ssize_t n = ::write(r.fd, p, length);
        // A write interrupted by a signal is repeated; a partial write advances the pointer and
        // loops.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

void Remove(Replacement &r)
{
    if (r.fd >= 0)
        ::close(r.fd);
    // Cleared so a repeated call does not close a descriptor the number may since belong to.
    r.fd = -1;
    ::unlink(r.temp.c_str());
}

bool Commit(Replacement &r)
{
    // The data is flushed before the rename, so the new name never appears ahead of its content;
    // close is checked too, as it can report a late write error.
    bool ok = !Fails(WriteStep::SyncFile) && ::fsync(r.fd) == 0;
    ok = ::close(r.fd) == 0 && ok;
    r.fd = -1;
    // rename replaces the target in one step; a failure here or earlier removes the temporary
    // file.
    ok = ok && !Fails(WriteStep::Rename) && ::rename(r.temp.c_str(), r.target.c_str()) == 0;
    if (!ok) {
        Remove(r);
        return false;
    }
    // Flushing the folder makes the rename durable; if it fails, false is returned though the
    // target already holds the new content.
    return SyncFolder(FolderOf(ToPath(r.target)));
}
#endif

} // namespace

std::optional<Replacement> BeginReplacement(const std::string &name)
{
    // An empty name is refused before any path work.
    if (name.empty())
        return std::nullopt;
    return Begin(ToPath(name));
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
                    bool showMessage)
{
    auto replacement = BeginReplacement(name);
    bool ok = replacement.has_value();
    // A failed write removes the temporary file; Commit is then skipped.
    if (ok && !WriteReplacement(*replacement, bytes, length)) {
        AbandonReplacement(*replacement);
        ok = false;
    }
    // A failing Commit removes the temporary file itself, so no cleanup follows here.
    ok = ok && CommitReplacement(*replacement);
    if (!ok && showMessage)
        ShowMessage(MessageIcon::Warning, MessageButtons::Ok, kCannotWriteFile, name);
    return ok;
}

WriteFault SetWriteFault(WriteFault fault)
{
    // The previous fault is returned so a test can put it back.
    WriteFault previous = std::move(g_writeFault);
    g_writeFault = std::move(fault);
    return previous;
}

std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              bool showMessage, std::uint64_t maxSize,
                                              int *errorCode)
{
    size = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    // ENOENT is what an empty name or a missing file reports.
    int error = ENOENT;
    std::error_code ec;
    const fs::path path = ToPath(name);
    // is_regular_file follows links, so a link to a regular file is read.
    if (!name.empty() && fs::is_regular_file(path, ec)) {
        const auto fileSize = fs::file_size(path, ec);
        // Sizes are 32-bit; anything past 2 GiB is not a file this program reads.
        error = ec ? ec.value() : EFBIG;
        // The limit is the smaller of maxSize and kMaxWholeFile: with maxSize 1000, a 1001-byte
        // file fails with EFBIG and is never opened.
        if (!ec && fileSize <= std::min(maxSize, kMaxWholeFile)) {
            // errno is cleared so an fopen failure that sets none reports EIO.
            errno = 0;
#ifdef _WIN32
            std::FILE *f = _wfopen(path.c_str(), L"rb");
#else
            std::FILE *f = std::fopen(path.c_str(), "rb");
#endif
            error = errno != 0 ? errno : EIO;
            if (f) {
                const auto want = static_cast<std::size_t>(fileSize);
                // One spare byte holds a zero; an empty file gets a 1-byte buffer and succeeds
                // with size 0.
                buffer.reset(new (std::nothrow) std::uint8_t[want + 1]);
                error = ENOMEM;
                if (buffer) {
                    buffer[want] = 0;
                    // A short read drops the buffer and reports the stream's errno, or EIO.
                    if (std::fread(buffer.get(), 1, want, f) == want) {
                        size = static_cast<std::uint32_t>(want);
                    } else {
                        error = std::ferror(f) && errno != 0 ? errno : EIO;
                        buffer.reset();
                    }
                }
                std::fclose(f);
            }
        }
    } else if (!name.empty() && fs::exists(path, ec)) {
        // Something that exists but is no regular file, such as a folder, reports EISDIR.
        error = EISDIR;
    }
    if (!buffer && errorCode)
        *errorCode = error;
    if (!buffer && showMessage)
        ShowMessage(MessageIcon::Warning, MessageButtons::Ok, kCannotReadFile, name);
    return buffer;
}

MessageResult FileMessage(const std::string &message, const std::string &text)
{
    return ShowMessage(MessageIcon::Error, MessageButtons::Ok, message, text);
}

std::string NamePart(const std::string &path)
{
    // Only the last dot cuts: "C:\t\a.b.c" gives "a.b", and ".profile" gives "".
    std::string name = path.substr(DirectoryEnd(path));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string DirPart(const std::string &path, bool keepSlash)
{
    // With keepSlash "dir/sub/f.txt" gives "dir/sub/", without it "dir/sub"; "C:f" on Windows
    // gives "C:" either way.
    std::string dir = path.substr(0, DirectoryEnd(path));
    if (!keepSlash && !dir.empty() && IsSeparator(dir.back()))
        dir.pop_back();
    return dir;
}

std::string ExeDir(bool keepSlash)
{
    std::string exe;
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    // n is the length written, 0 on failure, which leaves an empty name and an empty result.
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    exe = FromPath(fs::path(buffer));
#else
    std::error_code ec;
    // On Linux the /proc/self/exe link names the executable; a failed read leaves the name empty.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        exe = FromPath(self);
#endif
    return DirPart(exe, keepSlash);
}

char PathSeparator()
{
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::optional<std::uint64_t> RegularFileSize(const std::string &name)
{
    std::error_code ec;
    const fs::path path = ToPath(name);
    // Any lookup error, as with every query below, gives the negative answer.
    if (name.empty() || !fs::is_regular_file(path, ec))
        return std::nullopt;
    const auto bytes = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::uint64_t>(bytes);
}

bool FileExists(const std::string &name)
{
    std::error_code ec;
    return !name.empty() && fs::exists(ToPath(name), ec);
}

bool SameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    // Names that do not exist, or an error, give false.
    return !a.empty() && !b.empty() && fs::equivalent(ToPath(a), ToPath(b), ec) && !ec;
}

bool RenameFile(const std::string &from, const std::string &to)
{
    std::error_code ec;
    // fs::rename replaces an existing target.
    fs::rename(ToPath(from), ToPath(to), ec);
    return !ec;
}

} // namespace support
