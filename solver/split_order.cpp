// SPDX-License-Identifier: GPL-3.0-or-later
// The search order cut into parts at the nodes of one depth, for searches
// of the parts apart.
#include "model/task.h"
#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace solver {

namespace {

// Reports nothing: the frontier is read from the searcher.
class TQuietSink final : public TSearchSink
{
  public:
    void Filling(const std::uint8_t *) override {}
    void Tick(int) override {}
};

// Positions at most; their branch indices take 4 bytes each.
constexpr std::size_t kMostFrontierInts = std::size_t(16) << 20;

} // namespace

// Prepares the task, then runs the search from level 0 to growing depths to collect every node of
// one depth in search order with its progress fraction. It then cuts each given part at frontier
// nodes that lie strictly inside it. If depth 1 already overflows, `fractions` stays empty, so no
// cut is made and `parts` comes back unchanged.
bool TSolver::SplitOrder(const model::TTask &task, int count,
                         std::vector<TSearchState::TPart> &parts, std::stop_token stop)
{
    // No parts given stands for one part with empty start and end, the whole search order.
    if (parts.empty())
        parts.push_back({});
    // There are already enough parts, so no Prepare is needed and nothing is cut.
    if (count <= static_cast<int>(parts.size()))
        return true;
    if (!Prepare(task, std::move(stop)))
        return false;
    try {
        // The shallowest depth with enough nodes, or the deepest that fits.
        TQuietSink sink;
        TSearcher searcher;
        std::vector<std::int32_t> frontier;
        std::vector<double> fractions;
        int depth = 0;
        for (int d = 1; d <= m_figures; ++d) {
            searcher.Init(m_setup, &sink, &m_halt);
            // Each depth is searched afresh. Its capacity is divided by d, so a frontier never
            // holds more than about kMostFrontierInts branch indices.
            searcher.SetFrontier(d, kMostFrontierInts / static_cast<std::size_t>(d));
            searcher.Run();
            // This depth does not fit, so the last depth that fitted is kept.
            if (searcher.frontierFull)
                break;
            const bool more = searcher.frontierFractions.size() > fractions.size();
            frontier.swap(searcher.frontier);
            fractions.swap(searcher.frontierFractions);
            depth = d;
            // For example, with count 8 the search stops at the first depth with at least 32
            // nodes. It also stops when a depth has no more nodes than the one before.
            if (fractions.size() >= static_cast<std::size_t>(count) * 4 || !more)
                break;
        }
        // The work data of Prepare is released on both outcomes.
        ReleaseWork();
        if (Halted()) {
            // Stopped: the frontier may be incomplete.
            m_lastEnd = SolveEnd::Stopped;
            return false;
        }
        m_lastEnd = SolveEnd::Finished;

        // Every part cut at the frontier's nodes inside it, about evenly.
        const auto d = static_cast<std::size_t>(depth);
        const std::size_t nodes = fractions.size();
        std::vector<std::size_t> inside; // frontier nodes that may start a part
        std::size_t p = 0;
        // Frontier nodes and parts are both in search order, so `p` only moves forward in a single
        // merge pass.
        for (std::size_t i = 0; i < nodes; ++i) {
            const TPosition at(frontier.begin() + static_cast<std::ptrdiff_t>(i * d),
                               frontier.begin() + static_cast<std::ptrdiff_t>((i + 1) * d));
            // A part's end is exclusive. An empty end means the part runs to the end of the tree.
            while (p < parts.size() && !parts[p].end.empty() && !(at < parts[p].end))
                ++p;
            if (p == parts.size())
                break;
            // A node equal to a part's start would give an empty piece, so it is not used as a
            // cut.
            if (parts[p].start < at)
                inside.push_back(i);
        }
        // The number of cuts is capped so that the result has at most `count` parts. For example,
        // 1 part, count 8 and 40 inside nodes give 7 cuts.
        const std::size_t cuts =
            std::min(inside.size(), static_cast<std::size_t>(count) - parts.size());
        std::vector<TSearchState::TPart> result;
        std::size_t next = 0; // the next cut among `inside`
        for (const TSearchState::TPart &part : parts) {
            TSearchState::TPart piece = part;
            double before = part.startFraction;
            while (next < cuts) {
                // The chosen indices are spread evenly over `inside`. With 40 inside nodes and 7
                // cuts, the indices are 0, 5, 11, 17, 22, 28 and 34.
                const std::size_t i = inside[(next * inside.size()) / cuts];
                const TPosition at(frontier.begin() + static_cast<std::ptrdiff_t>(i * d),
                                   frontier.begin() + static_cast<std::ptrdiff_t>((i + 1) * d));
                // This cut belongs to a later part, so `next` is left for that part's turn.
                if (!part.end.empty() && !(at < part.end))
                    break;
                ++next;
                if (!(piece.start < at))
                    continue;
                double f = fractions[i];
                // A NaN fraction takes the previous boundary. Clamping keeps the fractions
                // nondecreasing within the part's range.
                f = std::isnan(f) ? before : std::clamp(f, before, part.endFraction);
                piece.end = at;
                piece.endFraction = f;
                result.push_back(piece);
                piece.start = at;
                piece.startFraction = before = f;
            }
            piece.end = part.end;
            piece.endFraction = part.endFraction;
            result.push_back(std::move(piece));
        }
        parts = std::move(result);
        return true;
    } catch (const std::bad_alloc &) {
        Fail();
        ReleaseWork();
        m_lastEnd = SolveEnd::OutOfMemory;
        return false;
    }
}

bool TSolver::KeepFound(const std::uint8_t *stored)
{
    // Whether a solution was kept is read from the count growing, since RestoreSolution may add
    // nothing.
    if (SolutionCount() >= m_limit || m_outOfMemory)
        return false;
    const int before = SolutionCount();
    try {
        RestoreSolution(stored);
    } catch (const std::bad_alloc &) {
        Fail();
    }
    return SolutionCount() > before;
}

} // namespace solver
