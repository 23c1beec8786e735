// SPDX-License-Identifier: GPL-3.0-or-later
// The program's initialisation file: sections of key=value lines, read whole when
// opened and written whole (temporary file, then rename) when flushed. The format
// is the plain Windows one, so a file written by the Windows build reads here and
// ours reads there: values are not quoted or escaped, names compare without regard
// to ASCII case, lines this program does not know are kept as they stand.
#pragma once

#include "support/replacing_write.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {

// A whole number as stored in the file: decimal with an optional sign, or, with
// three or more characters starting with 0x or 0X, up to 32 bits of hexadecimal
// (0xFFFFFFFF reads as -1). Anything else, including out-of-range numbers, is none.
std::optional<int> ParseIniInteger(std::string_view text);

class IniFile
{
  public:
    // An empty file object that flushes nowhere; for parsing text in memory.
    IniFile();
    // Reads the file if it exists; a missing or unreadable file gives no values.
    explicit IniFile(std::string fileName);
    // Writes pending changes, ignoring a failure (call Flush to learn about it).
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const std::string &FileName() const { return m_fileName; }

    // Replaces the content with the given file bytes (any of the encodings that
    // DecodeIniText accepts) and forgets pending changes.
    void Parse(std::string_view bytes);
    // The file as it would be written now: UTF-8 without byte order mark, with the
    // line ends the file had (CR LF on Windows for a new file).
    std::string Serialize() const;

    // Writes the file when something changed; true when nothing needed writing or
    // the write succeeded. No message box: the caller decides what to tell.
    bool Flush();
    bool Modified() const { return m_modified; }
    // Makes chosen steps of the writes fail, for tests; empty: none.
    void SetWriteFault(support::WriteFault fault) { m_writeFault = std::move(fault); }

    // --- values ---------------------------------------------------------------
    // The value of the first matching key in the first matching section, trimmed,
    // with one pair of enclosing quotes removed; none when the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string &defaultValue) const;
    // Missing keys and values that are not whole numbers give the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Stored as 1 and 0; any non-zero whole number reads as true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Sets the key, adding the section and the key when missing. Line breaks in the
    // value become blanks, so a value can never add lines of its own.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

  private:
    enum class LineKind
    {
        Other,
        Section,
        Entry,
    };
    struct Line
    {
        LineKind kind = LineKind::Other;
        std::string name;  // section or key name, trimmed
        std::string value; // entry value as read back (trimmed, unquoted)
        std::string text;  // the line as it stands in the file
    };

    // Index of the first line of the section's body and one past its end; none
    // when the section does not exist.
    std::optional<std::pair<std::size_t, std::size_t>> SectionRange(std::string_view section) const;

    std::string m_fileName;
    std::vector<Line> m_lines;
    bool m_crlf = false; // line ends of the file as read (or of the platform)
    bool m_modified = false;
    support::WriteFault m_writeFault;
};

} // namespace settings
