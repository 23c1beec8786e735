// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a stored solution: one symbol per cell while every figure has one,
// two hexadecimal digits per cell beyond, and every label reads back as its figure.
#include "model/task.h"
#include "solver/solution_text.h"
#include "task_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char kSymbols[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The figure a label names, 0 for the outside, -1 for no label at all.
int Decode(const std::string &label)
{
    if (label.find_first_not_of('.') == std::string::npos)
        return 0;
    if (label.size() == 1) {
        const std::string symbols = kSymbols;
        const std::size_t at = symbols.find(label[0]);
        return at == std::string::npos ? -1 : static_cast<int>(at) + 1;
    }
    if (label.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return -1;
    return std::stoi(label, nullptr, 16);
}

TEST(SolutionText, SmallTasksKeepOneSymbolPerCell)
{
    auto task = std::make_unique<model::TTask>();
    testing_support::BuildTask(*task, {"###", "#.#", "", "..#"},
                               {{model::MakeCellCode(0, 0, 0)}, {model::MakeCellCode(0, 0, 0)}});
    const std::uint8_t solution[] = {2, 2, 3, 2, 3, 3};
    EXPECT_EQ(solver::SolutionText(*task, solution), "112\n1.2\n\n..2\n...\n");
}

// Fields of a 10 x 10 x 3 box that lack their first cell, with one cell per figure,
// the figures laid in a scrambled order: reading the text back gives the solution.
TEST(SolutionText, EveryFigureOfAnyTaskReadsBack)
{
    struct Case
    {
        int figures;
        int width;
    };
    const Case cases[] = {{1, 1}, {9, 1}, {61, 1}, {62, 2}, {100, 2}, {254, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.figures);
        EXPECT_EQ(solver::LabelWidth(c.figures), c.width);
        auto task = std::make_unique<model::TTask>();
        task->Reset();
        std::vector<model::CellCode> cells;
        for (int i = 1; static_cast<int>(cells.size()) < c.figures; ++i)
            cells.push_back(model::MakeCellCode(i % 10, i / 10 % 10, i / 100));
        testing_support::SetRecordCells(task->records[0], cells);
        task->count = c.figures + 1;
        std::vector<std::uint8_t> solution(cells.size());
        // Figure j+1 on field cell 37j mod n (37 is prime to every n here).
        for (std::size_t j = 0; j < solution.size(); ++j)
            solution[j * 37 % solution.size()] = static_cast<std::uint8_t>(j + 2);

        const std::string text = solver::SolutionText(*task, solution.data());
        std::vector<int> read;
        int outside = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = text.find('\n', pos);
            ASSERT_NE(end, std::string::npos);
            const std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (line.empty())
                continue; // between two layers
            ASSERT_EQ(line.size() % static_cast<std::size_t>(c.width), 0u) << line;
            for (std::size_t at = 0; at < line.size(); at += static_cast<std::size_t>(c.width)) {
                const int figure = Decode(line.substr(at, static_cast<std::size_t>(c.width)));
                ASSERT_GE(figure, 0) << line;
                if (figure == 0)
                    ++outside;
                else
                    read.push_back(figure);
            }
        }
        ASSERT_EQ(read.size(), solution.size());
        for (std::size_t j = 0; j < read.size(); ++j)
            EXPECT_EQ(read[j], solution[j] - 1) << "cell " << j;
        if (c.figures >= 10) {
            EXPECT_GE(outside, 1); // the missing first cell
        }
    }
}

} // namespace
