// SPDX-License-Identifier: GPL-3.0-or-later
// examples/README.md, written from the catalogue so that the table can never
// disagree with the task files and index.tsv.
#include "app/examples/catalog.h"

namespace examples {
namespace {

// The fixed head of the page, ending with the table's header row and its alignment row. ReadmeText
// appends one row per puzzle directly after it, so the raw string must end with a newline after
// the alignment row. The alignment row right-aligns the Mode, Solutions and Published columns.
constexpr const char *kIntro = R"(# Sample tasks

Classic packing puzzles, flat and in space. The `.f3d` files, this page and
`index.tsv` (the catalogue that the program's sample chooser reads: F4 or
"Примеры задач…" in the context menu of the figure list) are written by
`make_examples` from the table in `app/examples/`; a test checks that they are
up to date. Change the table, never the files.

## How solutions are counted

Two fillings are one solution when a symmetry of the field that the orientation
mode allows, or an exchange of equal figures, carries one onto the other. Mode 0
allows no turn; on a flat field mode 1 allows the four turns in the plane and
mode 2 the flips as well; in space modes 1 and 2 allow the 24 turns of space,
which never mirror, so a solution and its mirror image count as two. Published
counts are converted to this rule where it differs: in space a count "up to
turns and mirror images" doubles, since no solution of these tasks is its own
mirror image up to a turn (the independent counter confirms the doubled
numbers where it can run). A search that reaches 10000 solutions stops there:
such tasks read "≥ 10000".

## How the counts are checked

- `plenix3d-solve` reproduces every count: the quick tasks in every test run
  (`ctest -R cli_library`), all of them in `bash bench/run.sh`, which also
  times them.
- An independent counter (`tests/solver/filling_count.h`: backtracking over
  every filling, pieces of equal shape taken together, fillings grouped by the
  field's symmetries; it shares no code with the solver) counts every task
  marked "tests" in each test run and those marked "long" with
  `-DPLENIX_LONG_TESTS=ON` (`count-fillings FILE.f3d` runs it by hand).
- For the hexomino staircase the tests check the solver's first filling piece
  by piece; refused tasks must give the chessboard message.

Time is the full solve with one thread on an ordinary desktop: "instant" well
under a second, "seconds" a few seconds, "minute" up to a minute or so.

## Tasks

| File | Puzzle | Field | Figures | Mode | Solutions | Published | Time | Check | Source |
|---|---|---|---|---:|---:|---:|---|---|---|
)";

std::string FieldText(const model::SampleEntry &e)
{
    // The × is the multiplication sign, not the letter x. For example, a flat 6 by 10 field gives
    // "6×10".
    std::string box = std::to_string(e.sizeX) + "×" + std::to_string(e.sizeY);
    // A depth of 1 marks a flat field, so the third size is left out. A 3 by 3 by 3 box gives
    // "3×3×3".
    if (e.sizeZ > 1)
        box += "×" + std::to_string(e.sizeZ);
    // The cell count is shown on its own because a field with holes has fewer cells than its box,
    // as in "8×8, 60 cells".
    return box + ", " + std::to_string(e.cells) + " cells";
}

// The Solutions column holds the exact count, the limit as a lower bound when the search stopped
// there, "refused", or "≥ 1" when only the existence of a solution is recorded.
std::string SolutionsText(const model::SampleEntry &e)
{
    switch (e.result) {
    case model::SampleResult::Exact:
        return std::to_string(e.solutions);
    case model::SampleResult::Limit:
        return "≥ 10000";
    case model::SampleResult::Refused:
        return "refused";
    case model::SampleResult::Exists:
        return "≥ 1";
    }
    // Reached only for a value outside the named cases; an empty string still leaves the row with
    // the right number of cells.
    return "";
}

const char *SpeedText(model::SampleSpeed speed)
{
    switch (speed) {
    case model::SampleSpeed::Instant:
        return "instant";
    case model::SampleSpeed::Seconds:
        return "seconds";
    case model::SampleSpeed::Minute:
        return "minute";
    }
    return "";
}

const char *CheckText(model::SampleCheck check)
{
    switch (check) {
    case model::SampleCheck::None:
        // An empty cell means the independent counter does not run this task.
        return "";
    case model::SampleCheck::Tests:
        return "tests";
    case model::SampleCheck::LongTests:
        return "long";
    }
    return "";
}

} // namespace

// The fixed intro, then one table row per puzzle in catalogue order. Each row reads the entry's
// sizes, cell count and figure count, so these must already be filled in, as WriteTask in
// make_examples does, before this is called.
std::string ReadmeText(const std::vector<Puzzle> &puzzles)
{
    std::string text = kIntro;
    for (const Puzzle &p : puzzles) {
        const model::SampleEntry &e = p.entry;
        // Cells are joined with " | " and the row closes with " |\n". The text fields go in as
        // they are, so a '|' or a newline in a name, description, published count or source would
        // change the row's cells.
        text += "| `" + e.file + "` | **" + e.nameEn + "**: " + e.descriptionEn + " | " +
                FieldText(e) + " | " + std::to_string(e.figures) + " | " +
                std::to_string(e.rotation) + " | " + SolutionsText(e) + " | " + e.published +
                " | " + SpeedText(e.speed) + " | " + CheckText(e.check) + " | " + e.source + " |\n";
    }
    return text;
}

} // namespace examples
