// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the sample tasks: what is written reads back equal, and
// damaged lines are refused with the line named instead of half-read.
#include "model/sample_index.h"

#include <gtest/gtest.h>

namespace {

// Builds one entry with every column filled, including non-ASCII names and a nonempty published
// field. The damaged-line test below edits this entry's exact texts, such as "\t240", "\t3x3x3\t"
// and "Кубик Сома", so changing a value here can break those cases.
model::SampleEntry Entry()
{
    model::SampleEntry e;
    e.file = "soma_3x3x3.f3d";
    e.sizeX = e.sizeY = e.sizeZ = 3;
    e.cells = 27;
    e.figures = 7;
    e.rotation = 2;
    e.result = model::SampleResult::Exact;
    e.solutions = 480;
    e.speed = model::SampleSpeed::Instant;
    e.check = model::SampleCheck::LongTests;
    e.nameRu = "Кубик Сома";
    e.descriptionRu = "Семь фигурок; в кубе 3×3×3";
    e.nameEn = "Soma cube";
    e.descriptionEn = "Seven pieces";
    e.published = "240";
    e.source = "published; converted";
    return e;
}

// Compares every field of the two entries one by one. A field added to SampleEntry must also be
// added here, or the round-trip test cannot notice it being lost.
bool Same(const model::SampleEntry &a, const model::SampleEntry &b)
{
    return a.file == b.file && a.sizeX == b.sizeX && a.sizeY == b.sizeY && a.sizeZ == b.sizeZ &&
           a.cells == b.cells && a.figures == b.figures && a.rotation == b.rotation &&
           a.result == b.result && a.solutions == b.solutions && a.speed == b.speed &&
           a.check == b.check && a.nameRu == b.nameRu && a.descriptionRu == b.descriptionRu &&
           a.nameEn == b.nameEn && a.descriptionEn == b.descriptionEn &&
           a.published == b.published && a.source == b.source;
}

TEST(SampleIndex, WrittenEntriesReadBackEqual)
{
    // Both entries are formatted into one text and parsed back, so the round trip covers several
    // lines and the header together, not only a single entry.
    std::vector<model::SampleEntry> written = {Entry(), Entry()};
    // The second entry differs in box, result, speed, check and count, and has an empty published
    // text. This shows that other enum values and an empty column survive formatting and parsing.
    written[1].file = "hexominoes_15x14.f3d";
    written[1].sizeX = 15;
    written[1].sizeY = 14;
    written[1].sizeZ = 1;
    written[1].result = model::SampleResult::Refused;
    written[1].solutions = 0;
    written[1].speed = model::SampleSpeed::Minute;
    written[1].check = model::SampleCheck::None;
    written[1].published.clear();
    std::vector<model::SampleEntry> read;
    std::string error;
    ASSERT_TRUE(model::ParseSampleIndex(model::FormatSampleIndex(written), &read, &error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(Same(read[0], written[0]));
    EXPECT_TRUE(Same(read[1], written[1]));
    // The test expects the 3x3x3 box to count as Space and the 15x14 box with height 1 to count as
    // Flat.
    EXPECT_EQ(model::FamilyOf(read[0]), model::SampleFamily::Space);
    EXPECT_EQ(model::FamilyOf(read[1]), model::SampleFamily::Flat);
}

TEST(SampleIndex, DamagedLinesAreRefusedWithTheirNumber)
{
    const std::string good = model::FormatSampleIndex({Entry()});
    const std::size_t header = good.find('\n') + 1;             // after the comment
    const std::size_t firstEntry = good.find('\n', header) + 1; // after the column names
    const std::string head = good.substr(0, firstEntry);
    // The entry line with its newline. Without the two header lines it forms the "no column names"
    // case.
    const std::string line = good.substr(firstEntry);
    // Replaces the first occurrence of from in the entry line and puts the header back in front.
    // Each from text must occur in that line.
    const auto replaced = [&](const std::string &from, const std::string &to) {
        std::string l = line;
        l.replace(l.find(from), from.size(), to);
        return head + l;
    };
    const struct
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"no column names", line},
        {"a column missing", replaced("\t240", "")},
        {"unknown result", replaced("\texact\t", "\tmany\t")},
        {"box out of range", replaced("\t3x3x3\t", "\t3x3x31\t")},
        {"box without height", replaced("\t3x3x3\t", "\t3x3\t")},
        {"figures not a number", replaced("\t7\t", "\tseven\t")},
        {"mode 3", replaced("\t2\texact", "\t3\texact")},
        {"file in another folder", replaced("soma_3x3x3.f3d", "../soma.f3d")},
        {"file of another kind", replaced("soma_3x3x3.f3d", "soma.ini")},
        {"empty name", replaced("Кубик Сома", "")},
    };
    // Every case must be refused with an error message that says where the text went wrong.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<model::SampleEntry> read;
        std::string error;
        EXPECT_FALSE(model::ParseSampleIndex(c.text, &read, &error));
        EXPECT_NE(error.find(c.text == line ? "column names" : "line 3"), std::string::npos)
            << error;
    }
    // Windows line ends and blank lines are fine.
    std::string crlf;
    // Turning every "\n" into "\r\n", after appending one more newline, also leaves a blank last
    // line that the parser must skip.
    for (const char ch : good + "\n")
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::vector<model::SampleEntry> read;
    std::string error;
    EXPECT_TRUE(model::ParseSampleIndex(crlf, &read, &error)) << error;
    EXPECT_EQ(read.size(), 1u);
}

} // namespace
