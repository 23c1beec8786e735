// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/examples/catalog.h"

#include "app/examples/catalog_builder.h"

namespace examples {

// Builds the whole catalogue by appending the space tasks after the flat ones, so flat tasks
// always come first.
std::vector<Puzzle> Catalog()
{
    std::vector<Puzzle> all = FlatPuzzles();
    std::vector<Puzzle> space = SpacePuzzles();
    all.insert(all.end(), space.begin(), space.end());
    return all;
}

} // namespace examples
