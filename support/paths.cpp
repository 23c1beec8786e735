// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths.h"

#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace support {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c)
{
    // Both separators are recognised everywhere, so names written on one platform
    // still come apart on the other.
    return c == '/' || c == '\\';
}

// Index just past the directory part (0 when there is none).
std::size_t DirectoryEnd(const std::string &path)
{
    // Scans from the end for the last separator of either kind. For "a/b/c.txt" it returns 4, so
    // the name part is "c.txt".
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
#ifdef _WIN32
    // A drive with no separator, such as "C:x.f3d", ends its directory part after the colon.
    if (path.size() >= 2 && path[1] == ':')
        return 2;
#endif
    return 0;
}

} // namespace

fs::path ToPath(const std::string &name)
{
#ifdef _WIN32
    // Going through u8string makes the bytes count as UTF-8 rather than the ANSI code page.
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

std::string NamePart(const std::string &path)
{
    std::string name = path.substr(DirectoryEnd(path));
    // Only the last dot of the bare name counts, so "t.tar.gz" gives "t.tar" and ".cfg" gives an
    // empty name.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string DirPart(const std::string &path, bool keepSlash)
{
    std::string dir = path.substr(0, DirectoryEnd(path));
    // With keepSlash false, "C:\t\x" gives "C:\t", and "/x" gives the empty string because the
    // root's only separator is dropped.
    if (!keepSlash && !dir.empty() && IsSeparator(dir.back()))
        dir.pop_back();
    return dir;
}

std::string ExeDir(bool keepSlash)
{
    std::string exe;
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    // n is the number of characters copied and 0 on failure, so a failure yields an empty exe and
    // an empty result.
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    exe = FromPath(fs::path(buffer));
#else
    std::error_code ec;
    // If the link cannot be read, exe stays empty and the result is empty.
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
    // Any error while checking counts as not existing.
    return !name.empty() && fs::exists(ToPath(name), ec);
}

bool SameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    // A missing file sets ec, so names of absent files are never the same file.
    return !a.empty() && !b.empty() && fs::equivalent(ToPath(a), ToPath(b), ec) && !ec;
}

bool RenameFile(const std::string &from, const std::string &to)
{
    std::error_code ec;
    fs::rename(ToPath(from), ToPath(to), ec);
    return !ec;
}

bool RemoveFile(const std::string &name)
{
    std::error_code ec;
    // fs::remove returns false when nothing was there to remove.
    return !name.empty() && fs::remove(ToPath(name), ec) && !ec;
}

} // namespace support
