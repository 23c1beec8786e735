// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes of an initialisation file into UTF-8 text. Files come from this
// program (UTF-8), from the Windows build or an editor (maybe with a byte order
// mark), or from older Windows programs in the Russian ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// UTF-8 text of the file: a UTF-8 byte order mark is dropped, UTF-16 LE with its
// mark is converted, and bytes that are not valid UTF-8 are read as Windows-1251.
std::string DecodeIniText(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

} // namespace settings
