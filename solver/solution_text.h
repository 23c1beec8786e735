// SPDX-License-Identifier: GPL-3.0-or-later
// A stored solution as text: the field's box layer by layer in the editor's
// order (layer 1 first, rows from the top, cells from the left), each field
// cell the label of its figure and dots outside the field.
#pragma once

#include <cstdint>
#include <string>

namespace model {
class TTask;
}

namespace solver {

// Figures that one character per cell can name.
inline constexpr int kSymbolFigures = 61;

// '1'..'9' for figures 1-9, 'A'..'Z' for 10-35, 'a'..'z' for 36-61, '?' beyond.
char FigureSymbol(int record);

// Characters per cell in the text of a task with `figures` figures: 1 while every
// figure has a symbol, 2 beyond (the figure's number as two hexadecimal digits,
// "01" to "FE", and ".." outside the field), so no two figures share a label.
int LabelWidth(int figures);

// Lines of the layers, a blank line between two layers; every line ends with '\n'.
std::string SolutionText(const model::TTask &task, const std::uint8_t *solution);

} // namespace solver
