// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG sheet as text: one group per solution in order, numbered like the
// browser, the title and the completeness of the list, escaping, and the
// output handed on in bounded pieces that stop at the first refused one.
#include "export/sheet_texts.h"
#include "export/svg_sheet.h"
#include "solution_pictures.h"
#include "support/utf8_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using testing_support::SolutionPictures;

namespace {

// Counts matches that do not overlap: after each hit the search resumes just past it, so "aa" is
// found once in "aaa".
int Occurrences(const std::string &text, const std::string &what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// A list of `count` solutions of a 4 x 2 field, all the same.
SolutionPictures ManySolutions(int count)
{
    return SolutionPictures({"1122", "3344"}, count);
}

} // namespace

TEST(SvgSheet, OneNumberedGroupPerSolutionInOrder)
{
    // Five hundred groups make a sheet of many groups, so the order check below spans far-apart
    // numbers, from the first to the last.
    const SolutionPictures pictures = ManySolutions(500);
    std::string svg;
    // This form of the writer hands the sheet to a callback piece by piece; accepting every piece
    // gathers the whole sheet into one string.
    ASSERT_TRUE(exports::WriteSvgSheet(pictures.List(), [&svg](std::string_view piece) {
        svg += piece;
        return true;
    }));
    // rfind from position 0 can only match at the very start, so this checks that the XML
    // declaration and the root element open the text.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    // Seven is the length of "</svg>\n", so the sheet must end with the closing root tag and one
    // newline.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(Occurrences(svg, "class=\"solution\""), 500);
    // `previous` starts at 0 and must be strictly exceeded, so even group 1 has to lie after the
    // prologue; each later number found further on proves the groups follow in order.
    std::size_t previous = 0;
    for (const int n : {1, 2, 250, 499, 500}) {
        const std::string id = "<g id=\"solution-" + std::to_string(n) + "\"";
        const std::size_t at = svg.find(id);
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_EQ(Occurrences(svg, id), 1);
        EXPECT_GT(at, previous);
        previous = at;
        // The label is searched from the group's own start, so "n из 500" must follow that group's
        // id.
        EXPECT_NE(svg.find(">" + std::to_string(n) + " из 500</text>", at), std::string::npos);
    }
    // Each group fills the four figures in their own colours.
    const std::string first =
        svg.substr(svg.find("<g id=\"solution-1\""),
                   svg.find("<g id=\"solution-2\"") - svg.find("<g id=\"solution-1\""));
    // Each of the four standard colours appears as a fill exactly once in group 1, although each
    // figure covers two cells: one fill per figure, not one per cell.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Occurrences(first, "fill=\"" + exports::SvgColor(model::StandardColor(k)) + "\""),
                  1);
    // No image element, so the figures are drawn as vector shapes and not as an embedded raster.
    EXPECT_EQ(Occurrences(first, "<image"), 0);
}

TEST(SvgSheet, TitleNamesTheTaskItsFieldAndCompleteness)
{
    SolutionPictures pictures({{"1122", "3344"}});
    struct Case
    {
        solver::SolveEnd end;
        const char *says;
    };
    // One case per way a solve can end, each with a phrase the sheet's info text must contain.
    const Case cases[] = {
        {solver::SolveEnd::Finished, "Решений: 1 — найдены все."},
        {solver::SolveEnd::LimitReached, "достигнут предел числа решений, список неполный"},
        {solver::SolveEnd::Stopped, "решение остановлено, список неполный"},
        {solver::SolveEnd::OutOfMemory, "не хватило памяти, список неполный"},
    };
    for (const Case &c : cases) {
        std::string svg;
        // The name holds <, & and quotes, so the title check below shows each of them escaped.
        exports::WriteSvgSheet(pictures.List(c.end, "a<b & \"c\""), [&svg](std::string_view p) {
            svg += p;
            return true;
        });
        EXPECT_NE(svg.find("<title>a&lt;b &amp; &quot;c&quot;</title>"), std::string::npos);
        // A 4 × 2 field gives 8 cells, and the two rows name four figures.
        EXPECT_NE(svg.find("Поле 4 × 2, клеток: 8, фигурок: 4."), std::string::npos);
        EXPECT_NE(svg.find(c.says), std::string::npos) << c.says;
    }
    // A task rebuilt with only its first record set from the row "##" gives a list with no
    // solutions; the info line then says there are none, and a stopped solve adds its reason after
    // a colon.
    SolutionPictures none({});
    none.task.FreeAll();
    none.task.Reset();
    testing_support::SetRecordCells(none.task.records[0], testing_support::CellsFromRows({"##"}));
    EXPECT_NE(exports::InfoLine(none.List()).find("Решений нет."), std::string::npos);
    EXPECT_NE(exports::InfoLine(none.List(solver::SolveEnd::Stopped)).find("Решений нет: решение"),
              std::string::npos);
}

