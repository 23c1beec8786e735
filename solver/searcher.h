// SPDX-License-Identifier: GPL-3.0-or-later
// One depth-first search over the placement matrix: the board, the figures
// left per type, the frames of levels and the counters. The solver runs one
// for the whole tree; the same searcher can run any subtree below a node.
#pragma once

#include "solver/search_matrix.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace solver {

struct TFigType;

// What the search reports: complete fillings and its progress ticks.
class TSearchSink
{
  public:
    virtual ~TSearchSink() = default;
    // A complete filling: per field cell the label of its figure.
    virtual void Filling(const std::uint8_t *board) = 0;
    // Every kProgressNodes + 1 node entries, with the level of the node.
    virtual void Tick(int depth) = 0;
    // A segment search (TSearcher::Mode::Segment) is entering a node at `depth`
    // while another thread waits for work: the sink may split the rest off.
    virtual void Wanted(int /*depth*/) {}
};

// When the search narrows its matrix and how it finds cover counts; the
// results are the same for any values.
struct TSearchTuning
{
    // A node continues on a narrowed matrix when its matrix has at least
    // narrowMinWords words per row bitset and narrowRatio times its usable rows.
    int narrowMinWords = 24;
    int narrowRatio = 3;
    // Up to this many words per row bitset, a cell's cover count is counted from
    // its mask when looked at; above, the counts are carried from level to level.
    int countWords = 40;
};

struct TSearchSetup
{
    const TFigType *types = nullptr;
    int typeCount = 0;
    int figures = 0; // levels 0..figures - 1 place a figure each
    int cells = 0;   // field cells
    const TMatrix *top = nullptr;
    TMatrix::MaskUse masks = TMatrix::MaskUse::Auto;
    TSearchTuning tuning;
};

// A position in the search order: the branch index taken on each level from
// level 0 down. A position stands for the node (or filling) that these
// branches lead to; positions compare in the order the search meets them,
// which is lexicographic order with a prefix before its extensions.
using TPosition = std::vector<std::int32_t>;

class TSearcher
{
  public:
    // Direct: the whole tree. Segment: the part of the search order from one
    // position up to (not including) another, which may be split further while
    // it runs (Split). Unwind: the path of one filling, then, once the sink
    // has stopped the search there, every later branch on the way back up, as
    // a search stopped at that filling meets them.
    // Frontier: the nodes of one depth (their positions), without searching
    // below them.
    enum class Mode
    {
        Direct,
        Segment,
        Unwind,
        Frontier,
    };

    void Init(const TSearchSetup &setup, TSearchSink *sink, const std::atomic<bool> *stop);
    // The part [start, end) of the search order (an empty end: to the end of
    // the tree); Wanted is offered to the sink while `wanted` is above 0.
    void SetSegment(const TPosition &start, const TPosition &end, const std::atomic<int> *wanted);
    // The filling at `path` (one branch per level) and what the search meets
    // after it on its way back up.
    void SetUnwind(const TPosition &path);
    // Collects the positions of the nodes at `depth` (at most `most` of
    // them; beyond, `frontierFull` is set and the rest left out) into
    // `frontier` (depth branches each, one after another) with their
    // progress fractions.
    void SetFrontier(int depth, std::size_t most);
    std::vector<std::int32_t> frontier;
    std::vector<double> frontierFractions;
    bool frontierFull = false;
    // The whole tree from level 0, or the segment or path set.
    void Run() { Search(0); }

    // Splits the rest of a running segment off at a node entry at `depth` (or
    // at a filling, depth = figures): the untaken branches of a level above
    // (the later half of them with keepHalf), with everything after them up
    // to this segment's end, become `start`..`end`, and this search ends
    // before them; it keeps no more than about 16 * minNodes nodes of
    // branches of that level. SplitLevel picks the level (minNodes 0: the
    // deepest one with a branch left); false when no level qualifies.
    bool Split(int depth, std::uint64_t minNodes, bool keepHalf, TPosition &start, TPosition &end);
    // Whether Split would succeed, without changing anything.
    bool CanSplit(int depth, std::uint64_t minNodes) const
    {
        return SplitLevel(depth, minNodes) >= 0;
    }
    // The branch indices of the current path, one per level.
    const std::int32_t *Path() const { return m_pathNow.data(); }
    // Progress fraction of a position that Split gave, while the search is
    // still where it split (approximate where a node branches on a cell).
    double FractionAt(const TPosition &position) const;

