// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_canvas.h"
#include "export/sheet_texts.h"
#include "model/task.h"

#include <algorithm>

namespace exports {
namespace {

// The header lines and the page number of a page.
void DrawPageTexts(const SolutionList &list, const SheetSetup &setup, int page, SheetCanvas &canvas)
{
    // Text y values here are passed as the line's baseline position, so the first line sits one
    // title size below the top margin.
    const SheetLayout &L = setup.layout;
    const int top = L.margin + L.titleSize;
    // The first page carries the title and the info line. Later pages carry one smaller line
    // naming the range of solutions they hold.
    if (page == 0) {
        canvas.Text({L.margin, top, TitleLine(list), L.titleSize, true, TextAnchor::Start});
        canvas.Text(
            {L.margin, top + L.infoSize + 8, InfoLine(list), L.infoSize, false, TextAnchor::Start});
    } else {
        // This assumes every page holds PerPage() drawings, as the loop in DrawSheet fills them.
        // With 20 per page and 2339 solutions, page index 116 gives first 2321 and last min(2339,
        // 2340) = 2339.
        const int first = page * L.PerPage() + 1;
        const int last = std::min(list.count, first + L.PerPage() - 1);
        canvas.Text({L.margin, top,
                     TitleLine(list) + ": решения " + std::to_string(first) + "–" +
                         std::to_string(last) + " из " + std::to_string(list.count),
                     L.infoSize, false, TextAnchor::Start});
    }
    // The page number is anchored at its end, so it ends at the right margin on the bottom margin
    // line. Its number counts from 1.
    canvas.Text({L.pageWidth - L.margin, L.pageHeight - L.margin, PageText(page + 1, L.pages),
                 L.labelSize, false, TextAnchor::End});
}

} // namespace

SheetSetup SetUpSheet(const SolutionList &list)
{
    SheetSetup setup;
    setup.layout = LayOutSheet(MeasureField(*list.task), list.count);
    // The colours are indexed by record, matching the runs the drawer makes, so Drawing can look
    // one up by run index.
    for (int i = 0; i < list.task->count; ++i)
        setup.colors.push_back(list.task->records[static_cast<std::size_t>(i)].color);
    setup.title = TitleLine(list);
    return setup;
}

bool DrawSheet(const SolutionList &list, SheetCanvas &canvas)
{
    const SheetSetup setup = SetUpSheet(list);
    const SheetLayout &L = setup.layout;
    // A canvas that cannot start leaves the sheet unwritten, before any page or proceed call.
    if (!canvas.BeginSheet(setup))
        return false;
    // One drawer serves every solution. Draw returns its reused shapes, so each result must be
    // consumed by Drawing before the next Draw.
    SolutionDrawer drawer(*list.task, L.drawing);
    int i = 0;
    for (int page = 0; page < L.pages; ++page) {
        canvas.BeginPage(page);
        DrawPageTexts(list, setup, page, canvas);
        // i runs on across pages and stops at the count, so the last page may be only partly
        // filled.
        for (int k = 0; k < L.PerPage() && i < list.count; ++k, ++i) {
            if (!list.Proceed(i))
                return false;
            const SheetText label{L.LabelX(),  L.LabelY(), LabelText(i + 1, list.count),
                                  L.labelSize, false,      TextAnchor::Middle};
            canvas.Drawing(i + 1, L.DrawingX(i), L.DrawingY(i), drawer.Draw(list.solution(i)),
                           label);
            // A sink failure inside Drawing stops the sheet at once instead of drawing the
            // remaining solutions.
            if (canvas.Failed())
                return false;
        }
        canvas.EndPage();
    }
    // The final proceed call with the count comes before EndSheet, so a late stop still fails the
    // sheet.
    return list.Proceed(list.count) && canvas.EndSheet();
}

} // namespace exports