TEST(SvgSheet, AnyBytesOfTheNameGiveValidText)
{
    // A file name is any bytes but '/' and NUL; what is not valid UTF-8 of
    // characters XML allows shows as U+FFFD, one per maximal part.
    const std::string r = "\xEF\xBF\xBD";
    struct Case
    {
        const char *name;
        std::string fileName;
        std::string shown; // escaped, as in the title element
    };
    const Case cases[] = {
        {"russian", "Пентамино 10×6", "Пентамино 10×6"},
        {"latin-1", "caf\xE9", "caf" + r},
        {"UTF-16 byte order mark", "\xFF\xFE", r + r},
        {"overlong", "a\xC0\xAF", "a" + r + r},
        {"surrogate", "\xED\xA0\x80.v2", r + r + r + ".v2"},
        {"escape sequence", "\x1B[31mred", r + "[31mred"},
        {"U+FFFE", "x\xEF\xBF\xBE", "x" + r},
        {"reserved characters next to invalid bytes", "<\xE9&'", "&lt;" + r + "&amp;&apos;"},
    };
    const SolutionPictures pictures = ManySolutions(500); // several pages
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg;
        exports::WriteSvgSheet(pictures.List(solver::SolveEnd::Finished, c.fileName),
                               [&svg](std::string_view p) {
                                   svg += p;
                                   return true;
                               });
        // ToXmlCharacters returning its input unchanged means the whole sheet, on every page,
        // holds only characters that XML allows.
        EXPECT_EQ(support::ToXmlCharacters(svg), svg);
        EXPECT_EQ(Occurrences(svg, "<title>" + c.shown + "</title>"), 1);
        EXPECT_EQ(Occurrences(svg, "font-weight=\"bold\">" + c.shown + "</text>"), 1);
        // Besides the title and the bold heading, the name opens the per-page line that is
        // followed by ": решения ".
        EXPECT_GT(Occurrences(svg, ">" + c.shown + ": решения "), 0);
    }
}

TEST(SvgSheet, PiecesAreBoundedAndARefusedPieceStopsTheSheet)
{
    // Ten thousand solutions make a sheet far larger than the 80000-byte bound used below.
    const SolutionPictures pictures = ManySolutions(10000);
    std::size_t pieces = 0, largest = 0, total = 0;
    ASSERT_TRUE(exports::WriteSvgSheet(pictures.List(), [&](std::string_view piece) {
        ++pieces;
        largest = std::max(largest, piece.size());
        total += piece.size();
        return true;
    }));
    EXPECT_GT(pieces, 10u);
    EXPECT_LT(largest, std::size_t(80000)); // the writer never holds the whole sheet
    // A total over ten times the largest piece shows that no single piece carries most of the
    // sheet.
    EXPECT_GT(total, 10 * largest);

    std::size_t offered = 0;
    // The consumer refuses the third piece; the writer then reports failure and offers nothing
    // more, so exactly three pieces are offered.
    EXPECT_FALSE(exports::WriteSvgSheet(pictures.List(), [&](std::string_view) {
        ++offered;
        return offered < 3;
    }));
    EXPECT_EQ(offered, 3u);
}

TEST(SvgSheet, TextsAreEscapedAndColoursWritten)
{
    EXPECT_EQ(exports::XmlEscaped("<a & 'b'> \"c\""),
              "&lt;a &amp; &apos;b&apos;&gt; &quot;c&quot;");
    // The explicit length of 5 keeps the string exact; the control byte 0x01 becomes U+FFFD while
    // the tab passes unchanged.
    EXPECT_EQ(exports::XmlEscaped(std::string("x\x01y\tz", 5)), "x\xEF\xBF\xBDy\tz");
    EXPECT_EQ(exports::XmlEscaped("Решений: 12"), "Решений: 12");
    // The colour value keeps red in its low byte, as the expected strings show: 0x0000FF gives
    // #ff0000 and 0x00AA55 gives #55aa00, in lower-case hex.
    EXPECT_EQ(exports::SvgColor(0x0000FF), "#ff0000");
    EXPECT_EQ(exports::SvgColor(0xE6E6E6), "#e6e6e6");
    EXPECT_EQ(exports::SvgColor(0x00AA55), "#55aa00");
    EXPECT_EQ(exports::LabelText(12, 2339), "12 из 2339");
    EXPECT_EQ(exports::PageText(2, 14), "Страница 2 из 14");
}
