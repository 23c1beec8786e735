// SPDX-License-Identifier: GPL-3.0-or-later
// Random tasks for the tests that compare two ways of solving, and the
// comparison of their results.
#pragma once

#include "brute_force.h"
#include "solver/solver.h"
#include "stored_solutions.h"
#include "task_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace solver_test {

// A random tiny task: a box with a few cells missing, cut into random pieces,
// each piece turned at random.
struct RandomTask
{
    Shape field;
    std::vector<Shape> figures;
    int mode;
};

// Grows piece number `piece` of up to `size` cells from box[start] through
// free neighbouring cells of the box, picked at random; marks them in `owner`.
inline Shape GrowPiece(const Shape &box, std::vector<int> &owner, std::size_t start, int piece,
                       int size, std::mt19937 &rng)
{
    owner[start] = piece;
    Shape cells = {box[start]};
    while (static_cast<int>(cells.size()) < size) {
        std::vector<std::size_t> next;
        for (std::size_t j = 0; j < box.size(); ++j)
            if (owner[j] < 0)
                for (const Cell3 &c : cells)
                    if (std::abs(c.x - box[j].x) + std::abs(c.y - box[j].y) +
                            std::abs(c.z - box[j].z) ==
                        1)
                        next.push_back(j);
        if (next.empty())
            break;
        const std::size_t j = next[static_cast<std::size_t>(
            std::uniform_int_distribution<int>(0, static_cast<int>(next.size()) - 1)(rng))];
        owner[j] = piece;
        cells.push_back(box[j]);
    }
    return cells;
}

inline RandomTask MakeRandomTask(std::mt19937 &rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    RandomTask r;
    const bool deep = pick(0, 3) == 0;
    Shape box = deep ? Box(pick(1, 2), 2, 2) : Box(pick(2, 4), pick(1, 3), 1);
    std::shuffle(box.begin(), box.end(), rng);
    const int removable = std::max(0, std::min(2, static_cast<int>(box.size()) - 3));
    box.resize(box.size() - static_cast<std::size_t>(pick(0, removable)));
    std::sort(box.begin(), box.end());
    r.field = box;
    r.mode = pick(0, 2);
    std::vector<int> owner(box.size(), -1);
    const auto turns = AllowedTurns(2, !deep);
    for (std::size_t start = 0; start < box.size(); ++start) {
        if (owner[start] >= 0)
            continue;
        const int size = pick(1, 5) == 1 ? 1 : pick(2, 4);
        Shape figure =
            Normalized(GrowPiece(box, owner, start, static_cast<int>(r.figures.size()), size, rng));
        if (pick(0, 1))
            figure = Turned(
                figure,
                turns[static_cast<std::size_t>(pick(0, static_cast<int>(turns.size()) - 1))]);
        r.figures.push_back(figure);
    }
    std::shuffle(r.figures.begin(), r.figures.end(), rng);
    return r;
}

// The results of one solve against another's: the solutions kept in their
// order, the count and the counters.
inline void ExpectSameResults(const solver::TSolver &got, const solver::TSolver &want)
{
    EXPECT_EQ(StoredSolutions(got), StoredSolutions(want));
    EXPECT_EQ(got.FoundCount(), want.FoundCount());
    EXPECT_EQ(got.TypeDeadEnds(), want.TypeDeadEnds());
    EXPECT_EQ(got.CellDeadEnds(), want.CellDeadEnds());
    EXPECT_EQ(got.NodeCount(), want.NodeCount());
}

// A random task big enough to be split among threads: a box of up to 7 x 5
// (or 4 x 3 x 2) cut into random pieces of 2 to 5 cells.
inline RandomTask MakeRandomSplitTask(std::mt19937 &rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    RandomTask r;
    const bool deep = pick(0, 3) == 0;
    const Shape box = deep ? Box(pick(3, 4), 3, 2) : Box(pick(4, 7), pick(3, 5), 1);
    r.field = box;
    r.mode = pick(0, 2);
    std::vector<int> owner(box.size(), -1);
    for (std::size_t start = 0; start < box.size(); ++start) {
        if (owner[start] >= 0)
            continue;
        const int size = pick(2, 5);
        r.figures.push_back(Normalized(
            GrowPiece(box, owner, start, static_cast<int>(r.figures.size()), size, rng)));
    }
    return r;
}

} // namespace solver_test
