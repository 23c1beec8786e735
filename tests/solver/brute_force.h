// SPDX-License-Identifier: GPL-3.0-or-later
// An independent count of the solutions of tiny tasks: every filling by plain
// backtracking, with turns taken from rotation matrices, grouped into classes
// by the field's symmetries (the way pieces cut the field, up to a turn that
// maps the field onto itself).
#pragma once

#include "task_fixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace solver_test {

using Turn = std::array<std::array<int, 3>, 3>;

// The turns the orientation mode allows: 1, 4 or 8 on a flat field, 24 on a deeper one.
inline std::vector<Turn> AllowedTurns(int mode, bool flat)
{
    // Builds all 48 signed permutation matrices (6 orders of the axes times 8 sign patterns) and
    // keeps the 24 with determinant 1, then filters them by mode.
    std::vector<Turn> turns;
    const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto &p : perms) {
        for (int signs = 0; signs < 8; ++signs) {
            Turn m{};
            for (int r = 0; r < 3; ++r)
                m[static_cast<std::size_t>(r)][static_cast<std::size_t>(p[r])] =
                    (signs >> r & 1) ? -1 : 1;
            const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            // Determinant -1 means a mirror image, which no turn can produce.
            if (det != 1)
                continue;
            const bool identity = m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1;
            bool allowed;
            // Below mode 1 only the identity remains; a deeper field keeps all 24; on a flat field
            // m[2][2] == 1 keeps z fixed (4 turns about z), while m[2][2] != 0 also allows z to
            // become -z, adding the 4 flips over.
            if (mode < 1)
                allowed = identity;
            else if (!flat)
                allowed = true;
            else if (mode == 1)
                allowed = m[2][2] == 1;
            else
                allowed = m[2][2] != 0;
            if (allowed)
                turns.push_back(m);
        }
    }
    return turns;
}

// Shifts the shape so that each coordinate's minimum becomes 0 and sorts the cells, so shapes that
// differ only by position compare equal and IndexOf can binary search; an empty shape comes back
// empty.
inline Shape Normalized(Shape s)
{
    int lo[3] = {1 << 20, 1 << 20, 1 << 20};
    for (const Cell3 &c : s) {
        lo[0] = std::min(lo[0], c.x);
        lo[1] = std::min(lo[1], c.y);
        lo[2] = std::min(lo[2], c.z);
    }
    for (Cell3 &c : s) {
        c.x -= lo[0];
        c.y -= lo[1];
        c.z -= lo[2];
    }
    std::sort(s.begin(), s.end());
    return s;
}

// Multiplies each cell by m as a column vector, then normalises; e.g. the domino (0,0,0),(1,0,0)
// under rows (0,-1,0),(1,0,0),(0,0,1) becomes (0,0,0),(0,1,0).
inline Shape Turned(const Shape &s, const Turn &m)
{
    Shape t;
    for (const Cell3 &c : s) {
        const int v[3] = {c.x, c.y, c.z};
        int w[3];
        for (int r = 0; r < 3; ++r)
            w[r] = m[static_cast<std::size_t>(r)][0] * v[0] +
                   m[static_cast<std::size_t>(r)][1] * v[1] +
                   m[static_cast<std::size_t>(r)][2] * v[2];
        t.push_back({w[0], w[1], w[2]});
    }
    return Normalized(t);
}

inline bool IsFlat(const Shape &field)
{
    // Compares every cell's z with the first cell's.
    for (const Cell3 &c : field)
        if (c.z != field.front().z)
            return false;
    return true;
}

// Per field symmetry, the permutation carrying field cell j (ascending order) to perm[j].
inline std::vector<std::vector<int>> FieldSymmetryMaps(const Shape &fieldIn, int mode)
{
    // Normalised so that the turned image, once moved to the origin, can be looked up cell by
    // cell.
    const Shape field = Normalized(fieldIn);
    std::vector<std::vector<int>> maps;
    for (const Turn &m : AllowedTurns(mode, IsFlat(field))) {
        // Turn every cell, then move the image so its box corner is at the origin.
        Shape image;
        for (const Cell3 &c : field) {
            const int v[3] = {c.x, c.y, c.z};
            int w[3];
            for (int r = 0; r < 3; ++r)
                w[r] = m[static_cast<std::size_t>(r)][0] * v[0] +
                       m[static_cast<std::size_t>(r)][1] * v[1] +
                       m[static_cast<std::size_t>(r)][2] * v[2];
            image.push_back({w[0], w[1], w[2]});
        }
        int lo[3] = {1 << 20, 1 << 20, 1 << 20};
        for (const Cell3 &c : image) {
            lo[0] = std::min(lo[0], c.x);
            lo[1] = std::min(lo[1], c.y);
            lo[2] = std::min(lo[2], c.z);
        }
        std::vector<int> perm;
        // Records where each field cell lands; a cell landing off the field stops the loop, and
        // that turn is not a symmetry.
        for (const Cell3 &c : image) {
            const Cell3 moved{c.x - lo[0], c.y - lo[1], c.z - lo[2]};
            const auto it = std::find(field.begin(), field.end(), moved);
            if (it == field.end())
                break;
            perm.push_back(static_cast<int>(it - field.begin()));
        }
        // Only complete permutations are kept; the identity always passes, so a field with cells
        // has at least one map.
        if (perm.size() == field.size())
            maps.push_back(perm);
    }
    return maps;
}

