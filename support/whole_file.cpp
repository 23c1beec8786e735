// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace support {
namespace fs = std::filesystem;

namespace {

// The errno that an error of the standard library stands for.
int ErrnoOf(const std::error_code &ec)
{
    // default_error_condition maps the library's error into the generic category, whose values are
    // errno numbers; a 0 there becomes EIO, so a failure never reaches the caller as 0.
    const int code = ec.default_error_condition().value();
    return code != 0 ? code : EIO;
}

} // namespace

namespace {

// The whole regular file, or none with the errno of the failure.
std::unique_ptr<std::uint8_t[]> ReadRegularFile(const fs::path &path, std::uint64_t maxSize,
                                                std::uint32_t &size, int &error)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Checked before ec, so a missing path gives ENOENT whether or not the library also reported
    // it as an error.
    if (status.type() == fs::file_type::not_found) {
        error = ENOENT;
        return nullptr;
    }
    if (ec) {
        error = ErrnoOf(ec);
        return nullptr;
    }
    // Folders, devices, sockets and any other existing file that is not regular all give EISDIR.
    if (!fs::is_regular_file(status)) {
        error = EISDIR;
        return nullptr;
    }
    const auto fileSize = fs::file_size(path, ec);
    if (ec) {
        error = ErrnoOf(ec);
        return nullptr;
    }
    // Sizes are 32-bit; anything past 2 GiB is not a file this program reads.
    if (fileSize > std::min(maxSize, kMaxWholeFile)) {
        error = EFBIG;
        return nullptr;
    }
#ifdef _WIN32
    std::FILE *f = _wfopen(path.c_str(), L"rb");
#else
    std::FILE *f = std::fopen(path.c_str(), "rb");
#endif
    if (!f) {
        error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    const auto want = static_cast<std::size_t>(fileSize);
    // The nothrow form turns a failed allocation into ENOMEM instead of an exception.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[want + 1]);
    if (!buffer) {
        error = ENOMEM;
    } else {
        buffer[want] = 0;
        // Cleared so that an errno left by an earlier call is not taken for a failure of fread.
        errno = 0;
        if (std::fread(buffer.get(), 1, want, f) == want) {
            size = static_cast<std::uint32_t>(want);
        } else {
            // A short read with no stream error, as when the file shrank after its size was taken,
            // gives EIO; the partial buffer is dropped so that a failure always returns nullptr.
            error = std::ferror(f) && errno != 0 ? errno : EIO;
            buffer.reset();
        }
    }
    std::fclose(f);
    return buffer;
}

} // namespace

std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              std::uint64_t maxSize, int *errorCode)
{
    // size is zeroed and error starts as ENOENT, so an empty name fails with ENOENT without
    // touching the file system.
    size = 0;
    int error = ENOENT;
    std::unique_ptr<std::uint8_t[]> buffer;
    if (!name.empty())
        buffer = ReadRegularFile(ToPath(name), maxSize, size, error);
    if (errorCode)
        *errorCode = buffer ? 0 : error;
    return buffer;
}

std::optional<std::uint64_t> RegularFileSize(const std::string &name)
{
    std::error_code ec;
    const fs::path path = ToPath(name);
    // is_regular_file with an error code follows links and answers false on an error, so a missing
    // file, a folder or a failed query all end as nullopt.
    if (name.empty() || !fs::is_regular_file(path, ec))
        return std::nullopt;
    const auto bytes = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::uint64_t>(bytes);
}

} // namespace support
