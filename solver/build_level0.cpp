// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of a solve: the field's cells, the orientations of every record, the
// figure types with their placements, the labels and the label table.
#include "model/cell_code.h"
#include "model/task.h"
#include "solver/solver.h"
#include "support/ptr_array.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace solver {
namespace {

// Per axis x, y, z: the smallest coordinate and the extent, with both end cells counted.
struct Box
{
    int min[3];
    int size[3];
};

// Box of a record's cells, and false when a code lies outside the edit area or
// occurs twice.
bool MeasureCells(const model::TFigure &r, Box *box, std::vector<std::int16_t> *sorted)
{
    // Sorting puts repeated codes next to each other, where adjacent_find finds them. The sorted
    // order is also the order in which ReadField indexes field cells.
    sorted->assign(r.begin(), r.end());
    std::sort(sorted->begin(), sorted->end());
    if (std::adjacent_find(sorted->begin(), sorted->end()) != sorted->end())
        return false;
    // lo starts high and hi at -1, so the first valid code sets both. An empty record gets min 0
    // and size 0.
    int lo[3] = {model::kMaxArea, model::kMaxArea, model::kMaxArea};
    int hi[3] = {-1, -1, -1};
    for (const std::int16_t code : *sorted) {
        if (!model::IsValidCellCode(code))
            return false;
        const int c[3] = {model::CellX(code), model::CellY(code), model::CellZ(code)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        box->min[a] = sorted->empty() ? 0 : lo[a];
        box->size[a] = sorted->empty() ? 0 : hi[a] - lo[a] + 1;
    }
    return true;
}

// x + 32 y + 1024 z measured from the box corner.
std::uint16_t RelativeCode(std::int16_t code, const Box &box)
{
    // x and y get 5 bits each; for example, cell (3,1,2) in a box with corner (1,0,0) gives 2 + 32
    // + 2048 = 2082.
    return static_cast<std::uint16_t>((model::CellX(code) - box.min[0]) +
                                      32 * (model::CellY(code) - box.min[1]) +
                                      1024 * (model::CellZ(code) - box.min[2]));
}

} // namespace

// Rejects the task if the field or any figure has a repeated or invalid code. It then stores the
// field's sorted codes, box and flatness, which BuildLevel0 reads later.
bool TSolver::ReadField(const model::TTask &task)
{
    const model::TFigure &field = task.records[0];
    Box box{};
    std::vector<std::int16_t> sorted;
    if (!MeasureCells(field, &box, &sorted))
        return false;
    // Figures are measured here only to validate them; BuildLevel0 measures them again.
    for (int b = 1; b < task.count; ++b) {
        Box figureBox{};
        std::vector<std::int16_t> figureCells;
        if (!MeasureCells(task.records[static_cast<std::size_t>(b)], &figureBox, &figureCells))
            return false;
    }
    m_fieldCodes = sorted;
    m_ncells = static_cast<int>(sorted.size());
    for (int a = 0; a < 3; ++a) {
        m_fieldMin[a] = box.min[a];
        m_fieldSize[a] = box.size[a];
    }
    // Flat means the field is one layer thick; BuildOrients passes this to OrientationCount.
    m_flat = box.size[2] == 1;
    // Field cells are indexed in ascending code order; a list stored in another
    // order still gets its solutions in its own order.
    m_fieldListPos.assign(static_cast<std::size_t>(m_ncells), 0);
    std::vector<std::int32_t> order(static_cast<std::size_t>(m_ncells));
    std::iota(order.begin(), order.end(), 0);
    const model::CellCode *codes = field.begin();
    // order[j] is the position in the record's own list of the j-th smallest code. For example,
    // stored codes {40, 7, 19} give order {1, 2, 0}, so field cell 0 (code 7) is list position 1.
    std::sort(order.begin(), order.end(), [codes](int a, int b) { return codes[a] < codes[b]; });
    for (int j = 0; j < m_ncells; ++j)
        m_fieldListPos[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j)];
    return true;
}

