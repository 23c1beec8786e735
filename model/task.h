// SPDX-License-Identifier: GPL-3.0-or-later
// The task: the field (record 0) and the ordered figures (records 1..count-1),
// with the selection summary, the orientation mode and every operation that
// edits, reorders or repositions the records.
#pragma once

#include "model/figure.h"

#include <array>
#include <cstdint>

namespace model {

struct ColorCensus;
struct EditState;

// Where the reordering buttons move the selected figures as one block.
enum class ReorderTarget
{
    First,
    Prev,
    Next,
    Last,
};

class TTask
{
  public:
    static constexpr int kMaxRecords = 255; // the field and 254 figures

    TTask() = default;
    ~TTask() { FreeAll(); }
    TTask(const TTask &) = delete;
    TTask &operator=(const TTask &) = delete;

    // Records and selection summary
    int count = 0;             // records in use, field included (1..255; 0 only transiently)
    TFigure *single = nullptr; // the selected record when exactly one is selected
    int selCount = 0;          // selected records, the field included
    int firstSel = -1; // first selected figure (-1 when none, or when the field is selected)
    int lastSel = -1;  // last selected figure, -1 when none

    // Orientation freedom: 0 fixed, 1 turns, 2 turns and (flat field) flips; 3 acts as 2
    int rotation = 2;

    // Figure list geometry and summaries, written by the list layout
    int listAreaW = 0;
    int listUsedW = 0, listUsedH = 0;
    int figureCells = 0;    // total cells of the figures
    bool offOrigin = false; // some record's box does not start at (0, 0, 0)

    // Working counts of the reordering operations
    int moveCount = 0, keepCount = 0;

    std::array<TFigure, 256> records;
    std::array<TFigure, 256> moveBuffer;

    TFigure &field() { return records[0]; }
    const TFigure &field() const { return records[0]; }

    // Whole task
    void FreeAll(); // frees every record's cells, count = 0
    void Reset();   // one empty, selected field with FieldColor

    // Grid painting (the state's EditGrid and edit area)
    bool PaintAllIntoGrid(EditState &state);
    // Paints a solution (one byte per field cell: index + 1 of its figure);
    // nullptr clears the grid only.
    void PaintSolutionIntoGrid(EditState &state, const std::uint8_t *solution);
    bool RemoveCellFromHidden(CellCode code);
    void AllToOrigin(const EditState &state);
    void ShiftSelection(const EditState &state, int offset);

    // Selection
    void ClearSelection();
    void UpdateSelection();
    void SelectRange(int p);

    // Inserting, deleting, reordering
    int InsertPosition() const;
    // The new figure gets the least used palette colour of the census.
    bool InsertFigure(int p, const ColorCensus &census);
    std::uint32_t PickNewColor(const ColorCensus &census, std::uint32_t avoid) const;
    bool DeleteSelected();
    void GatherSelected();
    void PlaceGathered(int position);
    // GatherSelected, then PlaceGathered at the position the button stands for.
    void MoveSelected(ReorderTarget target);

    // Takes a solution over as the figures' cells on the field.
    void TakeSolution(const std::uint8_t *solution);

    // Recomputes figureCells and offOrigin (the list layout does this too).
    void RecountSummary();
};

} // namespace model
