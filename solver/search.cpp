// SPDX-License-Identifier: GPL-3.0-or-later
// The search: the depth-first placing of figures with the branching rule and
// the dead-end counts, on the current frame's matrix.
#include "solver/searcher.h"
#include "solver/solver.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace solver {
namespace {

constexpr int kNoBound = 100000;            // starting bound of the smallest slack and cover
constexpr std::int32_t kNoEnd = 0x7fffffff; // a level without an end of its own
inline bool TestBit(const std::uint64_t *bits, int i)
{
    return (bits[i >> 6] >> (i & 63)) & 1;
}

inline int LowestBit(std::uint64_t w)
{
    return std::countr_zero(w);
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

// Lowers the cover counts by the rows usable before and not now; `words`
// lists the words of `before` that may be nonzero.
template <int N>
void SubtractRows(const TMatrix &m, std::int32_t *cover, const std::uint64_t *before,
                  const std::uint64_t *now, const std::int32_t *words, int wordCount)
{
    const std::uint16_t *cells = m.rowCells.data();
    const std::size_t *start = m.rowStart.data();
    for (int k = 0; k < wordCount; ++k) {
        const int w = words[k];
        std::uint64_t bits = before[w] & ~now[w];
        while (bits) {
            const int r = w * 64 + LowestBit(bits);
            bits &= bits - 1;
            const std::uint16_t *p = cells + start[r];
            if constexpr (N > 0) {
                for (int i = 0; i < N; ++i)
                    --cover[p[i]];
            } else {
                const std::uint16_t *end = cells + start[r + 1];
                for (; p != end; ++p)
                    --cover[*p];
            }
        }
    }
}

// The usable rows of the next level: those of `here` that touch none of the
// placed row's cells and lie outside the rows lo..hi, with the list of its
// nonzero words. The next level's old nonzero words are cleared first, so its
// whole bitset is valid.
template <int N>
void DropRows(const TMatrix &m, const std::uint16_t *cells, int c, int lo, int hi,
              const TFrame::TLevel &here, TFrame::TLevel &there, std::uint64_t *scratch)
{
    const auto W = static_cast<std::size_t>(m.words);
    const std::uint64_t *active = here.active.data();
    const std::int32_t *words = here.words.data();
    const int wordCount = here.wordCount;
    std::uint64_t *next = there.active.data();
    std::int32_t *nextWords = there.words.data();
    for (int k = 0; k < there.wordCount; ++k)
        next[nextWords[k]] = 0;
    const int rangeFirst = hi >= lo ? lo >> 6 : 1;
    const int rangeLast = hi >= lo ? hi >> 6 : 0;
    int n = 0;
    if constexpr (N > 0) {
        const std::uint64_t *mask[N];
        for (int i = 0; i < N; ++i)
            mask[i] = m.cellMask.data() + cells[i] * W;
        for (int k = 0; k < wordCount; ++k) {
            const int w = words[k];
            std::uint64_t dropped = mask[0][w];
            for (int i = 1; i < N; ++i)
                dropped |= mask[i][w];
            if (w >= rangeFirst && w <= rangeLast)
                dropped |= RangeMask(w, lo, hi);
            const std::uint64_t v = active[w] & ~dropped;
            next[w] = v;
            nextWords[n] = w;
            n += v != 0;
        }
    } else {
        for (int k = 0; k < wordCount; ++k)
            scratch[words[k]] = 0;
        for (int i = 0; i < c; ++i) {
            const std::uint64_t *mi = m.cellMask.data() + cells[i] * W;
            for (int k = 0; k < wordCount; ++k)
                scratch[words[k]] |= mi[words[k]];
        }
        for (int k = 0; k < wordCount; ++k) {
            const int w = words[k];
            std::uint64_t dropped = scratch[w];
            if (w >= rangeFirst && w <= rangeLast)
                dropped |= RangeMask(w, lo, hi);
            const std::uint64_t v = active[w] & ~dropped;
            next[w] = v;
            nextWords[n] = w;
            n += v != 0;
        }
    }
    there.EndWords(n, m.words - 1);
}

} // namespace

void TSearcher::Init(const TSearchSetup &setup, TSearchSink *sink, const std::atomic<bool> *stop)
{
    m_setup = &setup;
    m_sink = sink;
    m_stop = stop;
    typeDeadEnds = cellDeadEnds = nodes = 0;
    nodeCounter = 0;
    const auto types = static_cast<std::size_t>(setup.typeCount);
    branchTotal.assign(static_cast<std::size_t>(setup.figures) + 1, 0);
    branchCurrent.assign(static_cast<std::size_t>(setup.figures) + 1, 0);
    m_board.assign(static_cast<std::size_t>(setup.cells), 0);
    m_typeLeft.assign(types + 1, 0);
    m_typeLabel.assign(types + 1, 0);
    m_typePrev.assign(types + 1, 0);
    m_typeNext.assign(types + 1, 0);
    for (int t = 0; t < setup.typeCount; ++t) {
        m_typeLeft[static_cast<std::size_t>(t)] = setup.types[t].count;
        m_typeLabel[static_cast<std::size_t>(t)] = setup.types[t].label;
    }
    const int head = setup.typeCount;
    for (int t = 0; t <= head; ++t) {
        m_typePrev[static_cast<std::size_t>(t)] = t == 0 ? head : t - 1;
        m_typeNext[static_cast<std::size_t>(t)] = t == head ? 0 : t + 1;
    }
    m_typePrev[static_cast<std::size_t>(head)] = head == 0 ? head : head - 1;
    if (head == 0)
        m_typeNext[static_cast<std::size_t>(head)] = head;
    m_activeTypes = setup.typeCount;
    if (m_frames.empty())
        m_frames.push_back(std::make_unique<TFrame>());
    m_frameDepth = 0;
    m_frames[0]->Start(*setup.top, 0, setup.figures + 1, setup.typeCount);
    m_scratch.assign(static_cast<std::size_t>(setup.top->words), 0);
    const std::size_t levels = static_cast<std::size_t>(setup.figures) + 1;
    m_pathNow.assign(levels, 0);
    m_branches.assign(levels, 0);
    m_branchEnd.assign(levels, kNoEnd);
    m_onStart.assign(levels, 0);
    m_onEnd.assign(levels, 0);
    m_nodeStart.assign(levels, 0);
    m_branchStart.assign(levels, 0);
    m_taken.assign(levels, 0);
    m_mode = Mode::Direct;
    m_start.clear();
    m_end.clear();
    m_wanted = nullptr;
}

void TSearcher::SetSegment(const TPosition &start, const TPosition &end,
                           const std::atomic<int> *wanted)
{
    m_mode = Mode::Segment;
    m_start = start;
    m_end = end;
    m_wanted = wanted;
    m_onStart[0] = 1;
    m_onEnd[0] = 1;
    m_branchEnd[0] = end.empty() ? kNoEnd : end.size() == 1 ? end[0] : end[0] + 1;
}

void TSearcher::SetUnwind(const TPosition &path)
{
    m_mode = Mode::Unwind;
    m_start = path;
    m_end.clear();
}

bool TSearcher::SegmentFollows(std::size_t d, std::int32_t branch)
{
    const bool onStart = m_onStart[d] && d < m_start.size();
    if (onStart && branch < m_start[d])
        return false;
    if (branch >= m_branchEnd[d])
        return false;
    m_branchStart[d] = nodes;
    ++m_taken[d];
    const std::size_t c = d + 1;
    if (c < m_onStart.size()) {
        m_onStart[c] = onStart && branch == m_start[d];
        const bool onEnd = m_onEnd[d] && d < m_end.size() && branch == m_end[d];
        m_onEnd[c] = onEnd;
        m_branchEnd[c] =
            onEnd && c < m_end.size() ? (c + 1 == m_end.size() ? m_end[c] : m_end[c] + 1) : kNoEnd;
    }
    return true;
}

void TSearcher::SetFrontier(int depth, std::size_t most)
{
    m_mode = Mode::Frontier;
    m_frontierDepth = static_cast<std::size_t>(depth);
    m_frontierMost = most;
    frontier.clear();
    frontierFractions.clear();
    frontierFull = false;
}

bool TSearcher::FrontierFollows(std::size_t d)
{
    if (d + 1 < m_frontierDepth)
        return !frontierFull;
    if (frontierFractions.size() >= m_frontierMost) {
        frontierFull = true;
        return false;
    }
    const TPosition position(m_pathNow.begin(),
                             m_pathNow.begin() + static_cast<std::ptrdiff_t>(d) + 1);
    frontier.insert(frontier.end(), position.begin(), position.end());
    frontierFractions.push_back(FractionAt(position));
    return false;
}

bool TSearcher::UnwindFollows(std::size_t d, std::int32_t branch)
{
    if (d >= m_start.size())
        return false;
    // Up to the filling only its path; after it every later branch.
    return m_stop->load(std::memory_order_relaxed) ? branch > m_start[d] : branch == m_start[d];
}

int TSearcher::SplitLevel(int depth, std::uint64_t minNodes, std::uint64_t *branchNodes) const
{
    // Per level with a branch left, the size its next branch likely has: that
    // of the completed ones on average, or of the current one so far if that
    // is more. Levels on the way to the segment's start are left alone: what
    // follows their branch comes after all the rest of the segment, and the
    // search gets to their next branches soon enough. The level is the
    // deepest one whose estimate reaches a
    // quarter of minNodes once one reaches minNodes: siblings that began at the
    // same time reach it one after another, the shallowest first. Where that
    // one's branches are far bigger than minNodes and smaller ones lie below,
    // the biggest of those: work far ahead of the others may be past the
    // solution limit.
    if (static_cast<std::size_t>(depth) < m_start.size())
        return -1; // still on the way to the start
    int deepest = -1;
    int below = -1; // the shallowest level below `deepest` with a branch left
    std::uint64_t deepestEstimate = 0;
    bool reached = false;
    for (int j = depth - 1; j >= 0; --j) {
        const auto u = static_cast<std::size_t>(j);
        const std::int32_t end = std::min(m_branchEnd[u], m_branches[u]);
        if (m_pathNow[u] + 1 >= end)
            continue;
        if (minNodes == 0)
            return j;
        if (m_onStart[u] && u < m_start.size() && m_pathNow[u] == m_start[u])
            break; // on the way to the start: what follows is far
        const std::uint64_t completed =
            m_taken[u] > 1 ? (m_branchStart[u] - m_nodeStart[u]) / (m_taken[u] - 1) : 0;
        const std::uint64_t estimate = std::max(completed, nodes - m_branchStart[u]);
        if (deepest < 0 && estimate >= minNodes / 4) {
            deepest = j;
            deepestEstimate = estimate;
        } else if (deepest < 0) {
            below = j;
        }
        reached = reached || estimate >= minNodes;
    }
    if (!reached)
        return -1;
    if (deepestEstimate > 64 * minNodes && below >= 0)
        return below; // its estimate is below minNodes / 4
    if (branchNodes)
        *branchNodes = deepestEstimate;
    return deepest;
}

bool TSearcher::Split(int depth, std::uint64_t minNodes, bool keepHalf, TPosition &start,
                      TPosition &end)
{
    std::uint64_t branchNodes = 0;
    const int level = SplitLevel(depth, minNodes, &branchNodes);
    if (level < 0)
        return false;
    const auto j = static_cast<std::size_t>(level);
    start.assign(m_pathNow.begin(), m_pathNow.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    // Half of the branches left, unless they add up to far more than minNodes:
    // the new part should start close to where this search is.
    const std::int32_t spare = std::min(m_branchEnd[j], m_branches[j]) - m_pathNow[j] - 1;
    std::int32_t keep = keepHalf ? spare / 2 : 0;
    if (branchNodes > 0)
        keep = static_cast<std::int32_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(keep), 16 * minNodes / branchNodes));
    start[j] += 1 + keep;
    end = m_end;
    m_end = start;
    // This search now ends before the new start: after the current branch of
    // every level above it and before the start's branch on its level; below
    // it nothing changes (the old end lay after this branch).
    for (std::size_t k = 0; k < j; ++k) {
        m_branchEnd[k] = m_pathNow[k] + 1;
        m_onEnd[k] = 1;
    }
    m_branchEnd[j] = start[j];
    m_onEnd[j] = 1;
    for (std::size_t k = j + 1; k <= static_cast<std::size_t>(depth); ++k)
        m_onEnd[k] = 0;
    return true;
}

