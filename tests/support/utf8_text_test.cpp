// SPDX-License-Identifier: GPL-3.0-or-later
// Text for XML from any bytes: valid text of allowed characters passes byte
// for byte; each maximal ill-formed subsequence and each forbidden character
// becomes one U+FFFD. Checked on a table of named cases, on every code point,
// and on random byte strings against a decoder written the long way here.
#include "support/utf8_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr const char *R = "\xEF\xBF\xBD"; // U+FFFD

// UTF-8 of a code point (surrogates too, as the ill-formed three bytes).
std::string Encode(char32_t c)
{
    std::string s;
    const auto put = [&s](unsigned v) { s += static_cast<char>(v); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return s;
}

// The characters of XML 1.0, from its Char production.
bool Allowed(char32_t c)
{
    struct Range
    {
        char32_t lo, hi;
    };
    constexpr Range ranges[] = {
        {0x9, 0xA}, {0xD, 0xD}, {0x20, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}};
    for (const Range &r : ranges)
        if (c >= r.lo && c <= r.hi)
            return true;
    return false;
}

// Valid UTF-8 of allowed characters, decoded the long way: the lead byte's
// high bits give the length, and the value must need that many bytes and be
// a scalar value.
bool IsXmlUtf8(std::string_view s)
{
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80           ? 1
                                   : (b >> 5) == 0x6  ? 2
                                   : (b >> 4) == 0xE  ? 3
                                   : (b >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > s.size())
            return false;
        char32_t c = length == 1 ? b : b & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || !Allowed(c))
            return false;
        i += length;
    }
    return true;
}

std::string Times(int n, const std::string &s)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(XmlCharacters, ReplacesEachMaximalIllFormedPartAndForbiddenCharacter)
{
    struct Case
    {
        const char *name;
        std::string input;
        std::string expected;
    };
    const std::string r = R;
    const Case cases[] = {
        {"empty", "", ""},
        {"ascii name", "pentominoes_10x6", "pentominoes_10x6"},
        {"russian name", "Пентамино 10×6 (копия)", "Пентамино 10×6 (копия)"},
        {"four-byte characters", "\xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF",
         "\xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF"},
        {"edges of the allowed ranges", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80",
         "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80"},
        {"tab, line feed, carriage return, delete, C1", "a\tb\nc\rd\x7F\xC2\x85",
         "a\tb\nc\rd\x7F\xC2\x85"},
        {"latin-1 byte", "caf\xE9", "caf" + r},
        {"latin-1 byte before ascii", "caf\xE9.f3d", "caf" + r + ".f3d"},
        {"byte order mark of UTF-16", "\xFF\xFE", Times(2, r)},
        {"overlong slash, two bytes", "\xC0\xAF", Times(2, r)},
        {"overlong slash, three bytes", "\xE0\x80\xAF", Times(3, r)},
        {"overlong slash, four bytes", "\xF0\x80\x80\xAF", Times(4, r)},
        {"overlong C1 lead", "\xC1\xBF", Times(2, r)},
        {"high surrogate", "\xED\xA0\x80", Times(3, r)},
        {"low surrogate", "x\xED\xBF\xBFy", "x" + Times(3, r) + "y"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Times(4, r)},
        {"lead byte F5", "\xF5\x80\x80\x80", Times(4, r)},
        {"stray continuation bytes", "a\x80\xBF", "a" + Times(2, r)},
        {"three-byte sequence cut short", "a\xE2\x82z", "a" + r + "z"},
        {"four-byte sequence cut short at the end", "a\xF0\x9F\x98", "a" + r},
        {"cut short, then whole", "\xE2\x82\xE2\x82\xAC", r + "\xE2\x82\xAC"},
        {"example of the Unicode standard", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + Times(3, r) + "b" + r + "c" + Times(2, r) + "d"},
        {"control characters", "a\x01z\x1B[0m", "a" + r + "z" + r + "[0m"},
        {"NUL", std::string("a\0b", 3), "a" + r + "b"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", Times(2, r)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(support::ToXmlCharacters(c.input), c.expected);
    }
}

TEST(XmlCharacters, EveryCodePointIsKeptOrReplacedWhole)
{
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 5; ++c) {
        const std::string bytes = Encode(c);
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        // An encoded surrogate is three maximal subparts of one byte each.
        const std::string expected = surrogate ? Times(3, R) : Allowed(c) ? bytes : std::string(R);
        if (support::ToXmlCharacters(bytes) != expected ||
            support::IsXmlChar(c) != (!surrogate && Allowed(c))) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            ++wrong;
        }
    }
}

TEST(XmlCharacters, RandomBytesComeOutValidAndValidBytesUnchanged)
{
    // Bytes at the edges of the forms, mixed with any byte.
    const unsigned char edges[] = {0x00, 0x01, 0x09, 0x1B, 'a',  '&',  0x7F, 0x80, 0x8F, 0x90,
                                   0x9F, 0xA0, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                   0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(20240601);
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 13);
        for (int i = 0; i < length; ++i)
            bytes += static_cast<char>(random() % 2 ? edges[random() % std::size(edges)]
                                                    : random() % 256);
        const std::string out = support::ToXmlCharacters(bytes);
        ASSERT_TRUE(IsXmlUtf8(out)) << testing::PrintToString(bytes);
        if (IsXmlUtf8(bytes)) {
            ++valid;
            ASSERT_EQ(out, bytes);
        }
    }
    EXPECT_GT(valid, 1000); // the valid side was tried too
}
