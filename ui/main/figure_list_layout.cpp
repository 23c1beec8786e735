// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/figure_list_layout.h"

#include "model/task.h"

#include <algorithm>

namespace ui {
namespace {

// True when any of the record's minimum coordinates is nonzero; the layout combines this over the
// field and all figures into task.offOrigin.
bool OffOrigin(const model::TFigure &r)
{
    return r.minX != 0 || r.minY != 0 || r.minZ != 0;
}

} // namespace

// Record 0, the field, sits at the top left. Figures from index 1 flow in rows that start right of
// the field while they begin above its bottom, and at the left margin below it. Example: margin
// 10, field 100×80, listAreaW 300 gives leftX 110, fieldBottom 90 and limit 290; 120-wide figures
// go at x 110, then 230 would end at 350 and wraps.
void LayoutThumbnails(model::TTask &task)
{
    model::TFigure &field = task.field();
    field.listX = kListMargin;
    field.listY = kListMargin;
    const int leftX = kListMargin + field.listW;
    const int fieldBottom = kListMargin + field.listH;
    const int limit = task.listAreaW - kListMargin;

    int x = leftX;
    int y = kListMargin;
    int rowH = 0;
    task.listUsedW = leftX;
    task.figureCells = 0;
    task.offOrigin = OffOrigin(field);

    for (int i = 1; i < task.count; ++i) {
        model::TFigure &r = task.records[static_cast<std::size_t>(i)];
        task.figureCells += r.cellCount;
        task.offOrigin = task.offOrigin || OffOrigin(r);
        if (x + r.listW > limit) {
            // A figure too wide to fit beside the field at all skips below the field, or below the
            // current row if that is lower, and starts at the left margin.
            if (y < fieldBottom && leftX + r.listW > limit) {
                y = std::max(fieldBottom, y + rowH);
                x = kListMargin;
            } else {
                y += rowH;
                x = y < fieldBottom ? leftX : kListMargin;
            }
            rowH = 0;
        }
        rowH = std::max(rowH, r.listH);
        r.listX = x;
        r.listY = y;
        x += r.listW;
        task.listUsedW = std::max(task.listUsedW, x);
    }
    task.listUsedW += kListMargin;
    // The used height always covers the field, even with no figures.
    task.listUsedH = std::max(fieldBottom, y + rowH) + kListMargin;
}

int FigureAt(const model::TTask &task, int x, int y)
{
    for (int i = 0; i < task.count; ++i) {
        const model::TFigure &r = task.records[static_cast<std::size_t>(i)];
        // Half-open rectangles, scanned from index 0, so the lower index wins where thumbnails
        // touch.
        if (r.listX <= x && x < r.listX + r.listW && r.listY <= y && y < r.listY + r.listH)
            return i;
    }
    return -1;
}

} // namespace ui
