// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/examples/shape_task.h"

#include "model/cell_code.h"
#include "model/colors.h"

namespace examples {
namespace {

// Each cell becomes a CellCode in the shape's own order, and the whole list is handed to the
// record in one call.
void SetRecord(model::TFigure &r, const Shape &shape)
{
    std::vector<model::CellCode> codes;
    for (const Cell &c : shape)
        codes.push_back(model::MakeCellCode(c.x, c.y, c.z));
    r.SetCells(codes.data(), static_cast<int>(codes.size()));
}

} // namespace

std::unique_ptr<model::TTask> TaskOfShapes(const Shape &field, const std::vector<Shape> &figures,
                                           int rotation)
{
    auto task = std::make_unique<model::TTask>();
    task->Reset();
    // There is one record more than there are figures, because record 0 holds the field and figure
    // i sits in record i.
    task->count = static_cast<int>(figures.size()) + 1;
    SetRecord(task->records[0], field);
    for (int i = 1; i < task->count; ++i) {
        model::TFigure &r = task->records[static_cast<std::size_t>(i)];
        r.Init(i, false);
        r.color = model::StandardColor(i);
        // Figures are indexed from 0, records from 1, hence i - 1.
        SetRecord(r, figures[static_cast<std::size_t>(i - 1)]);
    }
    task->rotation = rotation;
    // Both calls run after every record and the rotation are set, so that they see the finished
    // task.
    task->UpdateSelection();
    task->RecountSummary();
    return task;
}

} // namespace examples
