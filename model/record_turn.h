// SPDX-License-Identifier: GPL-3.0-or-later
// Quarter turns about the three axes and the mirror of the records the editor
// shows, inside the edit area. The turned cells fill a box of the turned
// extents whose low corner is the low corner of the cells before the turn;
// where that box would reach past the far side of the area along an axis, it
// is shifted toward the origin just enough to end at that side. A turn whose
// extent along some axis exceeds the area is refused and changes nothing.
#pragma once

#include "model/cell_code.h"

#include <array>
#include <optional>

namespace model {

struct EditState;
class TTask;

enum class TurnKind
{
    AboutX, // y -> z -> -y: the rows of a layer become the layers
    AboutY, // z -> x -> -z
    AboutZ, // x -> y -> -x: clockwise in every layer of the editor
    Mirror, // x -> -x: left and right swapped in every layer
};

// The cells' box: the low corner and the extent per axis.
struct CellBox
{
    std::array<int, 3> min{};
    std::array<int, 3> size{};
    bool operator==(const CellBox &) const = default;
};

// The extents of a box of the given extents after the turn.
std::array<int, 3> TurnedSize(const std::array<int, 3> &size, TurnKind kind);

// Where the cells of `from` lie after the turn inside an area of the given
// extents (the rule at the top); none when the turned box cannot fit.
std::optional<CellBox> TurnedBox(const CellBox &from, TurnKind kind,
                                 const std::array<int, 3> &area);

// One cell of the box `from` turned into the box `to` (from TurnedBox).
CellCode TurnCell(CellCode code, TurnKind kind, const CellBox &from, const CellBox &to);

enum class TurnOutcome
{
    Turned,        // the records hold the turned cells (which may equal the old ones)
    NothingToTurn, // no single selected record outside the figures-on-field mode, or no cells
    DoesNotFit,    // the turned box is larger than the edit area along some axis
};

// Turns what the move buttons move: outside the figures-on-field mode the
// single selected record, in it every record, the field included, by one turn
// of the box around all their cells, so that the figures keep their places on
// the field. Each turned record keeps its colour, selection and place in the
// task; its cells end up in ascending code order and its box is recounted.
// Only Turned changes the task; the state is read, never written (the caller
// paints the grid again).
TurnOutcome TurnSelection(TTask &task, const EditState &state, TurnKind kind);

} // namespace model
