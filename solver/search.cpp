// The search: the placement matrix built from level 0, and the depth-first
// placing of figures with the branching rule and the dead-end counts.
#include <algorithm>
#include <cstring>
#include <limits>

#include "solver/solver.h"

namespace solver {
namespace {

constexpr int kNoBound = 100000;                 // starting bound of the smallest slack and cover
constexpr std::int64_t kMaskWordBudget = 1 << 22; // largest per-cell mask table, in words

inline bool TestBit(const std::uint64_t *bits, int i)
{
    return (bits[i >> 6] >> (i & 63)) & 1;
}

inline int LowestBit(std::uint64_t w)
{
    return __builtin_ctzll(w);
}

// Mask of the bits lo..hi (inclusive) of word w.
inline std::uint64_t RangeMask(int w, int lo, int hi)
{
    const int first = w * 64;
    std::uint64_t m = ~std::uint64_t(0);
    if (lo > first)
        m &= ~std::uint64_t(0) << (lo - first);
    if (hi < first + 63)
        m &= ~std::uint64_t(0) >> (first + 63 - hi);
    return m;
}

} // namespace

bool TSolver::BuildSearch()
{
    std::int64_t nodes = 0;
    for (int t = 0; t < m_typeCount; ++t)
        nodes += static_cast<std::int64_t>(m_types[t].placementCount) * m_types[t].cells;
    if (nodes + 1 > std::numeric_limits<std::int32_t>::max() ||
        m_totalPlacements + 64 > std::numeric_limits<std::int32_t>::max()) {
        m_work.ReportShortage();
        Fail();
        return false;
    }
    m_rowCount = static_cast<int>(m_totalPlacements);
    m_words = (m_rowCount + 63) / 64 + 1;
    m_freeWords = (m_ncells + 63) / 64 + 1;
    const auto rows = static_cast<std::size_t>(m_rowCount);
    const auto types = static_cast<std::size_t>(m_typeCount);
    const auto cells = static_cast<std::size_t>(m_ncells);
    const auto words = static_cast<std::size_t>(m_words);
    const auto freeWords = static_cast<std::size_t>(m_freeWords);
    const auto levels = static_cast<std::size_t>(m_figures) + 1;
    // A mask costs a word per 64 rows, a list an entry per row of the cell.
    const bool masksFit = static_cast<std::int64_t>(m_ncells) * m_words <= kMaskWordBudget;
    const bool masksPay = m_ncells > 0 && m_words <= 2 * nodes / m_ncells + 1;
    m_useCellMasks = masksFit && (m_cellMaskUse == CellMasks::Always ||
                                  (m_cellMaskUse == CellMasks::Auto && masksPay));

    m_rowStride = 1;
    for (int t = 0; t < m_typeCount; ++t)
        m_rowStride = std::max(m_rowStride, m_types[t].cells);
    const auto stride = static_cast<std::size_t>(m_rowStride);
    if (static_cast<std::int64_t>(m_rowCount) * m_rowStride + 1 >
        std::numeric_limits<std::int32_t>::max()) {
        m_work.ReportShortage();
        Fail();
        return false;
    }
    m_rowCells = m_work.AllocArray<std::uint16_t>(rows * stride + 1);
    m_rowType = m_work.AllocArray<std::int32_t>(rows + 1);
    m_typeFirst = m_work.AllocArray<std::int32_t>(types + 1);
    m_colFirst = m_work.AllocArrayZero<std::int32_t>(cells + 1);
    m_colRows = m_work.AllocArray<std::int32_t>(static_cast<std::size_t>(nodes) + 1);
    m_scratch = m_work.AllocArrayZero<std::uint64_t>(words);
    m_active = m_work.AllocArrayZero<std::uint64_t>(words * levels);
    m_free = m_work.AllocArrayZero<std::uint64_t>(freeWords * levels);
    m_cover = m_work.AllocArrayZero<std::int32_t>((cells + 1) * levels);
    m_coverReady = m_work.AllocArrayZero<std::uint8_t>(levels);
    m_typeActive = m_work.AllocArrayZero<std::int32_t>(types * levels + 1);
    m_typeLeft = m_work.AllocArray<std::int32_t>(types + 1);
    m_typeLabel = m_work.AllocArray<std::uint8_t>(types + 1);
    m_typePrev = m_work.AllocArray<std::int32_t>(types + 1);
    m_typeNext = m_work.AllocArray<std::int32_t>(types + 1);
    if (m_useCellMasks)
        m_cellMask = m_work.AllocArrayZero<std::uint64_t>(cells * words);
    if (!m_rowCells || !m_rowType || !m_typeFirst || !m_colFirst || !m_colRows ||
        !m_scratch || !m_active || !m_free || !m_cover || !m_coverReady || !m_typeActive || !m_typeLeft ||
        !m_typeLabel || !m_typePrev || !m_typeNext || (m_useCellMasks && !m_cellMask)) {
        Fail();
        return false;
    }

    // Rows in type order, each type in its list order.
    int row = 0;
    for (int t = 0; t < m_typeCount; ++t) {
        const TFigType &type = m_types[t];
        m_typeFirst[t] = row;
        for (int p = 0; p < type.placementCount; ++p, ++row) {
            m_rowType[row] = t;
            std::uint16_t *rowCells = m_rowCells + static_cast<std::size_t>(row) * stride;
            for (int i = 0; i < m_rowStride; ++i) {
                if (i < type.cells) {
                    const int c = type.placements[p][i];
                    rowCells[i] = static_cast<std::uint16_t>(c);
                    ++m_colFirst[c + 1];
                } else {
                    rowCells[i] = static_cast<std::uint16_t>(m_ncells);
                }
            }
        }
        m_typeActive[t] = type.placementCount;
        m_typeLeft[t] = type.count;
        m_typeLabel[t] = type.label;
    }
    m_typeFirst[m_typeCount] = row;

    // Per cell its rows, ascending: the cell's cover count on level 0.
    for (int c = 0; c < m_ncells; ++c) {
        m_cover[c] = m_colFirst[c + 1];
        m_colFirst[c + 1] += m_colFirst[c];
    }
    for (int r = 0; r < m_rowCount; ++r) {
        const std::uint16_t *rowCells = m_rowCells + static_cast<std::size_t>(r) * stride;
        for (int i = 0; i < m_types[m_rowType[r]].cells; ++i) {
            const int c = rowCells[i];
            const int at = m_colFirst[c + 1] - m_cover[c];
            m_colRows[at] = r;
            --m_cover[c];
            if (m_useCellMasks)
                m_cellMask[static_cast<std::size_t>(c) * words + static_cast<std::size_t>(r >> 6)] |=
                    std::uint64_t(1) << (r & 63);
        }
    }
    for (int c = 0; c < m_ncells; ++c)
        m_cover[c] = m_colFirst[c + 1] - m_colFirst[c];

    for (int r = 0; r < m_rowCount; ++r)
        m_active[r >> 6] |= std::uint64_t(1) << (r & 63);
    for (int c = 0; c < m_ncells; ++c)
        m_free[c >> 6] |= std::uint64_t(1) << (c & 63);

    const int typeHead = m_typeCount;
    for (int t = 0; t <= m_typeCount; ++t) {
        m_typePrev[t] = t == 0 ? typeHead : t - 1;
        m_typeNext[t] = t == typeHead ? 0 : t + 1;
    }
    m_typePrev[typeHead] = m_typeCount == 0 ? typeHead : m_typeCount - 1;
    if (m_typeCount == 0)
        m_typeNext[typeHead] = typeHead;
    m_activeTypes = m_typeCount;
    m_coverReady[0] = 1;
    return true;
}

template <int Stride>
void TSolver::SubtractRows(std::int32_t *cover, const std::uint64_t *before,
                           const std::uint64_t *now, int stride) const
{
    const int n = Stride > 0 ? Stride : stride;
    for (int w = 0; w < m_words; ++w) {
        std::uint64_t bits = before[w] & ~now[w];
        while (bits) {
            const int r = w * 64 + LowestBit(bits);
            bits &= bits - 1;
            const std::uint16_t *cells = m_rowCells + static_cast<std::size_t>(r) * n;
            for (int i = 0; i < n; ++i)
                --cover[cells[i]];
        }
    }
}

void TSolver::EnsureCover(int depth)
{
    if (m_coverReady[depth])
        return;
    EnsureCover(depth - 1);
    const std::size_t cells = static_cast<std::size_t>(m_ncells) + 1;
    std::int32_t *cover = m_cover + static_cast<std::size_t>(depth) * cells;
    std::memcpy(cover, cover - cells, cells * 4);
    const std::size_t W = static_cast<std::size_t>(m_words);
    const std::uint64_t *now = m_active + static_cast<std::size_t>(depth) * W;
    const std::uint64_t *before = now - W;
    // The rows the level above could use and this one cannot.
    switch (m_rowStride) {
    case 3: SubtractRows<3>(cover, before, now, 3); break;
    case 4: SubtractRows<4>(cover, before, now, 4); break;
    case 5: SubtractRows<5>(cover, before, now, 5); break;
    case 6: SubtractRows<6>(cover, before, now, 6); break;
    default: SubtractRows<0>(cover, before, now, m_rowStride); break;
    }
    m_coverReady[depth] = 1;
}

void TSolver::Search(int depth)
{
    if (StopRequested())
        return;
    if (m_nodeCounter > kProgressNodes) {
        m_nodeCounter = 0;
        m_progressLevel = depth;
        if (m_progress)
            m_progress();
    }
    ++m_nodeCounter;
    ++m_nodeTotal;

    const std::uint64_t *active = m_active + static_cast<std::size_t>(depth) * m_words;
    const std::uint64_t *free = m_free + static_cast<std::size_t>(depth) * m_freeWords;
    const std::int32_t *typeActive = m_typeActive + static_cast<std::size_t>(depth) * m_typeCount;

    // Types: a shortage ends the node, a type without spare placements is placed
    // at once, otherwise remember the first type with the least slack.
    const int typeHead = m_typeCount;
    int bestType = -1;
    int bestSlack = kNoBound;
    for (int t = m_typeNext[typeHead]; t != typeHead; t = m_typeNext[t]) {
        const int slack = typeActive[t] - m_typeLeft[t];
        if (slack < 0) {
            ++m_typeDeadEnds;
            return;
        }
        if (slack == 0) {
            m_branchTotal[depth] = 1;
            m_branchCurrent[depth] = 0;
            int row = m_typeFirst[t];
            while (!TestBit(active, row))
                ++row;
            Place(depth, t, row, row);
            return;
        }
        if (slack < bestSlack) {
            bestSlack = slack;
            bestType = t;
        }
    }

    // Free cells in ascending order: an uncovered cell ends the node, a cell with
    // one covering placement is taken at once.
    EnsureCover(depth);
    const std::int32_t *cover = m_cover + static_cast<std::size_t>(depth) * (m_ncells + 1);
    int bestCell = -1;
    int bestCover = kNoBound;
    for (int w = 0; w < m_freeWords && bestCover > 1; ++w) {
        std::uint64_t bits = free[w];
        while (bits) {
            const int c = w * 64 + LowestBit(bits);
            bits &= bits - 1;
            const int k = cover[c];
            if (k <= 0) {
                ++m_cellDeadEnds;
                return;
            }
            if (k < bestCover) {
                bestCover = k;
                bestCell = c;
                if (k == 1)
                    break;
            }
        }
    }

    if (bestType >= 0 && (bestSlack + 1 <= bestCover || bestCell < 0)) {
        // Branch j: the figure of the type placed first in list order takes the
        // type's j-th usable placement; its earlier placements are dropped.
        m_branchTotal[depth] = static_cast<std::uint32_t>(bestSlack) + 1;
        int row = m_typeFirst[bestType];
        for (int j = 0; j <= bestSlack; ++j, ++row) {
            while (!TestBit(active, row))
                ++row;
            m_branchCurrent[depth] = static_cast<std::uint32_t>(j);
            Place(depth, bestType, row, row);
        }
    } else if (bestCell >= 0) {
        // Every usable placement that covers the cell, in type order and list order.
        m_branchTotal[depth] = static_cast<std::uint32_t>(m_activeTypes);
        int lastType = -1;
        std::uint32_t typeIndex = 0;
        const int end = m_colFirst[bestCell + 1];
        for (int i = m_colFirst[bestCell]; i < end; ++i) {
            const int row = m_colRows[i];
            if (!TestBit(active, row))
                continue;
            const int t = m_rowType[row];
            if (t != lastType) {
                typeIndex = 0;
                for (int u = m_typeNext[typeHead]; u != t; u = m_typeNext[u])
                    ++typeIndex;
                lastType = t;
            }
            m_branchCurrent[depth] = typeIndex;
            Place(depth, t, row, -1);
        }
    }
}

void TSolver::Place(int depth, int t, int row, int dropThrough)
{
    const std::uint8_t label = m_typeLabel[t];
    const bool last = m_typeLeft[t] == 1;
    const std::uint16_t *cells = m_rowCells + static_cast<std::size_t>(row) * m_rowStride;
    const int c = m_types[t].cells;
    for (int i = 0; i < c; ++i)
        m_board[cells[i]] = label;

    if (last && m_activeTypes == 1) {
        RecordSolution();
        for (int i = 0; i < c; ++i)
            m_board[cells[i]] = 0;
        return;
    }

    const std::size_t W = static_cast<std::size_t>(m_words);
    const std::uint64_t *active = m_active + static_cast<std::size_t>(depth) * W;
    std::uint64_t *next = m_active + static_cast<std::size_t>(depth + 1) * W;
    const std::size_t FW = static_cast<std::size_t>(m_freeWords);
    std::uint64_t *nextFree = m_free + static_cast<std::size_t>(depth + 1) * FW;
    std::memcpy(nextFree, m_free + static_cast<std::size_t>(depth) * FW, FW * 8);
    for (int i = 0; i < c; ++i)
        nextFree[cells[i] >> 6] &= ~(std::uint64_t(1) << (cells[i] & 63));
    m_coverReady[depth + 1] = 0;

    // Rows of this type that the order excludes: all of them for its last
    // figure, those up to the placed one in the ordered branching.
    const int rangeLo = m_typeFirst[t];
    const int rangeHi = last ? m_typeFirst[t + 1] - 1 : dropThrough;

    if (m_useCellMasks) {
        // Dropped rows: the usable ones that touch a new cell, and the range.
        std::uint64_t *dropped = m_scratch;
        const std::uint64_t *m0 = m_cellMask + cells[0] * W;
        for (std::size_t w = 0; w < W; ++w)
            dropped[w] = m0[w];
        for (int i = 1; i < c; ++i) {
            const std::uint64_t *m = m_cellMask + cells[i] * W;
            for (std::size_t w = 0; w < W; ++w)
                dropped[w] |= m[w];
        }
        for (int w = rangeLo >> 6; rangeHi >= rangeLo && w <= rangeHi >> 6; ++w)
            dropped[w] |= RangeMask(w, rangeLo, rangeHi);
        for (std::size_t w = 0; w < W; ++w)
            next[w] = active[w] & ~dropped[w];
    } else {
        std::memcpy(next, active, W * 8);
        for (int i = 0; i < c; ++i) {
            const int end = m_colFirst[cells[i] + 1];
            for (int k = m_colFirst[cells[i]]; k < end; ++k) {
                const int r = m_colRows[k];
                next[r >> 6] &= ~(std::uint64_t(1) << (r & 63));
            }
        }
        for (int w = rangeLo >> 6; rangeHi >= rangeLo && w <= rangeHi >> 6; ++w)
            next[w] &= ~RangeMask(w, rangeLo, rangeHi);
    }

    // Usable rows per type: a population count over the type's rows.
    const std::size_t typeCount = static_cast<std::size_t>(m_typeCount);
    std::int32_t *typeActive = m_typeActive + static_cast<std::size_t>(depth + 1) * typeCount;
    const int typeHead = m_typeCount;
    for (int u = m_typeNext[typeHead]; u != typeHead; u = m_typeNext[u]) {
        const int lo = m_typeFirst[u], hi = m_typeFirst[u + 1] - 1;
        int n = 0;
        for (int w = lo >> 6; hi >= lo && w <= hi >> 6; ++w)
            n += __builtin_popcountll(next[w] & RangeMask(w, lo, hi));
        typeActive[u] = n;
    }

    if (last) {
        m_typeNext[m_typePrev[t]] = m_typeNext[t];
        m_typePrev[m_typeNext[t]] = m_typePrev[t];
        --m_activeTypes;
    } else {
        ++m_typeLabel[t];
        --m_typeLeft[t];
    }

    // A type left with fewer usable placements than figures ends this branch.
    bool shortage = false;
    for (int u = m_typeNext[typeHead]; u != typeHead; u = m_typeNext[u]) {
        if (typeActive[u] < m_typeLeft[u]) {
            shortage = true;
            break;
        }
    }
    if (shortage)
        ++m_typeDeadEnds;
    else
        Search(depth + 1);

    if (last) {
        m_typeNext[m_typePrev[t]] = t;
        m_typePrev[m_typeNext[t]] = t;
        ++m_activeTypes;
    } else {
        --m_typeLabel[t];
        ++m_typeLeft[t];
    }
    for (int i = 0; i < c; ++i)
        m_board[cells[i]] = 0;
}

} // namespace solver
