// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/task_change.h"

#include "model/edit_state.h"
#include "model/task.h"
#include "model/thumbnail.h"

#include <algorithm>
#include <iterator>

namespace model {
namespace {

// Records one edit as the difference between a TaskSnapshot and the task afterwards, and replays
// it in either direction. Take stamps each record with ident = position + 1 and copies it. Between
// matches the records after the edit to the earlier ones by that ident. It stores whole records
// that exist on one side only, a position map only when something moved, and for each matched
// record a Delta holding its look and a CellDiff built by DiffCells. Apply rebuilds every record
// of the target side from the current task through that map and RebuildCells, then restores
// selection, globals and summaries. Positions are stored as bytes, with kNone (255) meaning no
// counterpart.
bool Ascending(const CellCode *cells, int n)
{
    for (int i = 1; i < n; ++i)
        if (cells[i - 1] >= cells[i])
            return false;
    return true;
}

TaskChange::Look LookOf(const TFigure &r)
{
    return {r.color, {r.minX, r.minY, r.minZ}};
}

void SetLook(TFigure &r, const TaskChange::Look &look)
{
    r.color = look.color;
    r.minX = look.min[0];
    r.minY = look.min[1];
    r.minZ = look.min[2];
}

template <typename T>
std::size_t VectorBytes(const std::vector<T> &v)
{
    // Uses capacity rather than size, so Bytes counts what is allocated.
    return v.capacity() * sizeof(T);
}

} // namespace

TaskGlobals TaskGlobals::Current(const TTask &task, const EditState &state)
{
    return {{state.AreaX, state.AreaY, state.AreaZ}, state.OnField, task.rotation};
}

void TaskGlobals::Apply(TTask &task, EditState &state) const
{
    state.AreaX = area[0];
    state.AreaY = area[1];
    state.AreaZ = area[2];
    state.OnField = onField;
    task.rotation = rotation;
}

TaskSnapshot TaskSnapshot::Take(TTask &task, const EditState &state)
{
    TaskSnapshot snapshot;
    snapshot.globals = TaskGlobals::Current(task, state);
    snapshot.records.reserve(static_cast<std::size_t>(task.count));
    for (int i = 0; i < task.count; ++i) {
        // The ident is stamped on the live task, so records that survive the edit carry it;
        // position 3 gets ident 4.
        task.records[i].ident = static_cast<std::uint32_t>(i + 1);
        snapshot.records.push_back(task.records[i]);
    }
    return snapshot;
}

TaskChange::CellDiff DiffCells(const CellCode *before, int nBefore, const CellCode *after,
                               int nAfter)
{
    using Kind = TaskChange::CellDiff::Kind;
    TaskChange::CellDiff diff;
    // Equal lists keep the default kind Same with no payload.
    if (nBefore == nAfter && std::equal(before, before + nBefore, after))
        return diff;
    // The lists count as one shift when ShiftedCode of every before cell by after[0] - before[0]
    // yields the after cell at the same index.
    if (nBefore == nAfter && nBefore > 0) {
        const int offset = after[0] - before[0];
        bool shifted = true;
        for (int i = 0; i < nBefore && shifted; ++i)
            shifted = ShiftedCode(before[i], offset) == after[i];
        if (shifted) {
            diff.kind = Kind::Offset;
            diff.offset = offset;
            return diff;
        }
    }
    // Finds the common head and tail; the tail is bounded so it never overlaps the head. For
    // before {1,2,3,4} and after {1,5,4}: head 1, tail 1, middleCost 2 + 1 = 3.
    int head = 0;
    while (head < nBefore && head < nAfter && before[head] == after[head])
        ++head;
    int tail = 0;
    while (tail < nBefore - head && tail < nAfter - head &&
           before[nBefore - 1 - tail] == after[nAfter - 1 - tail])
        ++tail;
    const std::size_t middleCost = static_cast<std::size_t>(nBefore - head - tail) +
                                   static_cast<std::size_t>(nAfter - head - tail);

    // set_difference needs sorted input, so Sets is tried only for ascending lists, and kept when
    // it is no larger than the middle form. In the example above, gone {2,3} plus added {5} is 3
    // cells, 3 <= 3, so Sets wins.
    if (Ascending(before, nBefore) && Ascending(after, nAfter)) {
        std::vector<CellCode> gone, added;
        std::set_difference(before, before + nBefore, after, after + nAfter,
                            std::back_inserter(gone));
        std::set_difference(after, after + nAfter, before, before + nBefore,
                            std::back_inserter(added));
        if (gone.size() + added.size() <= middleCost) {
            diff.kind = Kind::Sets;
            diff.beforeOnly = std::move(gone);
            diff.afterOnly = std::move(added);
            return diff;
        }
    }
    diff.kind = Kind::Middle;
    diff.head = head;
    diff.tail = tail;
    diff.beforeOnly.assign(before + head, before + nBefore - tail);
    diff.afterOnly.assign(after + head, after + nAfter - tail);
    return diff;
}

std::vector<CellCode> RebuildCells(const TaskChange::CellDiff &diff, const CellCode *from, int n,
                                   bool forwards)
{
    using Kind = TaskChange::CellDiff::Kind;
    // Going backwards swaps the roles of the two stored lists.
    const std::vector<CellCode> &gone = forwards ? diff.beforeOnly : diff.afterOnly;
    const std::vector<CellCode> &added = forwards ? diff.afterOnly : diff.beforeOnly;
    std::vector<CellCode> cells;
    switch (diff.kind) {
    case Kind::Same:
        cells.assign(from, from + n);
        break;
    case Kind::Offset:
        cells.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            cells.push_back(ShiftedCode(from[i], forwards ? diff.offset : -diff.offset));
        break;
    case Kind::Sets: {
        std::vector<CellCode> kept;
        // Drops the gone cells, then merges the added ones, so an ascending list stays ascending.
        std::set_difference(from, from + n, gone.begin(), gone.end(), std::back_inserter(kept));
        std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(cells));
        break;
    }
    case Kind::Middle: {
        // A list that is not the one the change was made on keeps what it can.
        const int head = std::min(diff.head, n);
        const int tail = std::min(diff.tail, n - head);
        cells.assign(from, from + head);
        cells.insert(cells.end(), added.begin(), added.end());
        cells.insert(cells.end(), from + n - tail, from + n);
        break;
    }
    }
    return cells;
}