    // Counters
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
    std::uint64_t nodes = 0;
    int nodeCounter = 0; // node entries since the last tick

    // Per level the size of the node's branching and the branch being explored.
    std::vector<std::uint32_t> branchTotal;
    std::vector<std::uint32_t> branchCurrent;

  private:
    void Search(int depth);
    void Node(int depth);
    void Place(int depth, int t, int row, int dropThrough);
    void EnsureCover(int depth);
    // Continues the node at `depth` on a narrowed matrix when its usable rows
    // are a small part of the current one; true when it did.
    bool Narrowed(int depth);
    TFrame &Frame() { return *m_frames[static_cast<std::size_t>(m_frameDepth)]; }

    // A branch about to be placed on level `depth`, with its index among the
    // node's: false when the mode skips it.
    bool Follows(int depth, std::int32_t branch)
    {
        const auto d = static_cast<std::size_t>(depth);
        m_pathNow[d] = branch;
        if (m_mode == Mode::Direct)
            return true;
        if (m_mode == Mode::Frontier)
            return FrontierFollows(d);
        return m_mode == Mode::Segment ? SegmentFollows(d, branch) : UnwindFollows(d, branch);
    }
    bool FrontierFollows(std::size_t d);
    bool SegmentFollows(std::size_t d, std::int32_t branch);
    bool UnwindFollows(std::size_t d, std::int32_t branch);
    // The level Split takes, and how many nodes its branches likely have (0:
    // not known); -1 when none.
    int SplitLevel(int depth, std::uint64_t minNodes, std::uint64_t *branchNodes = nullptr) const;

    Mode m_mode = Mode::Direct;
    TPosition m_start; // Segment: first position; Unwind: the filling's path
    TPosition m_end;   // Segment: first position after it (empty: none)
    const std::atomic<int> *m_wanted = nullptr;
    std::size_t m_frontierDepth = 0; // Frontier: the depth collected
    std::size_t m_frontierMost = 0;
    std::vector<std::int32_t> m_pathNow; // branch index per level of the current node
    // Segment: per level of the current path
    std::vector<std::int32_t> m_branches;     // branches of the node
    std::vector<std::int32_t> m_branchEnd;    // branches from this index on lie outside the segment
    std::vector<std::uint8_t> m_onStart;      // the path so far is a prefix of m_start
    std::vector<std::uint8_t> m_onEnd;        // the path so far is a prefix of m_end
    std::vector<std::uint64_t> m_nodeStart;   // nodes when the node was entered
    std::vector<std::uint64_t> m_branchStart; // nodes when its current branch began
    std::vector<std::uint32_t> m_taken;       // branches of the node begun so far
    const TSearchSetup *m_setup = nullptr;
    TSearchSink *m_sink = nullptr;
    const std::atomic<bool> *m_stop = nullptr;

    std::vector<std::unique_ptr<TFrame>> m_frames; // the top frame and the narrowed ones
    int m_frameDepth = 0;

    std::vector<std::uint8_t> m_board;     // label per field cell, 0 = free
    std::vector<std::int32_t> m_typeLeft;  // figures left per type
    std::vector<std::uint8_t> m_typeLabel; // next label per type
    std::vector<std::int32_t> m_typePrev;  // types with figures left, header = type count
    std::vector<std::int32_t> m_typeNext;
    std::vector<std::uint64_t> m_scratch; // one row bitset per frame
    int m_activeTypes = 0;
};

} // namespace solver
