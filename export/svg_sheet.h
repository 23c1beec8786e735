// SPDX-License-Identifier: GPL-3.0-or-later
// The solution sheet as SVG, written without any toolkit: every page a group
// of real vector shapes (one path per figure in its colour, one path of black
// lines, the number as text), each solution a group of its own with the id
// "solution-N". Several pages lie side by side in a grid on one canvas and are
// also declared as pages for editors that know them. The text is produced one
// solution at a time and handed to a sink in pieces.
#pragma once

#include "export/sheet_canvas.h"

#include <functional>
#include <string>
#include <string_view>

namespace exports {

// Receives the SVG text in pieces; returns false when it could not take them.
using TextSink = std::function<bool(std::string_view)>;

class SvgSheetCanvas final : public SheetCanvas
{
  public:
    explicit SvgSheetCanvas(TextSink sink);

    bool BeginSheet(const SheetSetup &setup) override;
    void BeginPage(int page) override;
    void Text(const SheetText &text) override;
    void Drawing(int number, int x, int y, const SolutionShapes &shapes,
                 const SheetText &label) override;
    void EndPage() override;
    bool EndSheet() override;
    bool Failed() const override { return m_failed; }

    // Where page `page` lies on the canvas.
    int PageLeft(int page) const;
    int PageTop(int page) const;

  private:
    void PutText(const SheetText &text);
    void Pass(); // hands the collected text to the sink once enough is there

    TextSink m_sink;
    std::string m_out;
    bool m_failed = false;
    SheetSetup m_setup;
    int m_pageColumns = 1;
};

// Writes the sheet of the list into the sink; false when the sink refused.
bool WriteSvgSheet(const SolutionList &list, const TextSink &sink);
// Writes the sheet to a file through a temporary file; on failure nothing is
// left behind and errorCode, when given, receives the errno (WriteReplacing).
bool WriteSvgSheet(const SolutionList &list, const std::string &fileName, int *errorCode = nullptr);

// Any bytes as the content of an element or attribute: valid UTF-8 of the
// characters XML allows (support::ToXmlCharacters), with the five characters
// that XML reserves written as references.
std::string XmlEscaped(std::string_view text);
// "#rrggbb" of a colour stored as 0x00BBGGRR.
std::string SvgColor(std::uint32_t color);

} // namespace exports
