// Whole-file input and output with the program's error boxes, and the path
// helpers that take a file name apart. Names are UTF-8 strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "message_box.h"

namespace support {

inline constexpr const char *kCannotWriteFile = "Невозможно записать файл";
inline constexpr const char *kCannotReadFile = "Невозможно считать файл";

// Writes `length` bytes as the whole content of the file. The bytes go to a
// temporary file in the same folder first, which then replaces the target, so a
// failed write never destroys the previous content. On failure and with
// showMessage, a warning box names the file.
bool WriteWholeFile(const std::string &name, const void *bytes, std::uint32_t length,
                    bool showMessage);

// Reads the whole file into a new buffer one byte longer than the file (the spare
// byte is zero). Returns nullptr on failure, with a warning box when showMessage.
// An empty file is a success with size 0.
std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string &name, std::uint32_t &size,
                                              bool showMessage);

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

} // namespace support