double TSearcher::FractionAt(const TPosition &position) const
{
    auto u = position.size() - 1;
    if (branchTotal[u] == 0)
        return std::numeric_limits<double>::quiet_NaN();
    // Branches on a cell count by their type: the fraction of the current one.
    const double at = branchTotal[u] == static_cast<std::uint32_t>(m_branches[u])
                          ? position[u]
                          : branchCurrent[u] + 1.0;
    double f = std::min(1.0, at / branchTotal[u]);
    while (u-- > 0) {
        if (branchTotal[u] == 0)
            return std::numeric_limits<double>::quiet_NaN();
        f = (f + branchCurrent[u]) / branchTotal[u];
    }
    return f;
}

void TSearcher::EnsureCover(int depth)
{
    TFrame &f = Frame();
    TFrame::TLevel &l = f.Level(depth);
    if (l.coverReady)
        return;
    EnsureCover(depth - 1);
    const TFrame::TLevel &above = f.Level(depth - 1);
    std::copy(above.cover.begin(), above.cover.end(), l.cover.begin());
    const TMatrix &m = *f.m;
    // The rows the level above could use and this one cannot.
    std::int32_t *cover = l.cover.data();
    const std::uint64_t *before = above.active.data();
    const std::uint64_t *now = l.active.data();
    const std::int32_t *words = above.words.data();
    const int n = above.wordCount;
    switch (m.uniform) {
    case 3:
        SubtractRows<3>(m, cover, before, now, words, n);
        break;
    case 4:
        SubtractRows<4>(m, cover, before, now, words, n);
        break;
    case 5:
        SubtractRows<5>(m, cover, before, now, words, n);
        break;
    case 6:
        SubtractRows<6>(m, cover, before, now, words, n);
        break;
    default:
        SubtractRows<0>(m, cover, before, now, words, n);
        break;
    }
    l.coverReady = true;
}

