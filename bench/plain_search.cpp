// SPDX-License-Identifier: GPL-3.0-or-later
// A straightforward bitmask search of the same order as the solver's, for
// timing the solver against it side by side (bench/plain_search.sh).
//
// It starts from the placements that TSolver::Prepare made and branches by
// the same rules (a type short of placements ends the node, a type without
// spare ones is placed at once, else the type with the least slack or the
// first free cell with the fewest covering placements), so it visits the same
// nodes and counts the same dead ends. Its data are the plain ones: every
// placement a bitmask over the field's cells, every level a list of the usable
// placements filtered from the level above by a mask test, cover counts
// carried from level to level. It counts fillings, not solutions (no symmetry
// or equal-figure reduction), and always runs to the end.
//
//   plain_search TASK.f3d   ->  "F fillings, D dead ends, N nodes, T s"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/check_task.h"
#include "solver/processor.h"
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class PlainSearch
{
  public:
    explicit PlainSearch(const solver::TSolver &prepared)
    {
        m_cells = prepared.CellCount();
        m_words = (m_cells + 63) / 64;
        m_types = prepared.TypeCount();
        m_left.resize(static_cast<std::size_t>(m_types));
        for (int t = 0; t < m_types; ++t) {
            const solver::TFigType &type = prepared.Type(t);
            m_left[static_cast<std::size_t>(t)] = type.count;
            for (int p = 0; p < type.placementCount; ++p) {
                m_rowCells.push_back(type.placements[p]);
                m_rowLength.push_back(type.cells);
                std::vector<std::uint64_t> mask(static_cast<std::size_t>(m_words), 0);
                for (int i = 0; i < type.cells; ++i)
                    mask[type.placements[p][i] >> 6] |= std::uint64_t(1)
                                                        << (type.placements[p][i] & 63);
                m_mask.insert(m_mask.end(), mask.begin(), mask.end());
            }
        }
        int figures = 0;
        for (const int n : m_left)
            figures += n;
        m_activeTypes = 0;
        for (const int n : m_left)
            m_activeTypes += n > 0;
        m_levels.resize(static_cast<std::size_t>(figures) + 1);
        Level &top = m_levels[0];
        top.typeStart.assign(static_cast<std::size_t>(m_types) + 1, 0);
        top.cover.assign(static_cast<std::size_t>(m_cells), 0);
        top.free.assign(static_cast<std::size_t>(m_words), 0);
        for (int c = 0; c < m_cells; ++c)
            top.free[static_cast<std::size_t>(c >> 6)] |= std::uint64_t(1) << (c & 63);
        int row = 0;
        for (int t = 0; t < m_types; ++t) {
            top.typeStart[static_cast<std::size_t>(t)] = static_cast<int>(top.rows.size());
            for (int p = 0; p < prepared.Type(t).placementCount; ++p, ++row) {
                top.rows.push_back(row);
                for (int i = 0; i < m_rowLength[static_cast<std::size_t>(row)]; ++i)
                    ++top.cover[m_rowCells[static_cast<std::size_t>(row)][i]];
            }
        }
        top.typeStart[static_cast<std::size_t>(m_types)] = static_cast<int>(top.rows.size());
    }

    void Run() { Search(0); }

    std::uint64_t fillings = 0;
    std::uint64_t deadEnds = 0;
    std::uint64_t nodes = 0;

  private:
    struct Level
    {
        std::vector<int> rows;      // usable placements in type order
        std::vector<int> typeStart; // per type its first entry of `rows`, plus an end
        std::vector<int> cover;     // usable placements per cell
        std::vector<std::uint64_t> free;
    };

    const std::uint64_t *Mask(int row) const
    {
        return m_mask.data() + static_cast<std::size_t>(row) * m_words;
    }
    int Usable(const Level &l, int t) const
    {
        return l.typeStart[static_cast<std::size_t>(t) + 1] -
               l.typeStart[static_cast<std::size_t>(t)];
    }

    void Search(int depth)
    {
        ++nodes;
        const Level &l = m_levels[static_cast<std::size_t>(depth)];
        int bestType = -1, bestSlack = 100000;
        for (int t = 0; t < m_types; ++t) {
            if (m_left[static_cast<std::size_t>(t)] == 0)
                continue;
            const int slack = Usable(l, t) - m_left[static_cast<std::size_t>(t)];
            if (slack < 0) {
                ++deadEnds;
                return;
            }
            if (slack == 0) {
                Place(depth, t, 0, true);
                return;
            }
            if (slack < bestSlack) {
                bestSlack = slack;
                bestType = t;
            }
        }
        int bestCell = -1, bestCover = 100000;
        for (int w = 0; w < m_words && bestCover > 1; ++w) {
            for (std::uint64_t bits = l.free[static_cast<std::size_t>(w)]; bits; bits &= bits - 1) {
                const int c = w * 64 + __builtin_ctzll(bits);
                const int k = l.cover[static_cast<std::size_t>(c)];
                if (k <= 0) {
                    ++deadEnds;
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
            for (int j = 0; j <= bestSlack; ++j)
                Place(depth, bestType, j, true);
            return;
        }
        const std::size_t word = static_cast<std::size_t>(bestCell >> 6);
        const std::uint64_t bit = std::uint64_t(1) << (bestCell & 63);
        for (int t = 0; t < m_types; ++t) {
            if (m_left[static_cast<std::size_t>(t)] == 0)
                continue;
            for (int i = 0; i < Usable(l, t); ++i) {
                const int row =
                    l.rows[static_cast<std::size_t>(l.typeStart[static_cast<std::size_t>(t)] + i)];
                if (Mask(row)[word] & bit)
                    Place(depth, t, i, false);
            }
        }
    }

    // Places entry i of type t's usable placements; `ordered`: the type's
    // earlier placements are dropped too.
    void Place(int depth, int t, int i, bool ordered)
    {
        const Level &l = m_levels[static_cast<std::size_t>(depth)];
        const auto ut = static_cast<std::size_t>(t);
        const int placed = l.rows[static_cast<std::size_t>(l.typeStart[ut] + i)];
        const bool last = m_left[ut] == 1;
        if (last && m_activeTypes == 1) {
            ++fillings;
            return;
        }
        Level &s = m_levels[static_cast<std::size_t>(depth) + 1];
        s.rows.clear();
        s.typeStart.assign(static_cast<std::size_t>(m_types) + 1, 0);
        s.cover = l.cover;
        s.free = l.free;
        const std::uint64_t *p = Mask(placed);
        int lo = m_words, hi = -1;
        for (int w = 0; w < m_words; ++w) {
            s.free[static_cast<std::size_t>(w)] &= ~p[w];
            if (p[w]) {
                lo = std::min(lo, w);
                hi = w;
            }
        }
        --m_left[ut];
        if (last)
            --m_activeTypes;
        bool shortage = false;
        for (int u = 0; u < m_types; ++u) {
            s.typeStart[static_cast<std::size_t>(u)] = static_cast<int>(s.rows.size());
            const int usable = Usable(l, u);
            for (int k = 0; k < usable; ++k) {
                const int q =
                    l.rows[static_cast<std::size_t>(l.typeStart[static_cast<std::size_t>(u)] + k)];
                bool drop = u == t && (last || (ordered ? k <= i : k == i));
                const std::uint64_t *m = Mask(q);
                for (int w = lo; w <= hi && !drop; ++w)
                    drop = (m[w] & p[w]) != 0;
                if (drop) {
                    for (int c = 0; c < m_rowLength[static_cast<std::size_t>(q)]; ++c)
                        --s.cover[m_rowCells[static_cast<std::size_t>(q)][c]];
                } else {
                    s.rows.push_back(q);
                }
            }
            if (m_left[static_cast<std::size_t>(u)] > 0 &&
                static_cast<int>(s.rows.size()) - s.typeStart[static_cast<std::size_t>(u)] <
                    m_left[static_cast<std::size_t>(u)])
                shortage = true;
        }
        s.typeStart[static_cast<std::size_t>(m_types)] = static_cast<int>(s.rows.size());
        if (shortage)
            ++deadEnds;
        else
            Search(depth + 1);
        ++m_left[ut];
        if (last)
            ++m_activeTypes;
    }

    int m_cells = 0;
    int m_words = 0;
    int m_types = 0;
    int m_activeTypes = 0;
    std::vector<int> m_left;
    std::vector<const std::uint16_t *> m_rowCells;
    std::vector<int> m_rowLength;
    std::vector<std::uint64_t> m_mask;
    std::vector<Level> m_levels;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: plain_search TASK.f3d\n", stderr);
        return 2;
    }
    if (!solver::ProcessorRunsSolver())
        return 2;
    auto task = std::make_unique<model::TTask>();
    model::FileError error;
    if (!model::ReadTaskInto(*task, argv[1], &error)) {
        std::fprintf(stderr, "%s: %s\n", error.caption.c_str(), argv[1]);
        return 2;
    }
    task->RecountSummary();
    std::string message;
    if (!solver::CheckTask(*task, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    solver::TSolver prepared;
    if (!prepared.Prepare(*task))
        return 1;
    PlainSearch search(prepared);
    search.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu fillings, %llu dead ends, %llu nodes, %.3f s\n",
                static_cast<unsigned long long>(search.fillings),
                static_cast<unsigned long long>(search.deadEnds),
                static_cast<unsigned long long>(search.nodes), seconds);
    return 0;
}
