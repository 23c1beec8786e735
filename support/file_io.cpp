#include "file_io.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace support {
namespace fs = std::filesystem;

namespace {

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
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':')
        return 2;
#endif
    return 0;
}

#ifdef _WIN32
bool WriteFileBytes(const fs::path &path, const void *bytes, std::uint32_t length)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(h, bytes, length, &written, nullptr);
    const BOOL flushed = FlushFileBuffers(h);
    CloseHandle(h);
    return ok && flushed && written == length;
}

bool WriteReplacing(const fs::path &target, const void *bytes, std::uint32_t length)
{
    fs::path temp = target;
    temp += L".~tmp";
    if (!WriteFileBytes(temp, bytes, length)) {
        DeleteFileW(temp.c_str());
        return WriteFileBytes(target, bytes, length);
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}
#else
bool WriteAll(int fd, const void *bytes, std::uint32_t length)
{
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    std::size_t left = length;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

bool WriteInPlace(const fs::path &target, const void *bytes, std::uint32_t length)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, bytes, length);
    return ::close(fd) == 0 && ok;
}

bool WriteReplacing(const fs::path &requested, const void *bytes, std::uint32_t length)
{
    std::error_code ec;
    fs::path target = requested;
    // Saving through a symbolic link updates the file it points to, not the link.
    if (fs::is_symlink(target, ec))
        target = fs::weakly_canonical(target, ec);
    if (ec)
        target = requested;
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
        return false;

    std::string pattern = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        // The folder does not take new files; the file itself may still be writable.
        return WriteInPlace(target, bytes, length);
    }
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const bool written = WriteAll(fd, bytes, length);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(pattern.c_str(), target.c_str()) != 0) {
        ::unlink(pattern.c_str());
        return false;
    }
    return true;
}
#endif

} // namespace

bool WriteWholeFile(const std::string &name, const void *bytes, std::uint32_t length,
                    bool showMessage)
{
    const bool ok = !name.empty() && WriteReplacing(ToPath(name), bytes, length);
    if (!ok && showMessage)
        ShowMessage(MessageIcon::Warning, MessageButtons::Ok, kCannotWriteFile, name);
    return ok;
}

std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              bool showMessage)
{
    size = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::error_code ec;
    const fs::path path = ToPath(name);
    if (!name.empty() && fs::is_regular_file(path, ec)) {
        const auto fileSize = fs::file_size(path, ec);
        // Sizes are 32-bit; anything past 2 GiB is not a file this program reads.
        if (!ec && fileSize <= static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
#ifdef _WIN32
            std::FILE *f = _wfopen(path.c_str(), L"rb");
#else
            std::FILE *f = std::fopen(path.c_str(), "rb");
#endif
            if (f) {
                const auto want = static_cast<std::size_t>(fileSize);
                buffer.reset(new (std::nothrow) std::uint8_t[want + 1]);
                if (buffer) {
                    buffer[want] = 0;
                    if (std::fread(buffer.get(), 1, want, f) == want)
                        size = static_cast<std::uint32_t>(want);
                    else
                        buffer.reset();
                }
                std::fclose(f);
            }
        }
    }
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
    std::string name = path.substr(DirectoryEnd(path));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string DirPart(const std::string &path, bool keepSlash)
{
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
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    exe = FromPath(fs::path(buffer));
#else
    std::error_code ec;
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

bool FileExists(const std::string &name)
{
    std::error_code ec;
    return !name.empty() && fs::exists(ToPath(name), ec);
}

} // namespace support
