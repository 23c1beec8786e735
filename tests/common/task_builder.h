// SPDX-License-Identifier: GPL-3.0-or-later
// Builds records and tasks from pictures: one string per row, '#' for a cell,
// layers separated by an empty string (z grows with each layer).
#pragma once

#include "model/cell_code.h"
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/figure.h"
#include "model/task.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<model::CellCode> CellsFromRows(std::initializer_list<const char *> rows,
                                                  int dx = 0, int dy = 0, int dz = 0)
{
    std::vector<model::CellCode> cells;
    int y = 0, z = 0;
    for (const char *row : rows) {
        const std::string r = row;
        if (r.empty()) {
            ++z;
            y = 0;
            continue;
        }
        for (int x = 0; x < static_cast<int>(r.size()); ++x) {
            if (r[x] != '.' && r[x] != ' ')
                cells.push_back(model::MakeCellCode(x + dx, y + dy, z + dz));
        }
        ++y;
    }
    return cells;
}

inline void SetRecordCells(model::TFigure &r, const std::vector<model::CellCode> &cells)
{
    r.SetCells(cells.data(), static_cast<int>(cells.size()));
}

// A task whose field and figures are given as pictures; the field is selected.
inline void BuildTask(model::TTask &task, std::initializer_list<const char *> fieldRows,
                      std::initializer_list<std::vector<model::CellCode>> figures = {})
{
    task.FreeAll();
    task.Reset();
    SetRecordCells(task.records[0], CellsFromRows(fieldRows));
    for (const auto &cells : figures) {
        const int k = task.count++;
        task.records[k].Init(k, false);
        task.records[k].color = model::StandardColor(k);
        SetRecordCells(task.records[k], cells);
    }
    task.UpdateSelection();
    task.RecountSummary();
}

} // namespace testing_support