// Builds one turned copy of the cells per orientation in m_orient, allocated from m_work, and sets
// m_orientCount. For a figure, the copies are then sorted and duplicates dropped.
bool TSolver::BuildOrients(std::span<const std::uint16_t> relCodes, int dx, int dy, int dz,
                           bool isField)
{
    const auto cells = static_cast<int>(relCodes.size());
    const int n = OrientationCount(m_mode, m_flat);
    const std::size_t bytes = TOrient::BytesFor(cells);
    for (int k = 0; k < n; ++k) {
        auto *o = static_cast<TOrient *>(m_work.Alloc(bytes, alignof(TOrient)));
        if (!o) {
            Fail();
            return false;
        }
        const TurnedCell ext = TurnBox(k, dx, dy, dz);
        o->extX = ext.x;
        o->extY = ext.y;
        o->extZ = ext.z;
        o->typeNumber = -1;
        o->keyLength = static_cast<std::uint32_t>(2 * cells + 4);
        m_orient[k] = o;
    }
    for (int i = 0; i < cells; ++i) {
        const int code = relCodes[static_cast<std::size_t>(i)];
        const int X = code & 31, Y = (code >> 5) & 31, Z = code >> 10;
        for (int k = 0; k < n; ++k) {
            // Passing the largest coordinates dx - 1 etc. keeps each turned cell inside a box that
            // starts at 0.
            const TurnedCell c = TurnCell(k, X, Y, Z, dx - 1, dy - 1, dz - 1);
            m_orient[k]->Codes()[i] = static_cast<std::uint16_t>(c.x + 32 * c.y + 1024 * c.z);
        }
    }
    m_orientCount = n;
    // Field orientations are neither sorted nor deduplicated, so Codes()[i] stays the image of
    // field cell i.
    if (isField) {
        FindFieldSymmetries();
        return !m_outOfMemory;
    }

    // Normal form: sorted codes. Equal keys are the same shape in the same position.
    for (int k = 0; k < n; ++k)
        std::sort(m_orient[k]->Codes(), m_orient[k]->Codes() + cells);
    if (n == 1)
        return true;
    // Keeps the first orientation of each distinct sorted key, packed to the front. If every turn
    // of a shape gives the same sorted codes, only m_orient[0] remains.
    m_orientSet.Clear();
    m_orientSet.Add(m_orient[0]->Key());
    int kept = 1;
    for (int k = 1; k < n; ++k) {
        if (!m_orientSet.Find(m_orient[k]->Key())) {
            m_orientSet.Store(m_orient[k]->Key());
            m_orient[kept++] = m_orient[k];
        }
    }
    m_orientCount = kept;
    return true;
}

// Slides every orientation over each offset that keeps its box inside the field box. An offset is
// kept when every cell lands on a field cell; the placement is then the list of those cells'
// indices.
bool TSolver::EnumeratePlacements(TFigType &type, const std::int32_t *grid)
{
    support::TAr<std::uint16_t> collector;
    const int cells = type.cells;
    for (int k = 0; k < m_orientCount; ++k) {
        const TOrient &o = *m_orient[k];
        const int rx = m_fieldSize[0] - o.extX, ry = m_fieldSize[1] - o.extY,
                  rz = m_fieldSize[2] - o.extZ;
        // An orientation larger than the field on some axis has no offsets.
        if (rx < 0 || ry < 0 || rz < 0)
            continue;
        const std::uint16_t *codes = o.Codes();
        for (int z = 0; z <= rz; ++z) {
            for (int y = 0; y <= ry; ++y) {
                for (int x = 0; x <= rx; ++x) {
                    const int offset = x + 32 * y + 1024 * z;
                    int i = 0;
                    // A grid value of 0 marks a code with no field cell, and the first such cell
                    // rejects the offset.
                    while (i < cells && grid[codes[i] + offset] != 0)
                        ++i;
                    if (i < cells)
                        continue;
                    auto *placement =
                        m_work.AllocArray<std::uint16_t>(static_cast<std::size_t>(cells));
                    if (!placement) {
                        Fail();
                        return false;
                    }
                    for (i = 0; i < cells; ++i)
                        placement[i] = static_cast<std::uint16_t>(grid[codes[i] + offset] - 1);
                    collector.Push(placement);
                }
            }
        }
    }
    type.placementCount = collector.Count();
    // Allocates at least one slot, so a type with no placements still gets an array.
    type.placements = m_work.AllocArray<const std::uint16_t *>(
        static_cast<std::size_t>(std::max(1, collector.Count())));
    if (!type.placements) {
        Fail();
        return false;
    }
    std::copy(collector.Items(), collector.Items() + collector.Count(), type.placements);
    return true;
}

