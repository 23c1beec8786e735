// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_file.h"

#include "ini_text.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/whole_file.h"

#include <cassert>
#include <cstdint>
#include <limits>

namespace settings {
namespace {

#ifdef _WIN32
// Line ends for a file that is new, empty or unreadable; Parse replaces this with whatever line
// ends the file itself uses.
constexpr bool kPlatformCrlf = true;
#else
constexpr bool kPlatformCrlf = false;
#endif

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so names compare without case for ASCII letters while every other byte,
// including the bytes of UTF-8 sequences, must match exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// What a reader of the file sees for a stored value.
std::string Unquote(std::string_view stored)
{
    stored = Trim(stored);
    // Quotes are removed only when both ends carry the same quote character, so a lone " or a
    // value such as "a' is returned as stored.
    if (stored.size() >= 2 && IsQuote(stored.front()) && stored.back() == stored.front())
        stored = stored.substr(1, stored.size() - 2);
    return std::string(stored);
}

// The stored form of a value: as it is, unless reading would trim or unquote it.
std::string QuoteIfNeeded(const std::string &value)
{
    // The stored form lets Unquote give the value back exactly. A value with a leading or trailing
    // blank is wrapped in double quotes, which survive the trim and are then stripped. A value
    // already in matching quotes gets one more pair, so Unquote removes only the added pair.
    const bool padded = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quoted =
        value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    return padded || quoted ? '"' + value + '"' : value;
}

// Each CR and LF becomes one blank, so the length stays the same and the text can never split into
// a second line of the file.
std::string OneLine(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<int> ParseIniInteger(std::string_view text)
{
    // Plain "0x" is too short for this branch and fails on the x in the decimal loop; no sign is
    // accepted before 0x.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0;
        for (const char c : text.substr(2)) {
            const int d = HexDigit(c);
            if (d < 0)
                return std::nullopt;
            v = v * 16 + static_cast<std::uint64_t>(d);
            // Checking after every digit keeps v at most 0xFFFFFFFF before the next
            // multiplication, so it cannot wrap; leading zeros are harmless because they keep v
            // small.
            if (v > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32 bits are taken as two's complement: 0xFFFFFFFF gives -1, and 0x80000000 gives the
        // lowest 32-bit value.
        return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The negative limit is one larger so that the lowest int parses. With a 32-bit int,
    // -2147483648 reaches exactly the limit and negates to the minimum, while +2147483648 exceeds
    // the positive limit and gives none.
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    std::int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

IniFile::IniFile()
    : m_crlf(kPlatformCrlf)
{}

IniFile::IniFile(std::string fileName)
    : m_fileName(std::move(fileName))
    , m_crlf(kPlatformCrlf)
{
    std::uint32_t size = 0;
    if (support::FileExists(m_fileName)) {
        if (const auto bytes = support::ReadWholeFile(m_fileName, size))
            Parse(std::string_view(reinterpret_cast<const char *>(bytes.get()), size));
    }
}

IniFile::~IniFile()
{
    // The result is dropped; a failed write is only seen by an owner that called Flush itself.
    Flush();
}

void IniFile::Parse(std::string_view bytes)
{
    const std::string text = DecodeIniText(bytes);
    m_lines.clear();
    m_modified = false;
    // A file with content starts as LF and switches to CR LF as soon as any line ends in CR, so a
    // mixed file is written back with CR LF throughout.
    m_crlf = text.empty() ? kPlatformCrlf : false;
    std::size_t start = 0;
    // The text is split on LF only. For "a\nb\n" the loop yields a and b and then stops at the
    // end, so there is no empty third line. Serialize puts a line end after every line, so the
    // file reads back the same.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine)
            end = text.size();
        std::string_view raw(text.data() + start, end - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            m_crlf = true;
        }
        Line line;
        line.text = std::string(raw);
        const std::string_view trimmed = Trim(raw);
        const std::size_t eq = raw.find('=');
        // A trimmed line starting with [ is a section even without a closing ]; its name is then
        // the rest of the line.
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            line.kind = LineKind::Section;
            line.name = std::string(Trim(trimmed.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        } else if (eq != std::string_view::npos && !Trim(raw.substr(0, eq)).empty()) {
            line.kind = LineKind::Entry;
            line.name = std::string(Trim(raw.substr(0, eq)));
            line.value = Unquote(raw.substr(eq + 1));
        }
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
}

std::string IniFile::Serialize() const
{
    const char *eol = m_crlf ? "\r\n" : "\n";
    std::string out;
    for (const Line &line : m_lines) {
        out += line.text;
        out += eol;
    }
    return out;
}

bool IniFile::Flush()
{
    if (!m_modified || m_fileName.empty())
        return true;
    const std::string bytes = Serialize();
    if (!support::WriteWholeFile(m_fileName, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                 nullptr, m_writeFault))
        return false;
    // m_modified stays set after a failed write, so a later Flush, including the one in the
    // destructor, tries again.
    m_modified = false;
    return true;
}

std::optional<std::pair<std::size_t, std::size_t>>
IniFile::SectionRange(std::string_view section) const
{
    // Only the first section with a matching name is used; lines under a later duplicate are never
    // read or changed.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != LineKind::Section || !SameName(m_lines[i].name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != LineKind::Section)
            ++end;
        // For [a] at index 0, followed by two lines and then [b], the result is (1, 3); blank and
        // unknown lines count as part of the body.
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const auto range = SectionRange(section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (m_lines[i].kind == LineKind::Entry && SameName(m_lines[i].name, key))
            return m_lines[i].value;
    }
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string &defaultValue) const
{
    return Find(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = Find(section, key);
    if (!value)
        return defaultValue;
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // The default is passed in as 1 or 0, so a missing or non-numeric value gives the default, and
    // any other whole number, such as 0x10 or -1, reads as true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string keyText = OneLine(Trim(key));
    // A key containing = would not read back under the same name, because Parse splits at the
    // first =.
    assert(!keyText.empty() && keyText.find('=') == std::string::npos);
    Line entry;
    entry.kind = LineKind::Entry;
    entry.name = keyText;
    entry.value = OneLine(value);
    entry.text = keyText + '=' + QuoteIfNeeded(entry.value);

    auto range = SectionRange(section);
    if (!range) {
        Line header;
        header.kind = LineKind::Section;
        header.name = OneLine(Trim(section));
        header.text = '[' + header.name + ']';
        m_lines.push_back(std::move(header));
        m_lines.push_back(std::move(entry));
        m_modified = true;
        return;
    }
    std::size_t insertAt = range->first;
    for (std::size_t i = range->first; i < range->second; ++i) {
        Line &line = m_lines[i];
        if (line.kind != LineKind::Entry)
            continue;
        if (SameName(line.name, keyText)) {
            // Storing the value already present leaves m_modified alone, so saving unchanged
            // settings causes no write.
            if (line.value != entry.value) {
                // The key keeps the spelling it has in the file.
                line.value = entry.value;
                line.text = line.name + '=' + QuoteIfNeeded(entry.value);
                m_modified = true;
            }
            return;
        }
        // New keys go after the section's last entry. With [a], x=1, a blank line and then [b],
        // the new key lands between x=1 and the blank line; a section without entries gets it
        // right under its header.
        insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    m_modified = true;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

} // namespace settings