void TSearcher::Search(int depth)
{
    if (m_stop->load(std::memory_order_relaxed))
        return;
    if (m_mode == Mode::Segment) {
        m_nodeStart[static_cast<std::size_t>(depth)] = nodes;
        m_taken[static_cast<std::size_t>(depth)] = 0;
        if (m_wanted->load(std::memory_order_relaxed) > 0)
            m_sink->Wanted(depth);
    }
    if (nodeCounter > kProgressNodes) {
        nodeCounter = 0;
        m_sink->Tick(depth);
    }
    ++nodeCounter;
    ++nodes;
    if (!Narrowed(depth))
        Node(depth);
}

bool TSearcher::Narrowed(int depth)
{
    TFrame &f = Frame();
    const TMatrix &m = *f.m;
    if (m.words < m_setup->tuning.narrowMinWords)
        return false;
    TFrame::TLevel &l = f.Level(depth);
    const int head = m_setup->typeCount;
    std::int64_t usable = 0;
    for (int u = m_typeNext[static_cast<std::size_t>(head)]; u != head;
         u = m_typeNext[static_cast<std::size_t>(u)])
        usable += l.typeActive[static_cast<std::size_t>(u)];
    if (usable * m_setup->tuning.narrowRatio > m.rows)
        return false;
    const auto next = static_cast<std::size_t>(m_frameDepth) + 1;
    if (next == m_frames.size())
        m_frames.push_back(std::make_unique<TFrame>());
    TFrame &n = *m_frames[next];
    n.own.BuildNarrowed(m, l.active.data(), l.free.data(), head, m_setup->masks);
    n.Start(n.own, depth, m_setup->figures + 1, head);
    ++m_frameDepth;
    Node(depth);
    --m_frameDepth;
    return true;
}

