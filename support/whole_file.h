// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file into memory, and the size of a regular file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace support {

// The message a caller shows, with the file's name, for a file it cannot read.
inline constexpr const char *kCannotReadFile = "Невозможно считать файл";

// Reads the whole file into a new buffer one byte longer than the file (the spare
// byte is zero). Returns nullptr on failure. An empty file is a success with
// size 0; a file larger than maxSize is a failure and is not read. errorCode,
// when given, receives 0 on success, else the errno of the failure: that of the
// system for a file that cannot be opened (ENOENT, EACCES...), EISDIR for a
// folder or anything else that is no regular file, EFBIG for a file larger than
// maxSize, ENOMEM when there is no memory for it, EIO for a short read.
inline constexpr std::uint64_t kMaxWholeFile = 0x7FFFFFFF; // sizes are 32-bit signed
std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              std::uint64_t maxSize = kMaxWholeFile,
                                              int *errorCode = nullptr);

// Size in bytes of an existing regular file (symbolic links followed); none for
// anything else.
std::optional<std::uint64_t> RegularFileSize(const std::string &name);

} // namespace support
