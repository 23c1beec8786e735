// SPDX-License-Identifier: GPL-3.0-or-later
// A solution sheet is drawn onto a canvas: the SVG writer here and the PDF
// writer of the window implement it. DrawSheet lays the sheet out and hands
// the canvas one page and one drawing at a time, so that no more than one
// solution's shapes exist at once however long the list is.
#pragma once

#include "export/sheet_layout.h"
#include "export/solution_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exports {

enum class TextAnchor
{
    Start,
    Middle,
    End,
};

// A line of text; (x, y) is the anchor point on the baseline.
struct SheetText
{
    int x = 0;
    int y = 0;
    std::string text; // UTF-8
    int size = 10;    // pixels
    bool bold = false;
    TextAnchor anchor = TextAnchor::Start;
};

// What stays the same over the whole sheet.
struct SheetSetup
{
    SheetLayout layout;
    std::vector<std::uint32_t> colors; // per record, 0x00BBGGRR
    std::string title;                 // the task's name, as TitleLine shows it
};

class SheetCanvas
{
  public:
    virtual ~SheetCanvas() = default;
    virtual bool BeginSheet(const SheetSetup &setup) = 0;
    virtual void BeginPage(int page) = 0; // 0-based
    virtual void Text(const SheetText &text) = 0;
    // The drawing of solution `number` (from 1) with its top left corner at
    // (x, y) of the page, and its number below; the label's place is relative
    // to that corner.
    virtual void Drawing(int number, int x, int y, const SolutionShapes &shapes,
                         const SheetText &label) = 0;
    virtual void EndPage() = 0;
    // Finishes the output; false when anything could not be written.
    virtual bool EndSheet() = 0;
    // A write has failed; DrawSheet then stops early.
    virtual bool Failed() const = 0;
};

SheetSetup SetUpSheet(const SolutionList &list);

// Draws every solution of the list; false when the canvas failed or the list
// said to stop (SolutionList::proceed).
bool DrawSheet(const SolutionList &list, SheetCanvas &canvas);

} // namespace exports