// Class key of a filling (record per field cell): the piece numbering by first
// occurrence, smallest over the field's symmetries.
inline std::vector<int> ClassKey(const std::vector<int> &filling,
                                 const std::vector<std::vector<int>> &maps)
{
    // For each symmetry the filling is moved, and pieces are renumbered by first appearance; e.g.
    // 2,2,1,1 becomes 1,1,2,2. The lexicographically smallest key is returned, and with no maps
    // the key is empty.
    std::vector<int> best;
    for (const auto &perm : maps) {
        // Cell perm[j] of the image holds what cell j holds.
        std::vector<int> image(filling.size());
        for (std::size_t j = 0; j < filling.size(); ++j)
            image[static_cast<std::size_t>(perm[j])] = filling[j];
        std::map<int, int> number;
        std::vector<int> key;
        for (const int v : image) {
            if (!number.count(v)) {
                const int n = static_cast<int>(number.size()) + 1;
                number[v] = n;
            }
            key.push_back(number[v]);
        }
        if (best.empty() || key < best)
            best = key;
    }
    return best;
}

struct BruteForce
{
    // A set, so fillings equivalent under a symmetry or a renumbering are stored once.
    std::set<std::vector<int>> classes; // class keys of all fillings
    // Counts every complete filling, before any grouping into classes.
    long fillings = 0;

    // The constructor does all the work: distinct orientations per figure, the field's symmetry
    // maps, then the search.
    BruteForce(const Shape &fieldIn, const std::vector<Shape> &figures, int mode)
    {
        m_field = Normalized(fieldIn);
        // The field may sit anywhere; the figures' positions do not matter.
        const bool flat = IsFlat(m_field);
        for (const Shape &f : figures) {
            std::set<Shape> seen;
            std::vector<Shape> orients;
            for (const Turn &m : AllowedTurns(mode, flat)) {
                const Shape o = Turned(f, m);
                // Symmetric figures give the same shape under several turns, so duplicates are
                // dropped; a domino with the 4 turns about z keeps only 2.
                if (seen.insert(o).second)
                    orients.push_back(o);
            }
            m_orients.push_back(orients);
        }
        m_maps = FieldSymmetryMaps(m_field, mode);
        // 0 marks an empty cell, otherwise the figure index plus 1; m_used lets each figure be
        // placed at most once.
        m_owner.assign(m_field.size(), 0);
        m_used.assign(figures.size(), false);
        Fill();
    }

  private:
    int IndexOf(const Cell3 &c) const
    {
        // Relies on m_field being sorted by Normalized; returns -1 for a cell outside the field.
        const auto it = std::lower_bound(m_field.begin(), m_field.end(), c);
        return it != m_field.end() && *it == c ? static_cast<int>(it - m_field.begin()) : -1;
    }

    void Fill()
    {
        // Finds the first empty field cell in sorted order; every earlier cell is already taken.
        std::size_t f = 0;
        while (f < m_owner.size() && m_owner[f] != 0)
            ++f;
        // No empty cell remains, so the filling is complete and counted.
        if (f == m_owner.size()) {
            ++fillings;
            classes.insert(ClassKey(m_owner, m_maps));
            return;
        }
        for (std::size_t b = 0; b < m_orients.size(); ++b) {
            if (m_used[b])
                continue;
            for (const Shape &o : m_orients[b]) {
                // Each orientation is tried with its first sorted cell on the first empty field
                // cell, shifting every other cell by the same offset.
                const Cell3 anchor = m_field[f];
                std::vector<int> cells;
                for (const Cell3 &c : o) {
                    const int j = IndexOf({c.x - o[0].x + anchor.x, c.y - o[0].y + anchor.y,
                                           c.z - o[0].z + anchor.z});
                    // Stops at the first cell that is off the field or taken; the size check below
                    // then rejects the partial placement.
                    if (j < 0 || m_owner[static_cast<std::size_t>(j)] != 0)
                        break;
                    cells.push_back(j);
                }
                if (cells.size() != o.size())
                    continue;
                // Marks the cells and the figure, recurses, then clears both, so the next
                // orientation starts from the same state.
                for (const int j : cells)
                    m_owner[static_cast<std::size_t>(j)] = static_cast<int>(b) + 1;
                m_used[b] = true;
                Fill();
                m_used[b] = false;
                for (const int j : cells)
                    m_owner[static_cast<std::size_t>(j)] = 0;
            }
        }
    }

    Shape m_field;
    // One list of distinct orientations per figure, in figure order.
    std::vector<std::vector<Shape>> m_orients;
    std::vector<std::vector<int>> m_maps;
    std::vector<int> m_owner;
    std::vector<bool> m_used;
};

} // namespace solver_test
