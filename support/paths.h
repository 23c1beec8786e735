// SPDX-License-Identifier: GPL-3.0-or-later
// Path helpers that take a file name apart, and the few questions about files
// that need no content: exists, same file, rename, remove. Names are UTF-8
// strings.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// The name as a path of the standard library, and back (UTF-8 on every system).
std::filesystem::path ToPath(const std::string &name);
std::string FromPath(const std::filesystem::path &path);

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
