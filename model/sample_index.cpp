// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sample_index.h"

#include "support/whole_file.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>

namespace model {
namespace {

constexpr const char *kComment =
    "# Sample tasks of Plenix3D, written by make_examples; one task per line.";
// Every line, the column names included, must split into exactly this many fields; kColumns gives
// their order in the file.
constexpr std::size_t kColumnCount = 15;
constexpr std::array<const char *, kColumnCount> kColumns = {
    "file",           "box",       "cells",          "figures",   "mode",
    "result",         "solutions", "speed",          "check",     "name_ru",
    "description_ru", "name_en",   "description_en", "published", "source"};

// A word's position in these arrays is the value of the matching enum, so the arrays and the enums
// must keep the same order.
constexpr std::array<const char *, 4> kResultWords = {"exact", "limit", "refused", "exists"};
constexpr std::array<const char *, 3> kSpeedWords = {"instant", "seconds", "minute"};
constexpr std::array<const char *, 3> kCheckWords = {"none", "tests", "long"};

std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // The last field is taken when find returns npos, since substr then runs to the end;
        // "a\t\tb" gives "a", "", "b".
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseNumber(const std::string &text, int lo, int hi, int *value)
{
    int v = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be one decimal number within lo..hi; a plus sign, spaces, trailing text
    // or overflow fail, and *value is written only on success.
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi)
        return false;
    *value = v;
    return true;
}

template <std::size_t N>
bool ParseWord(const std::string &text, const std::array<const char *, N> &words, int *value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i]) {
            *value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// "10x6x1" -> 10, 6, 1; every extent 1..30.
bool ParseBox(const std::string &text, SampleEntry *e)
{
    const std::size_t a = text.find('x');
    // b is searched only after an a was found; a third 'x' stays in the z text, where ParseNumber
    // rejects it.
    const std::size_t b = a == std::string::npos ? a : text.find('x', a + 1);
    if (b == std::string::npos)
        return false;
    return ParseNumber(text.substr(0, a), 1, 30, &e->sizeX) &&
           ParseNumber(text.substr(a + 1, b - a - 1), 1, 30, &e->sizeY) &&
           ParseNumber(text.substr(b + 1), 1, 30, &e->sizeZ);
}

bool SafeFileName(const std::string &name)
{
    // The allowed characters exclude slashes, so the name has no directory part, and a leading dot
    // is refused.
    if (name.empty() || name.size() > 100 || name.front() == '.')
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".f3d") == 0;
}

bool ParseEntry(const std::vector<std::string> &f, SampleEntry *e)
{
    int result = 0, speed = 0, check = 0;
    // The checks stop at the first failure, so numeric fields of e may already be written when
    // false is returned; the texts are copied only after all checks pass.
    if (!SafeFileName(f[0]) || !ParseBox(f[1], e) || !ParseNumber(f[2], 1, 27000, &e->cells) ||
        !ParseNumber(f[3], 1, 254, &e->figures) || !ParseNumber(f[4], 0, 2, &e->rotation) ||
        !ParseWord(f[5], kResultWords, &result) ||
        !ParseNumber(f[6], 0, 100000000, &e->solutions) || !ParseWord(f[7], kSpeedWords, &speed) ||
        !ParseWord(f[8], kCheckWords, &check))
        return false;
    e->file = f[0];
    e->result = static_cast<SampleResult>(result);
    e->speed = static_cast<SampleSpeed>(speed);
    e->check = static_cast<SampleCheck>(check);
    e->nameRu = f[9];
    e->descriptionRu = f[10];
    e->nameEn = f[11];
    e->descriptionEn = f[12];
    e->published = f[13];
    e->source = f[14];
    // A line is accepted only with a Russian name; the other texts may be empty.
    return !e->nameRu.empty();
}

} // namespace

SampleFamily FamilyOf(const SampleEntry &entry)
{
    if (entry.result == SampleResult::Limit)
        return SampleFamily::OverLimit;
    // Limit entries form their own group whatever their shape; the rest are Space with more than
    // one layer, so 10x6x1 is Flat and 3x4x5 is Space.
    return entry.sizeZ > 1 ? SampleFamily::Space : SampleFamily::Flat;
}

std::string FormatSampleIndex(const std::vector<SampleEntry> &entries)
{
    std::string text = std::string(kComment) + "\n";
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        text += std::string(i ? "\t" : "") + kColumns[i];
    text += "\n";
    for (const SampleEntry &e : entries) {
        const std::array<std::string, kColumnCount> fields = {
            e.file,
            std::to_string(e.sizeX) + "x" + std::to_string(e.sizeY) + "x" + std::to_string(e.sizeZ),
            std::to_string(e.cells),
            std::to_string(e.figures),
            std::to_string(e.rotation),
            kResultWords[static_cast<std::size_t>(e.result)],
            std::to_string(e.solutions),
            kSpeedWords[static_cast<std::size_t>(e.speed)],
            kCheckWords[static_cast<std::size_t>(e.check)],
            e.nameRu,
            e.descriptionRu,
            e.nameEn,
            e.descriptionEn,
            e.published,
            e.source};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A tab or line break in a text would shift the columns or split the line when read
            // back; the check runs only in builds with assertions.
            assert(fields[i].find_first_of("\t\r\n") == std::string::npos);
            text += (i ? "\t" : "") + fields[i];
        }
        text += "\n";
    }
    return text;
}

bool ParseSampleIndex(const std::string &text, std::vector<SampleEntry> *entries,
                      std::string *error)
{
    entries->clear();
    bool header = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A trailing CR is dropped so that CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and '#' lines are skipped anywhere, before the header too, which is how the
        // written comment line is passed over.
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = SplitTabs(line);
        bool ok = fields.size() == kColumns.size();
        // The first other line must be exactly the column names; until they are seen any line
        // fails with "no column names", after them a bad line fails with "bad task line".
        if (ok && !header) {
            for (std::size_t i = 0; i < kColumns.size(); ++i)
                ok = ok && fields[i] == kColumns[i];
            header = ok;
        } else if (ok) {
            SampleEntry entry;
            ok = ParseEntry(fields, &entry);
            if (ok)
                entries->push_back(std::move(entry));
        }
        if (!ok) {
            *error = "line " + std::to_string(lineNumber) + ": " +
                     (header ? "bad task line" : "no column names");
            return false;
        }
    }
    // Empty text, or text of only blank and comment lines, has no header and fails.
    if (!header) {
        *error = "no column names";
        return false;
    }
    return true;
}

bool ReadSampleIndex(const std::string &path, std::vector<SampleEntry> *entries, std::string *error)
{
    entries->clear();
    std::uint32_t size = 0;
    const auto bytes = support::ReadWholeFile(path, size);
    if (!bytes) {
        *error = "cannot read " + path;
        return false;
    }
    // The string is built from exactly size bytes, so a zero byte in the file does not cut the
    // text short.
    return ParseSampleIndex(std::string(reinterpret_cast<const char *>(bytes.get()), size), entries,
                            error);
}

} // namespace model