// Order matters: the field grid and field orientations come first, then the types with their
// placements, then the reduction of one type, then the labels.
bool TSolver::BuildLevel0(const model::TTask &task)
{
    // Field grid: field-relative code -> field cell index + 1.
    const std::size_t gridSize = static_cast<std::size_t>(m_fieldSize[2]) * 1024;
    // RelativeCode keeps x + 32y below 1024, so sizeZ × 1024 entries cover every field-relative
    // code.
    auto *grid = m_work.AllocArrayZero<std::int32_t>(gridSize);
    m_types = m_work.AllocArrayZero<TFigType>(static_cast<std::size_t>(m_figures));
    if (!grid || !m_types) {
        Fail();
        return false;
    }
    Box fieldBox{};
    for (int a = 0; a < 3; ++a) {
        fieldBox.min[a] = m_fieldMin[a];
        fieldBox.size[a] = m_fieldSize[a];
    }
    std::vector<std::uint16_t> rel(static_cast<std::size_t>(m_ncells));
    for (int j = 0; j < m_ncells; ++j) {
        rel[static_cast<std::size_t>(j)] =
            RelativeCode(m_fieldCodes[static_cast<std::size_t>(j)], fieldBox);
        // Stores j + 1, so that 0 keeps meaning "no field cell".
        grid[rel[static_cast<std::size_t>(j)]] = j + 1;
    }
    // Runs before any figure, because each figure's BuildOrients overwrites m_orient.
    if (!BuildOrients(rel, m_fieldSize[0], m_fieldSize[1], m_fieldSize[2], true))
        return false;

    support::THashV typeSet;
    std::vector<int> figureType(static_cast<std::size_t>(m_figures) + 1, -1);
    m_typeCount = 0;
    for (int b = 1; b <= m_figures; ++b) {
        const model::TFigure &r = task.records[static_cast<std::size_t>(b)];
        Box box{};
        std::vector<std::int16_t> sorted;
        // The result is ignored because ReadField already validated every figure.
        MeasureCells(r, &box, &sorted);
        rel.resize(static_cast<std::size_t>(r.cellCount));
        for (int i = 0; i < r.cellCount; ++i)
            rel[static_cast<std::size_t>(i)] =
                RelativeCode(r.cells[static_cast<std::size_t>(i)], box);
        if (!BuildOrients(rel, box.size[0], box.size[1], box.size[2], false))
            return false;

        // A figure joins a type when any of its orientations matches the stored key of that type's
        // first orientation.
        for (int k = 0; k < m_orientCount; ++k) {
            if (const void *found = typeSet.Find(m_orient[k]->Key())) {
                const int t = TOrient::FromKey(found)->typeNumber;
                ++m_types[t].count;
                figureType[static_cast<std::size_t>(b)] = t;
                break;
            }
        }
        if (figureType[static_cast<std::size_t>(b)] >= 0)
            continue;
        const int t = m_typeCount++;
        // Marks the stored orientation, so FromKey on a later match recovers the type number.
        m_orient[0]->typeNumber = t;
        typeSet.Add(m_orient[0]->Key());
        figureType[static_cast<std::size_t>(b)] = t;
        TFigType &type = m_types[t];
        type.count = 1;
        type.cells = r.cellCount;
        // A stop asked for meanwhile ends the set-up here.
        if (!EnumeratePlacements(type, grid) || Halted())
            return false;
    }

    int chosen = -1;
    // Only one type is chosen, and only among types that occur once.
    if (m_symmetryCount > 1) {
        // The figure that occurs once and has the fewest placements loses its
        // symmetric placements.
        for (int t = 0; t < m_typeCount; ++t) {
            if (m_types[t].count == 1 &&
                (chosen < 0 || m_types[t].placementCount < m_types[chosen].placementCount))
                chosen = t;
        }
        if (chosen >= 0 && !ReduceSymmetric(m_types[chosen]))
            return false;
    }

    // Labels: the figures of a type own label .. label + count - 1.
    int next = 1;
    m_totalPlacements = 0;
    for (int t = 0; t < m_typeCount; ++t) {
        // Types with counts 2, 1, 3 get labels 1, 3 and 4, and own labels 1–2, 3 and 4–6.
        m_types[t].label = static_cast<std::uint8_t>(next);
        next += m_types[t].count;
        m_totalPlacements += m_types[t].placementCount;
    }
    // Stays 0 when no type was reduced.
    m_reducedLabel = chosen >= 0 ? m_types[chosen].label : 0;
    std::fill(std::begin(m_labelTable), std::end(m_labelTable), 0);
    std::vector<int> seen(static_cast<std::size_t>(m_typeCount), 0);
    for (int b = 1; b <= m_figures; ++b) {
        const int t = figureType[static_cast<std::size_t>(b)];
        // Maps each label to its figure's record number; figures of one type take their type's
        // labels in record order.
        m_labelTable[m_types[t].label + seen[static_cast<std::size_t>(t)]++] =
            static_cast<std::uint8_t>(b);
    }
    return true;
}

} // namespace solver
