// SPDX-License-Identifier: GPL-3.0-or-later
// A plain transcription of the search and the solution recording, one level
// built from the previous by filtering the placement lists, for comparison
// with the solver's search: same solutions in the same order, same dead ends,
// same node count. It starts from the level 0 that TSolver::Prepare built.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <set>
#include <vector>

namespace solver_test {

// Counters mirror the solver's own, and each solution holds one byte per cell: the record number
// plus one.
struct ReferenceResult
{
    std::vector<std::vector<std::uint8_t>> solutions;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
    std::uint64_t nodes = 0;
};

class ReferenceSearch
{
  public:
    // The solver must already be prepared. Its level-0 types and placements are copied, and cover
    // counts, for each cell, the placements over all types that use it.
    ReferenceResult Run(const solver::TSolver &prepared, int limit)
    {
        m_solver = &prepared;
        m_limit = limit;
        m_ncells = prepared.CellCount();
        // Holds a type label per cell while a filling is built; 0 marks a free cell.
        m_board.assign(static_cast<std::size_t>(m_ncells), 0);
        m_result = {};
        m_forms.clear();
        m_stop = false;
        Level level0;
        for (int t = 0; t < prepared.TypeCount(); ++t) {
            const solver::TFigType &src = prepared.Type(t);
            Type type{src.label, src.count, src.cells, {}};
            type.placements.assign(src.placements, src.placements + src.placementCount);
            level0.types.push_back(type);
        }
        level0.cover.assign(static_cast<std::size_t>(m_ncells), 0);
        for (int c = 0; c < m_ncells; ++c)
            level0.freeCells.push_back(c);
        for (const Type &type : level0.types)
            for (const auto *p : type.placements)
                for (int i = 0; i < type.cells; ++i)
                    ++level0.cover[p[i]];
        Search(level0);
        return m_result;
    }

  private:
    struct Type
    {
        int label;
        int count;
        int cells;
        std::vector<const std::uint16_t *> placements;
    };
    struct Level
    {
        std::vector<Type> types;
        std::vector<int> freeCells;
        std::vector<int> cover;
    };

    void Search(const Level &L)
    {
        if (m_stop)
            return;
        ++m_result.nodes;
        // First pass over the types. A type with fewer placements than pieces left ends the node
        // as a type dead end. A type with exactly as many is forced, and its first placement is
        // taken at once. Otherwise the type with the smallest slack is kept.
        int bestType = -1, bestSlack = 100000;
        for (std::size_t t = 0; t < L.types.size(); ++t) {
            const int slack = static_cast<int>(L.types[t].placements.size()) - L.types[t].count;
            if (slack < 0) {
                ++m_result.typeDeadEnds;
                return;
            }
            if (slack == 0) {
                Place(L, static_cast<int>(t), 0, true);
                return;
            }
            if (slack < bestSlack) {
                bestSlack = slack;
                bestType = static_cast<int>(t);
            }
        }
        // Second pass over the free cells. A cell no placement covers is a cell dead end, and a
        // cell covered once ends the scan early.
        int bestCell = -1, bestCover = 100000;
        for (const int c : L.freeCells) {
            const int k = L.cover[static_cast<std::size_t>(c)];
            if (k <= 0) {
                ++m_result.cellDeadEnds;
                return;
            }
            if (k == 1) {
                bestCell = c;
                bestCover = 1;
                break;
            }
            if (k < bestCover) {
                bestCover = k;
                bestCell = c;
            }
        }
        // The search branches on the type when that gives no more branches than the cell does,
        // with ties going to the type. For slack 2 and cover 3, placements 0, 1 and 2 are tried as
        // the type's lowest used placement.
        if (bestSlack + 1 <= bestCover) {
            for (int j = 0; j <= bestSlack; ++j)
                Place(L, bestType, j, true);
            return;
        }
        int done = 0;
        for (std::size_t t = 0; t < L.types.size(); ++t) {
            const Type &type = L.types[t];
            for (std::size_t i = 0; i < type.placements.size(); ++i) {
                bool contains = false;
                for (int k = 0; k < type.cells; ++k)
                    contains = contains || type.placements[i][k] == bestCell;
                if (!contains)
                    continue;
                Place(L, static_cast<int>(t), static_cast<int>(i), false);
                // cover counts every placement over bestCell, so the scan can stop once that many
                // have been tried.
                if (++done == bestCover)
                    return;
            }
        }
    }

