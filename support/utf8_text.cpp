// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/utf8_text.h"

namespace support {
namespace {

// The well-formed sequences of UTF-8 (the Unicode standard, table 3-7): after
// the lead byte, the range of the second byte; every later byte is 80..BF.
struct LeadByte
{
    int length = 0; // 0: never starts a sequence
    unsigned char secondLo = 0x80, secondHi = 0xBF;
};

LeadByte Lead(unsigned char b)
{
    if (b < 0x80)
        return {1};
    if (b >= 0xC2 && b <= 0xDF)
        return {2};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF}; // no overlong forms
    if (b == 0xED)
        return {3, 0x80, 0x9F}; // no surrogates
    if (b >= 0xE1 && b <= 0xEF)
        return {3};
    if (b == 0xF0)
        return {4, 0x90, 0xBF}; // no overlong forms
    if (b >= 0xF1 && b <= 0xF3)
        return {4};
    if (b == 0xF4)
        return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    return {};                  // 80..C1, F5..FF
}

} // namespace

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string ToXmlCharacters(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const LeadByte form = Lead(lead);
        // Take the bytes that still fit the form: the whole character, or
        // the maximal subpart that one U+FFFD replaces (at least one byte).
        std::size_t n = 1;
        char32_t c = form.length == 1 ? lead : lead & (0x7F >> form.length);
        for (; n < static_cast<std::size_t>(form.length) && i + n < bytes.size(); ++n) {
            const auto b = static_cast<unsigned char>(bytes[i + n]);
            const unsigned char lo = n == 1 ? form.secondLo : 0x80;
            const unsigned char hi = n == 1 ? form.secondHi : 0xBF;
            if (b < lo || b > hi)
                break;
            c = (c << 6) | (b & 0x3F);
        }
        if (form.length != 0 && n == static_cast<std::size_t>(form.length) && IsXmlChar(c))
            out.append(bytes.substr(i, n));
        else
            out.append(kReplacementCharacter);
        i += n;
    }
    return out;
}

} // namespace support
