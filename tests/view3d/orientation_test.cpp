// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/orientation.h"

#include <gtest/gtest.h>

#include <queue>

#include <array>
#include <set>
#include <vector>

namespace view3d {
namespace {

// Signed permutation matrix of a map: column i is the image of axis i.
using Matrix = std::array<std::array<int, 3>, 3>;

// Column i has its single nonzero entry in row perm[i], -1 where sign[i] is set. A valid map
// therefore yields a signed permutation matrix.
Matrix MatrixOf(const AxisMap &map)
{
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        m[map.perm[i]][i] = map.sign[i] ? -1 : 1;
    return m;
}

// Ordinary integer product; Multiply(a, b) applies b first and then a, and the composition test
// relies on this order.
Matrix Multiply(const Matrix &a, const Matrix &b)
{
    Matrix c{};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            for (int k = 0; k < 3; ++k)
                c[r][col] += a[r][k] * b[k][col];
    return c;
}

// Cofactor expansion along the first row. A signed permutation matrix gives +1 or -1, and +1 marks
// a rotation with no mirror.
int Determinant(const Matrix &m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Six quarter turns forming three mutually inverse pairs, as the undo test checks.
constexpr std::array<int, 6> kQuarterTurns = {turn::kLTurn, turn::kRTurn, turn::kLeft,
                                              turn::kRight, turn::kUp,    turn::kDown};

// Each code must decode to a true permutation with determinant +1 and encode back to itself.
// Twenty-four distinct matrices are the full set of rotations of a cube, so no two codes share
// one.
TEST(Orientation, EveryCodeIsADistinctProperRotationThatEncodesBack)
{
    std::set<Matrix> seen;
    for (int q = 0; q < kOrientationCount; ++q) {
        SCOPED_TRACE(q);
        const AxisMap map = DecodeOrientation(q);
        std::set<int> axes(map.perm.begin(), map.perm.end());
        EXPECT_EQ(axes, (std::set<int>{0, 1, 2}));
        EXPECT_EQ(Determinant(MatrixOf(map)), 1);
        EXPECT_EQ(EncodeOrientation(map), q);
        seen.insert(MatrixOf(map));
    }
    EXPECT_EQ(seen.size(), 24u);
}

TEST(Orientation, TurnCodesMoveTheViewAxesAsOnThePad)
{
    // Each row: view axis j goes to (perm[j], negated where sign[j] is 1).
    struct Case
    {
        const char *name;
        int code;
        AxisMap expected;
    };
    const Case cases[] = {
        {"start 3: x right, y down, z along the slope", kStartOrientation, {{0, 1, 2}, {1, 1, 0}}},
        {"LTurnBt 9: V0->-V1, V1->V0", turn::kLTurn, {{1, 0, 2}, {1, 0, 0}}},
        {"RTurnBt 10: V0->V1, V1->-V0", turn::kRTurn, {{1, 0, 2}, {0, 1, 0}}},
        {"LeftBt 20: V0->V2, V2->-V0", turn::kLeft, {{2, 1, 0}, {0, 0, 1}}},
        {"RightBt 17: V0->-V2, V2->V0", turn::kRight, {{2, 1, 0}, {1, 0, 0}}},
        {"UpBt 4: V1->V2, V2->-V1", turn::kUp, {{0, 2, 1}, {0, 0, 1}}},
        {"DownBt 2: V1->-V2, V2->V1", turn::kDown, {{0, 2, 1}, {0, 1, 0}}},
        {"drag end 6: V1->-V1, V2->-V2", turn::kHalfAboutV0, {{0, 1, 2}, {0, 1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeOrientation(c.code), c.expected);
    }
}

// Four LTurnBt presses pass through 10, 0 and 9 and return to the start orientation 3.
TEST(Orientation, ButtonSequencesFromTheStart)
{
    struct Case
    {
        const char *name;
        int turnCode;
        std::vector<int> path; // orientations after each press
    };
    const Case cases[] = {
        {"four LTurnBt presses", turn::kLTurn, {10, 0, 9, 3}},
        {"LeftBt", turn::kLeft, {23}},
        {"UpBt", turn::kUp, {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int q = kStartOrientation;
        for (int expected : c.path) {
            q = ComposeTurn(q, c.turnCode);
            EXPECT_EQ(q, expected);
        }
    }
}

// All 24 by 24 pairs are covered, including codes no button uses. The expected matrix M(t)·M(q)
// means the orientation q acts first and the turn t after it.
TEST(Orientation, ComposingATurnAppliesItAfterTheOrientation)
{
    for (int q = 0; q < kOrientationCount; ++q)
        for (int t = 0; t < kOrientationCount; ++t) {
            SCOPED_TRACE(testing::Message() << "orientation " << q << ", turn " << t);
            const Matrix expected =
                Multiply(MatrixOf(DecodeOrientation(t)), MatrixOf(DecodeOrientation(q)));
            EXPECT_EQ(MatrixOf(DecodeOrientation(ComposeTurn(q, t))), expected);
        }
}

// Each inverse pair cancels in either order. Every quarter turn returns only on its fourth
// application, and the two half turns undo themselves.
TEST(Orientation, QuarterTurnsUndoEachOtherAndCloseAfterFour)
{
    const std::array<std::array<int, 2>, 3> inverses = {
        {{turn::kLTurn, turn::kRTurn}, {turn::kLeft, turn::kRight}, {turn::kUp, turn::kDown}}};
    for (int q = 0; q < kOrientationCount; ++q) {
        SCOPED_TRACE(q);
        for (const auto &pair : inverses) {
            EXPECT_EQ(ComposeTurn(ComposeTurn(q, pair[0]), pair[1]), q);
            EXPECT_EQ(ComposeTurn(ComposeTurn(q, pair[1]), pair[0]), q);
        }
        for (int t : kQuarterTurns) {
            int r = q;
            for (int i = 0; i < 3; ++i) {
                r = ComposeTurn(r, t);
                EXPECT_NE(r, q) << "turn " << t << " closed after " << i + 1;
            }
            EXPECT_EQ(ComposeTurn(r, t), q) << "turn " << t;
        }
        for (int t : {turn::kHalfAboutV0, turn::kHalfAboutV2})
            EXPECT_EQ(ComposeTurn(ComposeTurn(q, t), t), q) << "turn " << t;
    }
}

// A breadth-first search from every start over the six button turns must reach all 24 codes, so
// the buttons alone join any two orientations.
TEST(Orientation, QuarterTurnsReachEveryOrientation)
{
    for (int start = 0; start < kOrientationCount; ++start) {
        std::set<int> reached{start};
        std::queue<int> open;
        open.push(start);
        while (!open.empty()) {
            const int q = open.front();
            open.pop();
            // insert reports whether the code is new, so each orientation is queued once and the
            // search ends.
            for (int t : kQuarterTurns)
                if (reached.insert(ComposeTurn(q, t)).second)
                    open.push(ComposeTurn(q, t));
        }
        EXPECT_EQ(reached.size(), 24u) << "from " << start;
    }
}

TEST(Orientation, CodeOutsideTheRangeStartsFromTheStartOrientation)
{
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    // Out-of-range codes act as the start orientation, so kLTurn yields 10, as from the start.
    for (int q : {-1, 24, 99, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(q);
        EXPECT_EQ(DecodeOrientation(q), DecodeOrientation(kStartOrientation));
        EXPECT_EQ(ComposeTurn(q, turn::kLTurn), 10);
    }
}

} // namespace
} // namespace view3d
