// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/task.h"

#include "model/colors.h"
#include "model/edit_state.h"

#include <algorithm>
#include <utility>

namespace model {

// Keeps the field in record 0 and the figures in records 1..count-1 of a fixed array, and edits,
// paints and reorders them. The selection summary (selCount, firstSel, lastSel, single) is derived
// from each record's selected flag by UpdateSelection. ClearSelection, SelectRange and
// InsertFigure leave that summary stale until UpdateSelection runs again. Reordering takes two
// steps: GatherSelected moves the selected figures into moveBuffer and compacts the rest, then
// PlaceGathered puts them back as one block. TakeSolution turns a per-field-cell figure assignment
// into the figures' cell lists, and RecountSummary refreshes the totals.
void TTask::FreeAll()
{
    // Only records below count are freed; slots past it are left as they are.
    for (int i = 0; i < count; ++i)
        records[i].FreeCells();
    count = 0;
    // Cleared so it cannot point at a record whose cells were just freed.
    single = nullptr;
}

void TTask::Reset()
{
    count = 1;
    // Record 0 becomes the field; UpdateSelection then makes it the single selection.
    records[0].Init(0, true);
    records[0].color = FieldColor;
    UpdateSelection();
}

bool TTask::PaintAllIntoGrid(EditState &state)
{
    // Cleared first, so records that are not painted leave nothing behind.
    ClearEditGrid(state);
    // Off the field only the single selected record is drawn; with none or several selected
    // nothing is painted and false is returned.
    if (!state.OnField)
        return single ? single->PaintIntoGrid(state) : false;
    bool grew = false;
    for (int i = 0; i < count; ++i) {
        // The field (i == 0) is always painted; ShowOnlySelected skips only unselected figures.
        if (i > 0 && state.ShowOnlySelected && !records[i].selected)
            continue;
        // The paint call comes before ||, so every record is painted even after an earlier one
        // reported growth.
        grew = records[i].PaintIntoGrid(state) || grew;
    }
    return grew;
}

void TTask::PaintSolutionIntoGrid(EditState &state, const std::uint8_t *solution)
{
    ClearEditGrid(state);
    if (!solution)
        return;
    const TFigure &f = field();
    for (int i = 0; i < f.cellCount; ++i) {
        std::uint8_t v = solution[i];
        // A byte names figure index + 1, and 1 is the field, so hidden figures are painted as
        // plain field. For example, v = 4 names records[3] and becomes 1 if that record is
        // unselected; a v past count also becomes 1.
        if (state.ShowOnlySelected && v >= 1 && (v - 1 >= count || !records[v - 1].selected))
            v = 1;
        // The cell code itself indexes EditGrid; codes of zero or below are skipped.
        if (f.cells[i] > 0)
            state.EditGrid[static_cast<std::size_t>(f.cells[i])] = v;
    }
}

bool TTask::RemoveCellFromHidden(CellCode code)
{
    // Starts at 1, so the field's cells are never removed; only the first figure holding the code
    // loses it.
    for (int i = 1; i < count; ++i) {
        if (records[i].RemoveCell(code))
            return true;
    }
    return false;
}

void TTask::AllToOrigin(const EditState &state)
{
    if (state.OnField) {
        const TFigure &f = field();
        // Every record moves by the negated packed low corner of the field, so the figures keep
        // their places relative to the field.
        const int offset = -PackedOffset(f.minX, f.minY, f.minZ);
        for (int i = 0; i < count; ++i)
            records[i].Shift(offset);
    } else {
        // Off the field each record moves to its own origin independently.
        for (int i = 0; i < count; ++i)
            records[i].MoveToOrigin();
    }
}

void TTask::ShiftSelection(const EditState &state, int offset)
{
    if (state.OnField) {
        // On the field every record, the field included, moves by the same offset; otherwise only
        // the single selected record moves, and none when zero or several are selected.
        for (int i = 0; i < count; ++i)
            records[i].Shift(offset);
    } else if (single) {
        single->Shift(offset);
    }
}

void TTask::ClearSelection()
{
    for (int i = 0; i < count; ++i)
        records[i].selected = 0;
}

void TTask::UpdateSelection()
{
    selCount = 0;
    firstSel = lastSel = -1;
    single = nullptr;
    // The field counts in selCount but never sets firstSel or lastSel.
    if (count > 0 && records[0].selected) {
        selCount = 1;
        single = &records[0];
    }
    for (int i = 1; i < count; ++i) {
        // Each figure is renumbered here as well.
        records[i].index = i;
        if (records[i].selected) {
            if (selCount == 0)
                firstSel = i;
            lastSel = i;
            ++selCount;
            single = &records[i];
        }
    }
    // Example: field and figure 3 selected give selCount 2, firstSel = lastSel = 3 and no single.
    if (selCount != 1)
        single = nullptr;
}

void TTask::SelectRange(int p)
{
    if (p < 0 || p >= count)
        return;
    const auto selectSpan = [this](int from, int to) {
        for (int i = from; i <= to; ++i)
            records[i].selected = 1;
    };
    // Extends the selection to p. With firstSel 3 and lastSel 5: p = 1 adds 1..2, p = 7 adds 6..7,
    // and p = 4 clears everything and selects 3..4.
    if (selCount == 0) {
        records[p].selected = 1;
    } else if (p < firstSel) {
        selectSpan(p, firstSel - 1);
    } else if (p > lastSel) {
        selectSpan(lastSel + 1, p);
    } else {
        ClearSelection();
        selectSpan(std::max(firstSel, 0), p);
    }
}

int TTask::InsertPosition() const
{
    // Returns one past the last selected record (1 when only the field is selected), or count when
    // nothing is selected.
    for (int i = count - 1; i >= 0; --i) {
        if (records[i].selected)
            return i + 1;
    }
    return count;
}

bool TTask::InsertFigure(int p, const ColorCensus &census)
{
    if (count >= kMaxRecords || count < 1)
        return false;
    // The clamp keeps the new figure after the field; with count 4, p = 9 becomes 4, which appends
    // it.
    p = std::clamp(p, 1, count);
    ClearSelection();
    for (int i = count; i > p; --i)
        records[i] = std::move(records[i - 1]);
    ++count;
    records[p].Init(p, true);
    // The predecessor's colour is avoided, so neighbours differ.
    records[p].color = PickNewColor(census, records[p - 1].color);
    return true;
}

std::uint32_t TTask::PickNewColor(const ColorCensus &census, std::uint32_t avoid) const
{
    int best = -1;
    for (int slot = 0; slot < kPaletteSize; ++slot) {
        if (Palette[slot] == avoid)
            continue;
        // Strict < means a tie goes to the lower slot.
        if (best < 0 || census.ColorCounts[slot] < census.ColorCounts[best])
            best = slot;
    }
    return Palette[best];
}

bool TTask::DeleteSelected()
{
    bool anyFigure = false;
    // A selected field alone deletes nothing.
    for (int i = 1; i < count; ++i)
        anyFigure = anyFigure || records[i].selected;
    if (!anyFigure)
        return false;

    const int oldCount = count;
    int kept = 1;
    int firstDeleted = -1;
    for (int i = 1; i < oldCount; ++i) {
        if (records[i].selected) {
            records[i].FreeCells();
            if (firstDeleted < 0)
                firstDeleted = i;
        } else {
            if (kept != i)
                records[kept] = std::move(records[i]);
            ++kept;
        }
    }
    count = kept;
    // Vacated tail slots are reset to empty figures.
    for (int i = count; i < oldCount; ++i)
        records[i] = TFigure{};

    // Example: with count 6, deleting 2 and 5 leaves 4 records, and record 2 (the old 3) is
    // selected; deleting 4 and 5 selects record 3.
    const int pos = firstDeleted < count ? firstDeleted : count - 1;
    records[pos].selected = 1;
    single = &records[pos];
    return true;
}

void TTask::GatherSelected()
{
    moveCount = 0;
    keepCount = 1;
    // With the field selected nothing is gathered, so PlaceGathered does nothing.
    if (count > 0 && records[0].selected)
        return;
    for (int i = 1; i < count; ++i) {
        if (records[i].selected) {
            // firstSel is reused as the first gathered position for MoveSelected.
            if (moveCount == 0)
                firstSel = i;
            moveBuffer[moveCount++] = std::move(records[i]);
        } else {
            if (keepCount != i)
                records[keepCount] = std::move(records[i]);
            ++keepCount;
        }
    }
}

void TTask::PlaceGathered(int position)
{
    if (moveCount == 0)
        return;
    position = std::clamp(position, 1, keepCount);
    // Runs from the back so no kept record is overwritten before it moves.
    for (int i = keepCount - 1; i >= position; --i)
        records[i + moveCount] = std::move(records[i]);
    for (int k = 0; k < moveCount; ++k)
        records[position + k] = std::move(moveBuffer[k]);
    moveCount = 0;
}

void TTask::MoveSelected(ReorderTarget target)
{
    GatherSelected();
    int position = keepCount;
    switch (target) {
    case ReorderTarget::First:
        position = 1;
        break;
    case ReorderTarget::Prev:
        // Example: with figures 4 and 6 of 8 selected, the kept figures are 1, 2, 3, 5, 7
        // (keepCount 6) and Prev gives position 3, so the order becomes 1, 2, 4, 6, 3, 5, 7.
        position = std::max(1, firstSel - 1);
        break;
    case ReorderTarget::Next:
        position = std::min(keepCount, firstSel + 1);
        break;
    case ReorderTarget::Last:
        position = keepCount;
        break;
    }
    PlaceGathered(position);
}

void TTask::TakeSolution(const std::uint8_t *solution)
{
    if (!solution)
        return;
    // Counts are cleared but capacity is kept, so the cells are refilled in place.
    for (int i = 1; i < count; ++i)
        records[i].cellCount = 0;
    const TFigure &f = field();
    for (int i = 0; i < f.cellCount; ++i) {
        const int v = solution[i];
        // Values 0 and 1 (no figure, the field) and values past count are skipped; v names
        // records[v - 1].
        if (v < 2 || v > count)
            continue;
        TFigure &r = records[v - 1];
        if (r.cellCount >= r.capacity) {
            r.capacity = r.cellCount + 1;
            r.cells.resize(static_cast<std::size_t>(r.capacity));
        }
        r.cells[r.cellCount++] = f.cells[i];
    }
    for (int i = 1; i < count; ++i)
        records[i].Recount();
    RecountSummary();
}

void TTask::RecountSummary()
{
    figureCells = 0;
    offOrigin = false;
    for (int i = 0; i < count; ++i) {
        const TFigure &r = records[i];
        // figureCells leaves out the field; offOrigin checks every record.
        if (i > 0)
            figureCells += r.cellCount;
        if (r.minX != 0 || r.minY != 0 || r.minZ != 0)
            offOrigin = true;
    }
}

} // namespace model
