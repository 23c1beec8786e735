// SPDX-License-Identifier: GPL-3.0-or-later
// The solution sheet as PDF through Qt's PDF writer: the same layout as the
// SVG sheet, one PDF page per page, drawn with a painter one solution at a
// time and streamed into a temporary file that replaces the target at the end.
#pragma once

#include "export/sheet_canvas.h"

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPdfWriter;

namespace ui {

class PainterSheetCanvas final : public exports::SheetCanvas
{
  public:
    // Draws on the writer's pages; `failed` tells whether its device failed.
    PainterSheetCanvas(QPdfWriter &writer, std::function<bool()> failed);
    ~PainterSheetCanvas() override;

    bool BeginSheet(const exports::SheetSetup &setup) override;
    void BeginPage(int page) override;
    void Text(const exports::SheetText &text) override;
    void Drawing(int number, int x, int y, const exports::SolutionShapes &shapes,
                 const exports::SheetText &label) override;
    void EndPage() override {}
    bool EndSheet() override;
    bool Failed() const override;

  private:
    QPdfWriter &m_writer;
    std::function<bool()> m_failed;
    std::unique_ptr<QPainter> m_painter;
    exports::SheetSetup m_setup;
};

// Writes the sheet of the list as PDF; a failure leaves no partial file and
// errorCode, when given, receives the errno (WriteReplacing).
bool WritePdfSheet(const exports::SolutionList &list, const std::string &fileName,
                   int *errorCode = nullptr);

} // namespace ui
