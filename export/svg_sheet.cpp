// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/svg_sheet.h"

#include "support/replacing_file.h"
#include "support/utf8_text.h"

#include <cmath>
#include <cstdio>

namespace exports {
namespace {

// Text is collected until it holds at least 64 KiB, then handed to the sink in one piece.
constexpr std::size_t kPassBytes = std::size_t(1) << 16;
constexpr int kPageGap = 24; // between pages on the canvas

void Append(std::string &out, int v)
{
    out += std::to_string(v);
}

// A path step: the command letter and its number ("h12").
void Step(std::string &out, char command, int v)
{
    out += command;
    Append(out, v);
}

void MoveTo(std::string &out, int x, int y)
{
    Step(out, 'M', x);
    Step(out, ' ', y);
}

const char *AnchorName(TextAnchor anchor)
{
    // Start breaks to the shared return, as does any value outside the enumeration.
    switch (anchor) {
    case TextAnchor::Middle:
        return "middle";
    case TextAnchor::End:
        return "end";
    case TextAnchor::Start:
        break;
    }
    return "start";
}

std::string Number(double v)
{
    char buf[32];
    // %g writes up to six significant digits without trailing zeros: 1.5 gives "1.5" and 2.0 gives
    // "2".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string XmlEscaped(std::string_view text)
{
    // Characters are cleaned first and escaped afterwards. Bytes of multi-byte UTF-8 characters
    // never equal the five ASCII characters below, so they pass through unchanged.
    const std::string characters = support::ToXmlCharacters(text);
    std::string out;
    out.reserve(characters.size());
    for (const char c : characters) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string SvgColor(std::uint32_t color)
{
    char buf[8];
    // The low byte is red: 0x00336699 gives "#996633". The buffer holds '#', six digits and the
    // terminating null.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return buf;
}

SvgSheetCanvas::SvgSheetCanvas(TextSink sink)
    : m_sink(std::move(sink))
{}

int SvgSheetCanvas::PageLeft(int page) const
{
    // Pages fill the grid row by row. With 10 pages there are 4 columns, so page 5 lies in column
    // 1 of row 1.
    return (page % m_pageColumns) * (m_setup.layout.pageWidth + kPageGap);
}

int SvgSheetCanvas::PageTop(int page) const
{
    return (page / m_pageColumns) * (m_setup.layout.pageHeight + kPageGap);
}

bool SvgSheetCanvas::BeginSheet(const SheetSetup &setup)
{
    m_setup = setup;
    const SheetLayout &L = setup.layout;
    // Pages in a grid about as wide as high, so that neither side of a long
    // sheet grows beyond what renderers take.
    m_pageColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(L.pages))));
    const int pageRows = (L.pages + m_pageColumns - 1) / m_pageColumns;
    // Gaps lie only between pages, so one trailing gap is taken off each side.
    const int width = m_pageColumns * (L.pageWidth + kPageGap) - kPageGap;
    const int height = pageRows * (L.pageHeight + kPageGap) - kPageGap;

    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    // The extra namespaces are declared only when the page declarations below are written.
    if (L.pages > 1)
        m_out += " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
                 " xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\"";
    m_out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
             "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
             "\">\n<title>" + XmlEscaped(setup.title) + "</title>\n";
    if (L.pages > 1) {
        m_out += "<sodipodi:namedview id=\"pages\">\n";
        for (int p = 0; p < L.pages; ++p)
            m_out += "<inkscape:page id=\"sheet-page-" + std::to_string(p + 1) + "\" x=\"" +
                     std::to_string(PageLeft(p)) + "\" y=\"" + std::to_string(PageTop(p)) +
                     "\" width=\"" + std::to_string(L.pageWidth) + "\" height=\"" +
                     std::to_string(L.pageHeight) + "\"/>\n";
        // A grey rect fills the whole canvas behind the pages. Each page then paints its own white
        // rect in BeginPage.
        m_out += "</sodipodi:namedview>\n"
                 "<rect width=\"" +
                 std::to_string(width) + "\" height=\"" + std::to_string(height) +
                 "\" fill=\"#c8c8c8\"/>\n";
    }
    // The header is usually under the threshold and stays collected. BeginSheet fails only when
    // this pass was refused.
    Pass();
    return !m_failed;
}

void SvgSheetCanvas::BeginPage(int page)
{
    const SheetLayout &L = m_setup.layout;
    // Each page is a group moved to its place on the canvas. The font family set here is inherited
    // by every text in it.
    m_out += "<g id=\"page-" + std::to_string(page + 1) + "\" transform=\"translate(" +
             std::to_string(PageLeft(page)) + " " + std::to_string(PageTop(page)) +
             ")\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n<rect width=\"" +
             std::to_string(L.pageWidth) + "\" height=\"" + std::to_string(L.pageHeight) +
             "\" fill=\"#ffffff\"/>\n";
}

void SvgSheetCanvas::PutText(const SheetText &text)
{
    m_out += "<text x=\"";
    Append(m_out, text.x);
    m_out += "\" y=\"";
    Append(m_out, text.y);
    m_out += "\" font-size=\"";
    Append(m_out, text.size);
    m_out += '"';
    if (text.bold)
        m_out += " font-weight=\"bold\"";
    // Start is the SVG default, so only the other anchors are written.
    if (text.anchor != TextAnchor::Start)
        m_out += std::string(" text-anchor=\"") + AnchorName(text.anchor) + '"';
    m_out += '>' + XmlEscaped(text.text) + "</text>\n";
}

void SvgSheetCanvas::Text(const SheetText &text)
{
    PutText(text);
}

void SvgSheetCanvas::Drawing(int number, int x, int y, const SolutionShapes &shapes,
                             const SheetText &label)
{
    m_out += "<g id=\"solution-";
    Append(m_out, number);
    m_out += "\" class=\"solution\" transform=\"translate(";
    Append(m_out, x);
    Step(m_out, ' ', y);
    m_out += ")\">\n";
    for (std::size_t record = 0; record < shapes.runs.size(); ++record) {
        const std::vector<Rect> &runs = shapes.runs[record];
        if (runs.empty())
            continue;
        // The colour is looked up by record index, so setup.colors must hold an entry for every
        // run list.
        m_out += "<path fill=\"" + SvgColor(m_setup.colors[record]) + "\" d=\"";
        for (const Rect &r : runs) {
            // Each run is a closed rectangle subpath, "Mx y h w v h h-w z", all in the record's
            // one path.
            MoveTo(m_out, r.x, r.y);
            Step(m_out, 'h', r.w);
            Step(m_out, 'v', r.h);
            Step(m_out, 'h', -r.w);
            m_out += 'z';
        }
        m_out += "\"/>\n";
    }
    // Square caps extend every line by half its width at both ends, so lines meeting at a corner
    // close it.
    m_out += "<path fill=\"none\" stroke=\"#000000\" stroke-linecap=\"square\" stroke-width=\"" +
             Number(m_setup.layout.lineWidth) + "\" d=\"";
    for (const Segment &s : shapes.horizontal) {
        MoveTo(m_out, s.x, s.y);
        Step(m_out, 'h', s.length);
    }
    for (const Segment &s : shapes.vertical) {
        MoveTo(m_out, s.x, s.y);
        Step(m_out, 'v', s.length);
    }
    m_out += "\"/>\n";
    // The label is inside the translated group, so its coordinates are relative to the drawing's
    // corner.
    PutText(label);
    m_out += "</g>\n";
    // Passing after each drawing hands the text on in pieces of roughly 64 KiB as the sheet grows.
    Pass();
}

void SvgSheetCanvas::EndPage()
{
    m_out += "</g>\n";
}

bool SvgSheetCanvas::EndSheet()
{
    m_out += "</svg>\n";
    // The rest of the text is handed on only if no earlier piece was refused.
    if (!m_failed && !m_out.empty())
        m_failed = !m_sink(m_out);
    m_out.clear();
    return !m_failed;
}

void SvgSheetCanvas::Pass()
{
    if (m_out.size() < kPassBytes || m_failed)
        return;
    m_failed = !m_sink(m_out);
    m_out.clear();
}

bool WriteSvgSheet(const SolutionList &list, const TextSink &sink)
{
    SvgSheetCanvas canvas(sink);
    return DrawSheet(list, canvas);
}

bool WriteSvgSheet(const SolutionList &list, const std::string &fileName, int *errorCode)
{
    return support::WriteReplacing(
        fileName,
        [&list](support::TReplacingFile &file) {
            // The sink writes each piece to the temporary file, and the sheet's result decides
            // whether WriteReplacing keeps it.
            return WriteSvgSheet(list, [&file](std::string_view text) { return file.Write(text); });
        },
        errorCode);
}

} // namespace exports