TaskChange TaskChange::Between(const TaskSnapshot &before, const TTask &after,
                               const EditState &state)
{
    TaskChange change;
    Side &b = change.m_before;
    Side &a = change.m_after;
    b.count = static_cast<int>(before.records.size());
    a.count = after.count;
    b.globals = before.globals;
    a.globals = TaskGlobals::Current(after, state);
    for (const TFigure &r : before.records)
        b.selection.push_back(r.selected);
    for (int i = 0; i < after.count; ++i)
        a.selection.push_back(after.records[i].selected);

    // afterOf maps each before position to its after position, and beforeOf does the reverse;
    // kNone means unmatched.
    std::vector<std::uint8_t> afterOf(static_cast<std::size_t>(b.count), kNone);
    std::vector<std::uint8_t> beforeOf(static_cast<std::size_t>(a.count), kNone);
    bool samePlaces = a.count == b.count;
    for (int p = 0; p < a.count; ++p) {
        const std::uint32_t id = after.records[p].ident;
        // An ident out of range (a new record) or one already claimed (the second of a copy) is
        // left unmatched. Example: if ident 4 sits at positions 3 and 4, position 3 matches and
        // position 4 is stored whole.
        if (id >= 1 && id <= static_cast<std::uint32_t>(b.count) && afterOf[id - 1] == kNone) {
            afterOf[id - 1] = static_cast<std::uint8_t>(p);
            beforeOf[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(id - 1);
        }
        samePlaces = samePlaces && beforeOf[static_cast<std::size_t>(p)] == p;
    }
    // The maps are kept only when something moved; Apply treats an empty map as the identity.
    if (!samePlaces) {
        b.other = afterOf;
        a.other = beforeOf;
    }
    for (int q = 0; q < b.count; ++q) {
        const TFigure &r = before.records[static_cast<std::size_t>(q)];
        const std::uint8_t p = afterOf[static_cast<std::size_t>(q)];
        if (p == kNone) {
            // An unmatched record before the edit is stored whole, so undo can recreate it.
            b.only.push_back({static_cast<std::uint8_t>(q), LookOf(r), {r.begin(), r.end()}});
            continue;
        }
        const TFigure &s = after.records[p];
        Delta d;
        d.beforePos = static_cast<std::uint8_t>(q);
        d.afterPos = p;
        d.before = LookOf(r);
        d.after = LookOf(s);
        d.cells = DiffCells(r.cells.data(), r.cellCount, s.cells.data(), s.cellCount);
        // A Delta is kept only when the look or the cells differ.
        if (d.before != d.after || d.cells.kind != CellDiff::Kind::Same)
            change.m_deltas.push_back(std::move(d));
    }
    for (int p = 0; p < a.count; ++p) {
        if (beforeOf[static_cast<std::size_t>(p)] != kNone)
            continue;
        const TFigure &r = after.records[p];
        a.only.push_back({static_cast<std::uint8_t>(p), LookOf(r), {r.begin(), r.end()}});
    }
    // Selection vectors are left out, so a selection-only edit is empty.
    change.m_empty = samePlaces && change.m_deltas.empty() && b.only.empty() && a.only.empty() &&
                     a.globals == b.globals;
    return change;
}

void TaskChange::Apply(TTask &task, EditState &state, bool forwards) const
{
    const Side &to = forwards ? m_after : m_before;
    // deltaAt maps a target position to its Delta index, or -1.
    std::vector<int> deltaAt(static_cast<std::size_t>(to.count), -1);
    for (std::size_t k = 0; k < m_deltas.size(); ++k)
        deltaAt[forwards ? m_deltas[k].afterPos : m_deltas[k].beforePos] = static_cast<int>(k);

    std::vector<TFigure> built(static_cast<std::size_t>(to.count));
    for (int p = 0; p < to.count; ++p) {
        TFigure &r = built[static_cast<std::size_t>(p)];
        // src is the current task's position whose record becomes target position p.
        const int src = to.other.empty() ? p : to.other[static_cast<std::size_t>(p)];
        if (src != kNone && src < task.count) {
            r = std::move(task.records[src]);
            const int k = deltaAt[static_cast<std::size_t>(p)];
            if (k >= 0) {
                const Delta &d = m_deltas[static_cast<std::size_t>(k)];
                SetLook(r, forwards ? d.after : d.before);
                const std::vector<CellCode> cells =
                    RebuildCells(d.cells, r.cells.data(), r.cellCount, forwards);
                r.SetCells(cells.data(), static_cast<int>(cells.size()));
            }
        } else {
            // A record without a source starts fresh and takes the look and cells stored whole for
            // this position, if any.
            r.Init(p, false);
            const auto whole = std::find_if(to.only.begin(), to.only.end(),
                                            [p](const Whole &w) { return w.pos == p; });
            if (whole != to.only.end()) {
                SetLook(r, whole->look);
                r.SetCells(whole->cells.data(), static_cast<int>(whole->cells.size()));
            }
        }
    }
    // Every old slot is reset before the built records move in; the records already taken were
    // moved into built.
    for (int i = 0; i < task.count; ++i)
        task.records[i] = TFigure{};
    task.count = to.count;
    for (int p = 0; p < to.count; ++p) {
        TFigure &r = task.records[p];
        r = std::move(built[static_cast<std::size_t>(p)]);
        r.index = p;
        r.selected = to.selection[static_cast<std::size_t>(p)];
        MeasureThumbnail(r);
    }
    to.globals.Apply(task, state);
    // single and the selection summary are derived from the flags just restored.
    task.UpdateSelection();
    task.RecountSummary();
}

std::size_t TaskChange::Bytes() const
{
    // Adds sizeof(*this) to the allocated capacity of every vector, the nested cell vectors
    // included.
    std::size_t bytes = sizeof(*this) + VectorBytes(m_deltas);
    for (const Side *side : {&m_before, &m_after}) {
        bytes += VectorBytes(side->selection) + VectorBytes(side->other) + VectorBytes(side->only);
        for (const Whole &w : side->only)
            bytes += VectorBytes(w.cells);
    }
    for (const Delta &d : m_deltas)
        bytes += VectorBytes(d.cells.beforeOnly) + VectorBytes(d.cells.afterOnly);
    return bytes;
}

} // namespace model
