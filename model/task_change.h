// SPDX-License-Identifier: GPL-3.0-or-later
// A change of the task as one record of what an edit did: the records that
// appeared, disappeared or moved, the cells each kept record gained or lost, its
// colour, the selection and the task-wide values the task file holds (edit
// area, figures-on-field, orientation). It is built by comparing a snapshot
// taken before the edit with the task afterwards, holds only the differences,
// and can be applied backwards (undo) and forwards (redo).
#pragma once

#include "model/cell_code.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

struct EditState;
class TTask;
struct TFigure;

// The task-wide values a task file holds besides the records.
struct TaskGlobals
{
    std::array<int, 3> area{};
    bool onField = false;
    int rotation = 0;

    static TaskGlobals Current(const TTask &task, const EditState &state);
    void Apply(TTask &task, EditState &state) const;
    bool operator==(const TaskGlobals &) const = default;
};

// A full copy of the task before an edit. Taking it marks every record of the
// task with its position (TFigure::ident), so that the comparison afterwards can
// tell a record that moved from one that is new.
struct TaskSnapshot
{
    std::vector<TFigure> records;
    TaskGlobals globals;

    static TaskSnapshot Take(TTask &task, const EditState &state);
};

class TaskChange
{
  public:
    // What turned `before` into the task as it is now. Records are matched by
    // ident; several records with one ident (a copy) match the first of them.
    static TaskChange Between(const TaskSnapshot &before, const TTask &after,
                              const EditState &state);

    // True when the edit changed nothing but the selection.
    bool Empty() const { return m_empty; }
    // Applies the change backwards to a task in the state after it, or forwards
    // to one in the state before it. The selection becomes the one of that
    // state; the records' thumbnails are measured, the summary recounted.
    void Undo(TTask &task, EditState &state) const { Apply(task, state, false); }
    void Redo(TTask &task, EditState &state) const { Apply(task, state, true); }
    // Heap bytes the record holds, for the bound of the edit history.
    std::size_t Bytes() const;

    // The look of a record that a change restores as it was: colour and the
    // low corner of an empty box.
    struct Look
    {
        std::uint32_t color = 0;
        std::array<int, 3> min{};
        bool operator==(const Look &) const = default;
    };

    // The cells of a kept record, rebuilt from the other state's cells.
    struct CellDiff
    {
        enum class Kind : std::uint8_t
        {
            Same,
            Sets,   // both lists ascending: cells only on one side
            Offset, // the same cells shifted by one packed offset (after = before + offset)
            Middle, // a common head and tail kept, the middles replaced
        };
        Kind kind = Kind::Same;
        int offset = 0;
        int head = 0, tail = 0;
        std::vector<CellCode> beforeOnly, afterOnly; // Sets: cells; Middle: the middles
    };

  private:
    struct Delta
    {
        std::uint8_t beforePos = 0, afterPos = 0;
        Look before, after;
        CellDiff cells;
    };
    struct Whole // a record present in one state only
    {
        std::uint8_t pos = 0;
        Look look;
        std::vector<CellCode> cells;
    };
    struct Side
    {
        int count = 0;
        TaskGlobals globals;
        std::vector<std::uint8_t> selection; // one per record
        // Per record of this side, its position on the other side (kNone for a
        // record only here); empty when every record keeps its position.
        std::vector<std::uint8_t> other;
        std::vector<Whole> only;
    };
    static constexpr std::uint8_t kNone = 255;

    void Apply(TTask &task, EditState &state, bool forwards) const;

    bool m_empty = true;
    Side m_before, m_after;
    std::vector<Delta> m_deltas;
};

// The cell diff between two cell lists, and the list it rebuilds.
TaskChange::CellDiff DiffCells(const CellCode *before, int nBefore, const CellCode *after,
                               int nAfter);
std::vector<CellCode> RebuildCells(const TaskChange::CellDiff &diff, const CellCode *from, int n,
                                   bool forwards);

} // namespace model
