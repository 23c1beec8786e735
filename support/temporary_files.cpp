// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporary_files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string_view>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace support {
namespace {

std::int64_t ProcessId()
{
#ifdef _WIN32
    return static_cast<std::int64_t>(GetCurrentProcessId());
#else
    return static_cast<std::int64_t>(::getpid());
#endif
}

// Scrambles the 64-bit seed so that close seeds give unrelated values; only the low 32 bits become
// the name's random part.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

#ifndef _WIN32
constexpr std::string_view kPrefix = ".plenix-";
constexpr std::string_view kSuffix = ".tmp";
// Old-scheme names carry no owner, so only age decides: a file becomes stale once it is more than
// 86400 seconds past its last modification.
constexpr std::time_t kOldSchemeAge = 24 * 60 * 60; // seconds

bool IsLowerHex(std::string_view text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// A process id written without a sign or leading zeros that fits a pid_t.
std::optional<pid_t> ParsePid(std::string_view text)
{
    // Ten digits bound the value well inside 64 bits; empty text and a leading zero are refused,
    // so "0" and "007" are not taken as process ids.
    if (text.empty() || text.size() > 10 || text[0] == '0')
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(value);
}

struct NameParts
{
    bool oldScheme = false;
    std::uint32_t hostTag = 0;
    pid_t pid = 0;
};

// The parts of a name of either scheme; none for any other name.
std::optional<NameParts> ParseName(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Twelve lowercase hex digits mark the old scheme, tested before the new layout.
    if (middle.size() == 12 && IsLowerHex(middle))
        return NameParts{true, 0, 0};
    // TTTTTTTT-PID-RRRRRRRR
    if (middle.size() < 8 + 1 + 1 + 1 + 8 || middle[8] != '-' || middle[middle.size() - 9] != '-')
        return std::nullopt;
    const std::string_view tag = middle.substr(0, 8);
    const std::string_view random = middle.substr(middle.size() - 8);
    const auto pid = ParsePid(middle.substr(9, middle.size() - 9 - 9));
    if (!IsLowerHex(tag) || !IsLowerHex(random) || !pid)
        return std::nullopt;
    std::uint32_t hostTag = 0;
    // The tag's hex digits are folded back, most significant first, into the 32-bit value so it
    // can be compared with HostTag.
    for (const char c : tag)
        hostTag = hostTag << 4 | static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    return NameParts{false, hostTag, *pid};
}

bool IsStale(int folder, const char *name, std::uint32_t hostTag, pid_t self, std::time_t now)
{
    const auto parts = ParseName(name);
    if (!parts)
        return false;
    // A new-scheme file stays when it was made on another host, where the pid means nothing, by
    // this very process, or by a process that kill does not report as gone with ESRCH.
    if (!parts->oldScheme) {
        // kill(pid, 0) fails with EPERM for a live process of another user.
        if (parts->hostTag != hostTag || parts->pid == self || ::kill(parts->pid, 0) == 0 ||
            errno != ESRCH)
            return false;
    }
    struct stat st
    {};
    // AT_SYMLINK_NOFOLLOW checks the entry itself, so a symbolic link is never removed, whatever
    // it points to.
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    // A new-scheme file of a dead process is stale at any age.
    return !parts->oldScheme || now - st.st_mtime > kOldSchemeAge;
}
#endif

} // namespace

std::string TemporaryFileName(std::uint32_t hostTag, std::int64_t pid, std::uint32_t random)
{
    char text[64];
    // %08x pads tag and random to the eight lowercase hex digits ParseName requires; the longest
    // name is about 50 characters, so 64 bytes hold it.
    std::snprintf(text, sizeof text, ".plenix-%08x-%lld-%08x.tmp", static_cast<unsigned>(hostTag),
                  static_cast<long long>(pid), static_cast<unsigned>(random));
    return text;
}

std::string NewTemporaryFileName()
{
    // The clock and the system's entropy: two names asked for at once still differ.
    std::random_device entropy;
    // Two 32-bit draws form a 64-bit word that is multiplied and XORed with the clock count before
    // Mix spreads it.
    const std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        ((std::uint64_t{entropy()} << 32) | entropy()) * 0x9E3779B97F4A7C15ull;
    return TemporaryFileName(HostTag(), ProcessId(), static_cast<std::uint32_t>(Mix(seed)));
}

std::uint32_t HostTag()
{
    char host[256] = {};
#ifdef _WIN32
    DWORD length = sizeof host;
    if (!GetComputerNameA(host, &length))
        host[0] = 0;
#else
    // Passing one byte less than the buffer leaves its last byte zero, so the text ends even if a
    // long name is cut without a terminator.
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = 0;
#endif
    // FNV-1a
    std::uint32_t hash = 2166136261u;
    // Each byte is read as unsigned char, so a non-ASCII host name hashes alike where char is
    // signed.
    for (const char *p = host; *p; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return hash;
}

void RemoveStaleTemporaries(const std::filesystem::path &folder)
{
#ifdef _WIN32
    // Nothing is removed on Windows; the cast only marks the parameter as used.
    static_cast<void>(folder);
#else
    // kill, fstatat and unlinkat may all change errno, so it is saved here and restored at the
    // end, leaving the caller's value intact.
    const int savedErrno = errno;
    // A folder that cannot be opened is skipped without a report.
    if (DIR *dir = ::opendir(folder.c_str())) {
        const int fd = ::dirfd(dir);
        const std::uint32_t hostTag = HostTag();
        const pid_t self = ::getpid();
        const std::time_t now = std::time(nullptr);
        // A failed unlinkat is ignored; the file stays and is tried again on a later call.
        while (const dirent *entry = ::readdir(dir)) {
            if (IsStale(fd, entry->d_name, hostTag, self, now))
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    }
    errno = savedErrno;
#endif
}

} // namespace support