    // In ordered mode, placements up to i of this type are dropped, since lower ones were the
    // leading placement in earlier branches. Otherwise only placement i is dropped.
    void Place(const Level &L, int t, int i, bool ordered)
    {
        const Type &type = L.types[static_cast<std::size_t>(t)];
        const std::uint16_t *P = type.placements[static_cast<std::size_t>(i)];
        // Placing the last piece of a type removes the type from the next level.
        const bool last = type.count == 1;
        for (int k = 0; k < type.cells; ++k)
            m_board[P[k]] = static_cast<std::uint8_t>(type.label);
        if (L.types.size() == 1 && last) {
            Record();
        } else {
            Level S;
            S.cover = L.cover;
            for (const int c : L.freeCells)
                if (m_board[static_cast<std::size_t>(c)] == 0)
                    S.freeCells.push_back(c);
            bool shortage = false;
            for (std::size_t u = 0; u < L.types.size() && !shortage; ++u) {
                const Type &src = L.types[u];
                const bool isT = static_cast<int>(u) == t;
                // The next piece of this type takes the next label, so every piece on the board
                // carries its own label.
                Type kept{src.label + (isT ? 1 : 0), src.count - (isT ? 1 : 0), src.cells, {}};
                for (std::size_t m = 0; m < src.placements.size(); ++m) {
                    const std::uint16_t *q = src.placements[m];
                    bool drop =
                        (isT && last) ||
                        (isT && (ordered ? static_cast<int>(m) <= i : static_cast<int>(m) == i));
                    for (int k = 0; k < src.cells && !drop; ++k)
                        drop = m_board[q[k]] != 0;
                    // Each dropped placement no longer covers its cells.
                    if (drop) {
                        for (int k = 0; k < src.cells; ++k)
                            --S.cover[q[k]];
                    } else {
                        kept.placements.push_back(q);
                    }
                }
                if (isT && last)
                    continue;
                // A shortage ends building the next level, and the partial level is discarded
                // without a search.
                if (static_cast<int>(kept.placements.size()) < kept.count) {
                    ++m_result.typeDeadEnds;
                    shortage = true;
                }
                S.types.push_back(kept);
            }
            if (!shortage)
                Search(S);
        }
        // The placed cells are cleared so the caller's later branches see the board as it was.
        for (int k = 0; k < type.cells; ++k)
            m_board[P[k]] = 0;
    }

    // The first branch is reached only with a limit of 0 or less; otherwise m_stop is set right
    // after the limit-th solution is kept.
    void Record()
    {
        if (static_cast<int>(m_result.solutions.size()) >= m_limit) {
            m_stop = true;
            return;
        }
        std::vector<std::uint8_t> identity;
        // Each symmetry reads the board through its source map, and the labels are renumbered by
        // first appearance, so labels 3,3,5 become form 1,1,2. If any symmetric form is already
        // stored, the filling is a duplicate. Only the form under symmetry 0 is stored.
        for (int s = 0; s < m_solver->SymmetryCount(); ++s) {
            std::vector<std::uint8_t> number(256, 0), form(static_cast<std::size_t>(m_ncells));
            std::uint8_t next = 0;
            for (int k = 0; k < m_ncells; ++k) {
                const std::uint8_t label = m_board[m_solver->SymmetrySource(s)[k]];
                if (!number[label])
                    number[label] = ++next;
                form[static_cast<std::size_t>(k)] = number[label];
            }
            if (m_forms.count(form))
                return;
            if (s == 0)
                identity = form;
        }
        std::vector<std::uint8_t> stored(static_cast<std::size_t>(m_ncells));
        for (int j = 0; j < m_ncells; ++j)
            stored[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(
                m_solver->LabelRecord(m_board[static_cast<std::size_t>(j)]) + 1);
        m_result.solutions.push_back(stored);
        m_forms.insert(identity);
        if (static_cast<int>(m_result.solutions.size()) >= m_limit)
            m_stop = true;
    }

    const solver::TSolver *m_solver = nullptr;
    int m_limit = 0;
    int m_ncells = 0;
    bool m_stop = false;
    std::vector<std::uint8_t> m_board;
    std::set<std::vector<std::uint8_t>> m_forms;
    ReferenceResult m_result;
};

} // namespace solver_test
