// SPDX-License-Identifier: GPL-3.0-or-later
// An independent count of the solutions of a whole task, fast enough for the
// sample library: identical figures become one piece kind with a multiplicity,
// the search fills the first free field cell with every placement of every
// kind that has pieces left, over bit masks, taking the cells across the
// field's shortest extent first (a 20 x 3 field column by column); each complete
// filling is keyed by how its pieces cut the field, smallest over the field's
// symmetries (the turns and class keys of brute_force.h), and the classes are
// counted. Nothing here comes from the solver.
#pragma once

#include "brute_force.h"
#include "model/cell_code.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cassert>
#include <set>
#include <vector>

namespace solver_test {

// The cells of a task record.
inline Shape RecordShape(const model::TFigure &r)
{
    Shape s;
    for (const model::CellCode code : r)
        s.push_back({model::CellX(code), model::CellY(code), model::CellZ(code)});
    return s;
}

struct FillingCount
{
    long long fillings = 0; // fillings with equal figures taken as interchangeable
    long long classes = 0;  // distinct solutions under the field's symmetries
    bool complete = true;   // false when the count stopped at maxFillings
};

class FillingCounter
{
  public:
    static constexpr std::size_t kMaxCells = 256;
    using Mask = std::bitset<kMaxCells>;

    FillingCounter(const Shape &fieldIn, const std::vector<Shape> &figures, int mode)
        : m_field(Normalized(fieldIn))
    {
        assert(m_field.size() <= kMaxCells);
        const std::vector<Turn> turns = AllowedTurns(mode, IsFlat(m_field));
        // Kinds of pieces: figures equal up to the allowed turns.
        std::vector<Shape> keys;
        std::vector<std::vector<Shape>> orients;
        for (const Shape &f : figures) {
            std::set<Shape> seen;
            for (const Turn &m : turns)
                seen.insert(Turned(f, m));
            const Shape key = *seen.begin();
            std::size_t k = 0;
            while (k < keys.size() && keys[k] != key)
                ++k;
            if (k == keys.size()) {
                keys.push_back(key);
                orients.emplace_back(seen.begin(), seen.end());
                m_left.push_back(0);
            }
            ++m_left[k];
        }
        // Search order: the axis of the largest extent slowest, the smallest fastest.
        int extent[3] = {0, 0, 0};
        for (const Cell3 &c : m_field) {
            extent[0] = std::max(extent[0], c.x + 1);
            extent[1] = std::max(extent[1], c.y + 1);
            extent[2] = std::max(extent[2], c.z + 1);
        }
        int axes[3] = {0, 1, 2};
        std::stable_sort(axes, axes + 3, [&](int a, int b) { return extent[a] > extent[b]; });
        const auto key = [&](const Cell3 &c) {
            const int v[3] = {c.x, c.y, c.z};
            return std::array<int, 3>{v[axes[0]], v[axes[1]], v[axes[2]]};
        };
        for (std::size_t j = 0; j < m_field.size(); ++j)
            m_order.push_back(static_cast<int>(j));
        std::sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return key(m_field[static_cast<std::size_t>(a)]) <
                   key(m_field[static_cast<std::size_t>(b)]);
        });
        std::vector<std::size_t> rank(m_field.size());
        for (std::size_t s = 0; s < m_order.size(); ++s)
            rank[static_cast<std::size_t>(m_order[s])] = s;
        // Placements of each kind, listed under their first cell in search order.
        m_anchored.assign(m_field.size(), std::vector<std::vector<Mask>>(keys.size()));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            for (const Shape &o : orients[k]) {
                for (const Cell3 &at : m_field) {
                    Mask mask;
                    bool inside = true;
                    for (const Cell3 &c : o) {
                        const int j = IndexOf(
                            {c.x - o[0].x + at.x, c.y - o[0].y + at.y, c.z - o[0].z + at.z});
                        inside = inside && j >= 0;
                        if (!inside)
                            break;
                        mask.set(rank[static_cast<std::size_t>(j)]);
                    }
                    if (!inside)
                        continue;
                    std::size_t first = 0;
                    while (!mask.test(first))
                        ++first;
                    m_anchored[first][k].push_back(mask);
                }
            }
        }
        m_maps = FieldSymmetryMaps(m_field, mode);
    }

    FillingCount Count(long long maxFillings)
    {
        m_max = maxFillings;
        m_result = {};
        m_classes.clear();
        m_pieces.clear();
        Fill(Mask(), 0);
        m_result.classes = static_cast<long long>(m_classes.size());
        return m_result;
    }

  private:
    int IndexOf(const Cell3 &c) const
    {
        const auto it = std::lower_bound(m_field.begin(), m_field.end(), c);
        return it != m_field.end() && *it == c ? static_cast<int>(it - m_field.begin()) : -1;
    }

    void Fill(const Mask &used, std::size_t from)
    {
        if (!m_result.complete)
            return;
        std::size_t f = from;
        while (f < m_field.size() && used.test(f))
            ++f;
        if (f == m_field.size()) {
            Record();
            return;
        }
        for (std::size_t k = 0; k < m_left.size(); ++k) {
            if (m_left[k] == 0)
                continue;
            --m_left[k];
            for (const Mask &p : m_anchored[f][k]) {
                if ((p & used).any())
                    continue;
                m_pieces.push_back(&p);
                Fill(used | p, f + 1);
                m_pieces.pop_back();
            }
            ++m_left[k];
        }
    }

    void Record()
    {
        if (m_result.fillings == m_max) {
            m_result.complete = false;
            return;
        }
        ++m_result.fillings;
        std::vector<int> owner(m_field.size(), 0);
        for (std::size_t i = 0; i < m_pieces.size(); ++i)
            for (std::size_t s = 0; s < m_field.size(); ++s)
                if (m_pieces[i]->test(s))
                    owner[static_cast<std::size_t>(m_order[s])] = static_cast<int>(i) + 1;
        m_classes.insert(ClassKey(owner, m_maps));
    }

    Shape m_field;                                          // in ascending cell order
    std::vector<int> m_order;                               // search position -> field cell
    std::vector<int> m_left;                                // pieces left per kind
    std::vector<std::vector<std::vector<Mask>>> m_anchored; // [first cell][kind] -> placements
    std::vector<std::vector<int>> m_maps;
    std::vector<const Mask *> m_pieces; // placed pieces, in order
    std::set<std::vector<int>> m_classes;
    FillingCount m_result;
    long long m_max = 0;
};

} // namespace solver_test
