// A stored solution as text: the field's box layer by layer in the editor's
// order (layer 1 first, rows from the top, cells from the left), each field
// cell a character naming its figure and '.' outside the field.
#pragma once

#include <cstdint>
#include <string>

namespace model {
class TTask;
}

namespace solver {

// '1'..'9' for figures 1-9, 'A'..'Z' for 10-35, 'a'..'z' for 36-61, '?' beyond.
char FigureSymbol(int record);

// Lines of the layers, a blank line between two layers; every line ends with '\n'.
std::string SolutionText(const model::TTask &task, const std::uint8_t *solution);

} // namespace solver
