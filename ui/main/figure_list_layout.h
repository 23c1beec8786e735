// SPDX-License-Identifier: GPL-3.0-or-later
// Placement of the thumbnails in the figure list and hit testing on it. Free of
// the toolkit: it works on the measured thumbnails of the records.
#pragma once

namespace model {
class TTask;
}

namespace ui {

inline constexpr int kListMargin = 10;

// Places the field at the top left and the figures in rows beside and then
// below it, within task.listAreaW; sets listX, listY of every record and the
// task's listUsedW, listUsedH, figureCells and offOrigin.
void LayoutThumbnails(model::TTask &task);

// Index of the first record whose thumbnail holds the point, -1 when none.
int FigureAt(const model::TTask &task, int x, int y);

} // namespace ui
