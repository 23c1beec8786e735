// SPDX-License-Identifier: GPL-3.0-or-later
// Solutions given as pictures for the export tests: one string per row, a
// digit d names the figure of record d (so '1' is the first figure), '.' is
// outside the field, layers separated by an empty string. The task gets one
// figure per digit used, with the standard colours, and the list holds the
// solutions as the solver would store them.
#pragma once

#include "export/solution_list.h"
#include "task_builder.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

struct SolutionPictures
{
    model::TTask task;
    std::vector<std::vector<std::uint8_t>> solutions;

    // The field is that of the first picture; every picture covers the same cells.
    SolutionPictures(std::initializer_list<std::vector<const char *>> pictures) { Build(pictures); }
    // `copies` equal solutions.
    SolutionPictures(const std::vector<const char *> &rows, int copies)
    {
        Build(std::vector<std::vector<const char *>>(static_cast<std::size_t>(copies), rows));
    }

    exports::SolutionList List(solver::SolveEnd end = solver::SolveEnd::Finished,
                               std::string name = "task") const
    {
        exports::SolutionList list;
        list.task = &task;
        list.count = static_cast<int>(solutions.size());
        list.solution = [this](int i) { return solutions[static_cast<std::size_t>(i)].data(); };
        list.end = end;
        list.name = std::move(name);
        return list;
    }

  private:
    template <typename Pictures>
    void Build(const Pictures &pictures)
    {
        std::vector<model::CellCode> field;
        int figures = 0;
        for (const auto &rows : pictures) {
            std::vector<std::uint8_t> owners;
            int y = 0, z = 0;
            for (const std::string r : rows) {
                if (r.empty()) {
                    ++z;
                    y = 0;
                    continue;
                }
                for (int x = 0; x < static_cast<int>(r.size()); ++x) {
                    if (r[x] == '.')
                        continue;
                    if (solutions.empty())
                        field.push_back(model::MakeCellCode(x, y, z));
                    const int figure = r[x] - '0';
                    figures = std::max(figures, figure);
                    owners.push_back(static_cast<std::uint8_t>(figure + 1)); // index + 1
                }
                ++y;
            }
            solutions.push_back(owners);
        }
        task.FreeAll();
        task.Reset();
        SetRecordCells(task.records[0], field);
        for (int k = 1; k <= figures; ++k) {
            task.records[k].Init(k, false);
            task.records[k].color = model::StandardColor(k);
        }
        task.count = figures + 1;
        task.UpdateSelection();
    }
};

} // namespace testing_support
