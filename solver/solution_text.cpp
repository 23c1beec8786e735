// SPDX-License-Identifier: GPL-3.0-or-later
#include "solution_text.h"

#include "model/task.h"

#include <algorithm>
#include <vector>

namespace solver {

char FigureSymbol(int record)
{
    // Records 1 to 9 give '1' to '9', 10 gives 'A', 36 gives 'a'; 0 and anything past 61 give '?'.
    if (record >= 1 && record <= 9)
        return static_cast<char>('0' + record);
    if (record >= 10 && record <= 35)
        return static_cast<char>('A' + record - 10);
    if (record >= 36 && record <= 61)
        return static_cast<char>('a' + record - 36);
    return '?';
}

int LabelWidth(int figures)
{
    return figures <= kSymbolFigures ? 1 : 2;
}

std::string SolutionText(const model::TTask &task, const std::uint8_t *solution)
{
    const model::TFigure &field = task.records[0];
    if (field.cellCount == 0)
        return "";
    // lo starts at kMaxArea and hi at 0 so the first cell sets both; the box spans only the
    // field's cells.
    int lo[3] = {model::kMaxArea, model::kMaxArea, model::kMaxArea}, hi[3] = {0, 0, 0};
    for (const model::CellCode code : field) {
        const int c[3] = {model::CellX(code), model::CellY(code), model::CellZ(code)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    // Per cell code the covering record plus 1, 0 outside the field.
    std::vector<std::uint8_t> grid(model::kGridBytes, 0);
    // grid is indexed by cell code, so the box walk below reads each position's owner directly;
    // codes outside the field stay 0.
    for (int j = 0; j < field.cellCount; ++j)
        grid[static_cast<std::uint16_t>(field.cells[static_cast<std::size_t>(j)])] = solution[j];
    // task.count includes the field record, so the figures are count - 1.
    const bool wide = LabelWidth(task.count - 1) == 2;
    std::string text;
    for (int z = lo[2]; z <= hi[2]; ++z) {
        // Every row already ends with '\n', so this extra one leaves a blank line between layers.
        if (z > lo[2])
            text += '\n';
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const int owner = grid[static_cast<std::size_t>(model::MakeCellCode(x, y, z))];
                if (!wide) {
                    text += owner == 0 ? '.' : FigureSymbol(owner - 1);
                } else if (owner == 0) {
                    text += "..";
                } else {
                    // Two hex digits of the record: record 200 prints "C8".
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    text += kHex[(owner - 1) >> 4];
                    text += kHex[(owner - 1) & 15];
                }
            }
            text += '\n';
        }
    }
    return text;
}

} // namespace solver
