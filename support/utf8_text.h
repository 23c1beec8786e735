// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the program, such as a task's file name (any bytes but
// '/' and NUL), made fit for XML: the SVG sheet, the SVG pictures and the
// PDF's title. ToXmlCharacters gives valid UTF-8 of characters XML 1.0
// allows; escaping the five reserved characters is left to the writer.
#pragma once

#include <string>
#include <string_view>

namespace support {

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Whether XML 1.0 allows the code point: tab, line feed, carriage return,
// U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF.
bool IsXmlChar(char32_t c);

// The bytes with every maximal ill-formed subsequence of UTF-8 (an overlong
// form, an encoded surrogate, a code point above U+10FFFF, a stray
// continuation byte, a sequence cut short) and every character that XML
// forbids (NUL and the other C0 controls, U+FFFE, U+FFFF) replaced by one
// U+FFFD, as the Unicode standard's substitution of maximal subparts does.
// Valid text of allowed characters comes back unchanged, byte for byte.
std::string ToXmlCharacters(std::string_view bytes);

} // namespace support
