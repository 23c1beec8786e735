// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/record_turn.h"

#include "model/edit_state.h"
#include "model/task.h"

#include <algorithm>
#include <vector>

namespace model {
namespace {

// The box around the cells of the records; sizes 0 when none has cells.
CellBox BoxOf(const std::vector<TFigure *> &records)
{
    // Low bounds start at 30 and high ones at -1, beyond every coordinate 0..29, so a high x still
    // at -1 after the loops means no record had a cell.
    std::array<int, 3> lo{kMaxArea, kMaxArea, kMaxArea}, hi{-1, -1, -1};
    for (const TFigure *r : records) {
        for (const CellCode c : *r) {
            const std::array<int, 3> p{CellX(c), CellY(c), CellZ(c)};
            for (std::size_t a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
        }
    }
    CellBox box;
    if (hi[0] < 0)
        return box;
    for (std::size_t a = 0; a < 3; ++a) {
        box.min[a] = lo[a];
        box.size[a] = hi[a] - lo[a] + 1;
    }
    return box;
}

} // namespace

std::array<int, 3> TurnedSize(const std::array<int, 3> &size, TurnKind kind)
{
    switch (kind) {
    case TurnKind::AboutX:
        return {size[0], size[2], size[1]};
    case TurnKind::AboutY:
        return {size[2], size[1], size[0]};
    case TurnKind::AboutZ:
        return {size[1], size[0], size[2]};
    case TurnKind::Mirror:
        break;
    }
    return size;
}

std::optional<CellBox> TurnedBox(const CellBox &from, TurnKind kind, const std::array<int, 3> &area)
{
    CellBox to;
    to.size = TurnedSize(from.size, kind);
    for (std::size_t a = 0; a < 3; ++a) {
        if (to.size[a] > area[a])
            return std::nullopt;
        // Keeps the old low corner unless the turned box would pass the far side: min x 5, turned
        // x extent 4, area 7 gives min(5, 3) = 3.
        to.min[a] = std::min(from.min[a], area[a] - to.size[a]);
    }
    return to;
}

CellCode TurnCell(CellCode code, TurnKind kind, const CellBox &from, const CellBox &to)
{
    // Coordinates inside the box, and the box's extents.
    const int u = CellX(code) - from.min[0], v = CellY(code) - from.min[1],
              w = CellZ(code) - from.min[2];
    const int sx = from.size[0], sy = from.size[1], sz = from.size[2];
    std::array<int, 3> p{u, v, w};
    switch (kind) {
    case TurnKind::AboutX:
        // A quarter turn about x maps (u, v, w) to (u, sz-1-w, v), so the new y extent is the old
        // z extent, as TurnedSize gives.
        p = {u, sz - 1 - w, v};
        break;
    case TurnKind::AboutY:
        p = {w, v, sx - 1 - u};
        break;
    case TurnKind::AboutZ:
        p = {sy - 1 - v, u, w};
        break;
    case TurnKind::Mirror:
        // Mirror reflects x inside the box: u 0 in a box of width 3 becomes 2, and the extents
        // stay the same.
        p = {sx - 1 - u, v, w};
        break;
    }
    return MakeCellCode(to.min[0] + p[0], to.min[1] + p[1], to.min[2] + p[2]);
}

TurnOutcome TurnSelection(TTask &task, const EditState &state, TurnKind kind)
{
    std::vector<TFigure *> records;
    if (state.OnField) {
        for (int i = 0; i < task.count; ++i)
            records.push_back(&task.records[static_cast<std::size_t>(i)]);
    } else if (task.single) {
        records.push_back(task.single);
    }
    const CellBox from = BoxOf(records);
    // A zero x extent means no chosen record has cells, which also covers the case with no single
    // selected record.
    if (from.size[0] == 0)
        return TurnOutcome::NothingToTurn;
    const auto to = TurnedBox(from, kind, {state.AreaX, state.AreaY, state.AreaZ});
    if (!to)
        return TurnOutcome::DoesNotFit;
    for (TFigure *r : records) {
        if (r->cellCount == 0)
            continue;
        // Every record is mapped with the same from and to boxes, so the records keep their places
        // relative to each other.
        std::vector<CellCode> cells(r->begin(), r->end());
        for (CellCode &c : cells)
            c = TurnCell(c, kind, from, *to);
        // Turning scrambles the code order, so the cells are sorted back into ascending order
        // before they are stored.
        std::sort(cells.begin(), cells.end());
        r->SetCells(cells.data(), static_cast<int>(cells.size()));
    }
    return TurnOutcome::Turned;
}

} // namespace model
