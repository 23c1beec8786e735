// One depth-first search over the placement matrix: the board, the figures
// left per type, the frames of levels and the counters. The solver runs one
// for the whole tree; the same searcher can run any subtree below a node.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/search_matrix.h"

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
    // Split searches (TSearcher::Mode): a node on the split level was reached
    // with the branch indices `path` above it (Enumerate), or is about to be
    // searched (Replay: true when the sink took its results instead).
    virtual void Job(const std::int32_t *) {}
    virtual bool Consume() { return false; }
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

class TSearcher
{
public:
    // How the nodes on the split level are handled: searched (Direct), only
    // reported with their path (Enumerate), searched for the one path given
    // while every other branch above is skipped (Follow), or offered to the
    // sink, which may have the results of a Follow search (Replay). Every mode
    // runs the levels above the split exactly as Direct does.
    enum class Mode
    {
        Direct,
        Enumerate,
        Follow,
        Replay,
    };

    void Init(const TSearchSetup &setup, TSearchSink *sink, const std::atomic<bool> *stop);
    void SetMode(Mode mode, int splitLevel, const std::int32_t *path = nullptr)
    {
        m_mode = mode;
        m_split = splitLevel;
        m_path = path;
    }
    // The whole tree from level 0.
    void Run() { Search(0); }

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

    // A branch about to be placed on level `depth`, with its index among the node's.
    bool Follows(int depth, std::int32_t branch)
    {
        m_pathNow[static_cast<std::size_t>(depth)] = branch;
        return m_mode != Mode::Follow || depth >= m_split || m_path[depth] == branch;
    }

    Mode m_mode = Mode::Direct;
    int m_split = -1;
    const std::int32_t *m_path = nullptr;
    std::vector<std::int32_t> m_pathNow; // branch index per level of the current node
    const TSearchSetup *m_setup = nullptr;
    TSearchSink *m_sink = nullptr;
    const std::atomic<bool> *m_stop = nullptr;

    std::vector<std::unique_ptr<TFrame>> m_frames; // the top frame and the narrowed ones
    int m_frameDepth = 0;

    std::vector<std::uint8_t> m_board;       // label per field cell, 0 = free
    std::vector<std::int32_t> m_typeLeft;    // figures left per type
    std::vector<std::uint8_t> m_typeLabel;   // next label per type
    std::vector<std::int32_t> m_typePrev;    // types with figures left, header = type count
    std::vector<std::int32_t> m_typeNext;
    std::vector<std::uint64_t> m_scratch;    // one row bitset per frame
    int m_activeTypes = 0;
};

} // namespace solver