void TSearcher::Node(int depth)
{
    TFrame &f = Frame();
    const TMatrix &m = *f.m;
    TFrame::TLevel &l = f.Level(depth);
    const std::uint64_t *active = l.active.data();
    const std::uint64_t *free = l.free.data();
    const std::int32_t *typeActive = l.typeActive.data();
    const auto d = static_cast<std::size_t>(depth);

    // Types: a shortage ends the node, a type without spare placements is placed
    // at once, otherwise remember the first type with the least slack.
    const int typeHead = m_setup->typeCount;
    int bestType = -1;
    int bestSlack = kNoBound;
    for (int t = m_typeNext[static_cast<std::size_t>(typeHead)]; t != typeHead;
         t = m_typeNext[static_cast<std::size_t>(t)]) {
        const int slack = typeActive[t] - m_typeLeft[static_cast<std::size_t>(t)];
        if (slack < 0) {
            ++typeDeadEnds;
            return;
        }
        if (slack == 0) {
            m_branches[d] = 1;
            branchTotal[d] = 1;
            branchCurrent[d] = 0;
            int row = m.typeFirst[static_cast<std::size_t>(t)];
            while (!TestBit(active, row))
                ++row;
            if (Follows(depth, 0))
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
    // With cell masks a cover count is a population count of the cell's usable
    // rows, made only for the cells looked at; else the counts of the level.
    const bool counted = m.masks && m.words <= m_setup->tuning.countWords;
    if (!counted)
        EnsureCover(depth);
    const std::int32_t *cover = l.cover.data();
    const auto W = static_cast<std::size_t>(m.words);
    const std::int32_t *words = l.words.data();
    const int wordCount = l.wordCount;
    int bestCell = -1;
    int bestCover = kNoBound;
    for (int w = 0; w < m.freeWords && bestCover > 1; ++w) {
        std::uint64_t bits = free[w];
        while (bits) {
            const int c = w * 64 + LowestBit(bits);
            bits &= bits - 1;
            int k = 0;
            if (counted) {
                const std::uint64_t *mask = m.cellMask.data() + static_cast<std::size_t>(c) * W;
                static_assert(TFrame::TLevel::kWordPad == 4);
                // Counted only until the cell cannot beat the best one, four
                // words at a time (the list's padding words are zero).
                for (int i = 0; i < wordCount && k < bestCover; i += 4)
                    k += std::popcount(mask[words[i]] & active[words[i]]) +
                         std::popcount(mask[words[i + 1]] & active[words[i + 1]]) +
                         std::popcount(mask[words[i + 2]] & active[words[i + 2]]) +
                         std::popcount(mask[words[i + 3]] & active[words[i + 3]]);
            } else {
                k = cover[c];
            }
            if (k <= 0) {
                ++cellDeadEnds;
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
        m_branches[d] = bestSlack + 1;
        branchTotal[d] = static_cast<std::uint32_t>(bestSlack) + 1;
        int row = m.typeFirst[static_cast<std::size_t>(bestType)];
        for (int j = 0; j <= bestSlack && j < m_branchEnd[d]; ++j, ++row) {
            while (!TestBit(active, row))
                ++row;
            branchCurrent[d] = static_cast<std::uint32_t>(j);
            if (Follows(depth, j))
                Place(depth, bestType, row, row);
        }
    } else if (bestCell >= 0) {
        // Every usable placement that covers the cell, in type order and list order.
        m_branches[d] = bestCover;
        branchTotal[d] = static_cast<std::uint32_t>(m_activeTypes);
        int lastType = -1;
        std::uint32_t typeIndex = 0;
        std::int32_t branch = 0;
        // False once the branches left lie outside the search's part.
        auto branchOn = [&](int row) {
            if (branch >= m_branchEnd[d])
                return false;
            const int t = m.rowType[static_cast<std::size_t>(row)];
            if (t != lastType) {
                typeIndex = 0;
                for (int u = m_typeNext[static_cast<std::size_t>(typeHead)]; u != t;
                     u = m_typeNext[static_cast<std::size_t>(u)])
                    ++typeIndex;
                lastType = t;
            }
            branchCurrent[d] = typeIndex;
            if (Follows(depth, branch++))
                Place(depth, t, row, -1);
            return true;
        };
        if (m.masks) {
            // The cell's usable rows word by word: ascending, as in its list.
            const std::uint64_t *mask = m.cellMask.data() + static_cast<std::size_t>(bestCell) * W;
            bool more = true;
            for (int i = 0; i < wordCount && more; ++i) {
                const int w = words[i];
                std::uint64_t bits = mask[w] & active[w];
                while (bits && more) {
                    more = branchOn(w * 64 + LowestBit(bits));
                    bits &= bits - 1;
                }
            }
        } else {
            const std::size_t end = m.colFirst[static_cast<std::size_t>(bestCell) + 1];
            for (std::size_t i = m.colFirst[static_cast<std::size_t>(bestCell)]; i < end; ++i) {
                const int row = m.colRows[i];
                if (TestBit(active, row) && !branchOn(row))
                    break;
            }
        }
    }
}

void TSearcher::Place(int depth, int t, int row, int dropThrough)
{
    TFrame &f = Frame();
    const TMatrix &m = *f.m;
    const auto ut = static_cast<std::size_t>(t);
    const std::uint8_t label = m_typeLabel[ut];
    const bool last = m_typeLeft[ut] == 1;
    const std::uint16_t *cells = m.Row(row);
    const int c = m.RowLength(row);
    const std::uint16_t *field = m.cellField.data();
    for (int i = 0; i < c; ++i)
        m_board[field[cells[i]]] = label;

    if (last && m_activeTypes == 1) {
        m_sink->Filling(m_board.data());
        for (int i = 0; i < c; ++i)
            m_board[field[cells[i]]] = 0;
        return;
    }

    TFrame::TLevel &here = f.Level(depth);
    TFrame::TLevel &there = f.Level(depth + 1);
    const std::uint64_t *active = here.active.data();
    std::uint64_t *next = there.active.data();
    std::uint64_t *nextFree = there.free.data();
    std::copy(here.free.begin(), here.free.end(), there.free.begin());
    for (int i = 0; i < c; ++i)
        nextFree[cells[i] >> 6] &= ~(std::uint64_t(1) << (cells[i] & 63));
    there.coverReady = false;

    // Rows of this type that the order excludes: all of them for its last
    // figure, those up to the placed one in the ordered branching.
    const int rangeLo = m.typeFirst[ut];
    const int rangeHi = last ? m.typeFirst[ut + 1] - 1 : dropThrough;

    if (m.masks) {
        switch (c) {
        case 3:
            DropRows<3>(m, cells, c, rangeLo, rangeHi, here, there, m_scratch.data());
            break;
        case 4:
            DropRows<4>(m, cells, c, rangeLo, rangeHi, here, there, m_scratch.data());
            break;
        case 5:
            DropRows<5>(m, cells, c, rangeLo, rangeHi, here, there, m_scratch.data());
            break;
        case 6:
            DropRows<6>(m, cells, c, rangeLo, rangeHi, here, there, m_scratch.data());
            break;
        default:
            DropRows<0>(m, cells, c, rangeLo, rangeHi, here, there, m_scratch.data());
            break;
        }
    } else {
        for (int k = 0; k < there.wordCount; ++k)
            next[there.words[static_cast<std::size_t>(k)]] = 0;
        for (int k = 0; k < here.wordCount; ++k) {
            const int w = here.words[static_cast<std::size_t>(k)];
            next[w] = active[w];
        }
        for (int i = 0; i < c; ++i) {
            const std::size_t end = m.colFirst[cells[i] + 1];
            for (std::size_t k = m.colFirst[cells[i]]; k < end; ++k) {
                const int r = m.colRows[k];
                next[r >> 6] &= ~(std::uint64_t(1) << (r & 63));
            }
        }
        for (int w = rangeLo >> 6; rangeHi >= rangeLo && w <= rangeHi >> 6; ++w)
            next[w] &= ~RangeMask(w, rangeLo, rangeHi);
        int n = 0;
        for (int k = 0; k < here.wordCount; ++k) {
            const int w = here.words[static_cast<std::size_t>(k)];
            there.words[static_cast<std::size_t>(n)] = w;
            n += next[w] != 0;
        }
        there.EndWords(n, m.words - 1);
    }

    // Usable rows per type: a population count over the type's rows. A type
    // left with fewer usable placements than figures ends this branch, and
    // the counting stops there.
    std::int32_t *typeActive = there.typeActive.data();
    const int typeHead = m_setup->typeCount;
    bool shortage = false;
    for (int u = m_typeNext[static_cast<std::size_t>(typeHead)]; u != typeHead;
         u = m_typeNext[static_cast<std::size_t>(u)]) {
        const TMatrix::TTypeWords &tw = m.typeWords[static_cast<std::size_t>(u)];
        int n = 0;
        if (tw.first == tw.last) {
            n = std::popcount(next[tw.first] & tw.firstMask & tw.lastMask);
        } else if (tw.first < tw.last) {
            n = std::popcount(next[tw.first] & tw.firstMask) +
                std::popcount(next[tw.last] & tw.lastMask);
            for (int w = tw.first + 1; w < tw.last; ++w)
                n += std::popcount(next[w]);
        }
        typeActive[u] = n;
        // The placed type needs one figure fewer; after its last it is gone.
        const int needed = m_typeLeft[static_cast<std::size_t>(u)] - (u == t ? 1 : 0);
        if (n < needed) {
            shortage = true;
            break;
        }
    }
    if (shortage) {
        ++typeDeadEnds;
        for (int i = 0; i < c; ++i)
            m_board[field[cells[i]]] = 0;
        return;
    }

    if (last) {
        m_typeNext[static_cast<std::size_t>(m_typePrev[ut])] = m_typeNext[ut];
        m_typePrev[static_cast<std::size_t>(m_typeNext[ut])] = m_typePrev[ut];
        --m_activeTypes;
    } else {
        ++m_typeLabel[ut];
        --m_typeLeft[ut];
    }
    Search(depth + 1);

    if (last) {
        m_typeNext[static_cast<std::size_t>(m_typePrev[ut])] = t;
        m_typePrev[static_cast<std::size_t>(m_typeNext[ut])] = t;
        ++m_activeTypes;
    } else {
        --m_typeLabel[ut];
        ++m_typeLeft[ut];
    }
    for (int i = 0; i < c; ++i)
        m_board[field[cells[i]]] = 0;
}

} // namespace solver
