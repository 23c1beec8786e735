// SPDX-License-Identifier: GPL-3.0-or-later
// The library of sample tasks: for every task its file name, field, figures,
// orientation mode, the number of solutions the program finds, where that
// number comes from and its descriptions. make_examples writes the task files,
// the catalogue examples/index.tsv and examples/README.md from this one table.
#pragma once

#include "app/examples/shapes.h"
#include "model/sample_index.h"

#include <string>
#include <vector>

namespace examples {

struct Puzzle
{
    model::SampleEntry entry; // box, cells and figures are measured from the shapes
    Shape field;
    std::vector<Shape> figures;
};

// Every sample task, in the order of the catalogue: flat, then space.
std::vector<Puzzle> Catalog();

// examples/README.md: the table of every task with its count and source.
std::string ReadmeText(const std::vector<Puzzle> &puzzles);

} // namespace examples
