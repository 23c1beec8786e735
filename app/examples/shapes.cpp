// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/examples/shapes.h"

#include <algorithm>
#include <array>
#include <set>

namespace examples {

namespace {

using Matrix = std::array<std::array<int, 3>, 3>;

// Cofactor expansion along the first row. For the signed permutation matrices used here it is +1
// for a rotation and −1 for a mirroring.
int Determinant(const Matrix &m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Signed permutation matrices: the 48 symmetries of the cube, filtered.
std::vector<Matrix> TurnMatrices(Turns turns)
{
    // The six orders of the axes. With eight sign patterns each, they give all 48 signed
    // permutation matrices.
    static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                    {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::vector<Matrix> result;
    for (const auto &p : perms) {
        for (int signs = 0; signs < 8; ++signs) {
            Matrix m{};
            for (int r = 0; r < 3; ++r)
                m[r][p[r]] = (signs >> r & 1) ? -1 : 1;
            // The third row is (0,0,1) only when z maps to itself, so x and y are mixed only with
            // each other and layers stay in place.
            const bool keepsPlane = m[2][2] == 1;
            bool wanted = false;
            switch (turns) {
            case Turns::None:
                wanted = m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1;
                break;
            case Turns::Plane:
                // Of the eight matrices that keep z, these are the four with determinant 1: the
                // identity, two quarter turns and the half turn.
                wanted = keepsPlane && Determinant(m) == 1;
                break;
            case Turns::PlaneFlip:
                wanted = keepsPlane;
                break;
            case Turns::Space:
                // The 24 rotations of the cube; mirrorings have determinant −1 and are left out.
                wanted = Determinant(m) == 1;
                break;
            }
            if (wanted)
                result.push_back(m);
        }
    }
    return result;
}

Shape Apply(const Matrix &m, const Shape &s)
{
    Shape t;
    for (const Cell &c : s) {
        const int v[3] = {c.x, c.y, c.z};
        int w[3];
        for (int r = 0; r < 3; ++r)
            w[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
        t.push_back({w[0], w[1], w[2]});
    }
    // Normalizing makes the turned copies comparable even when a turn sends coordinates negative,
    // for example x to −x.
    return Normalized(t);
}

} // namespace

// A '#' in column x of the y-th row becomes a cell; any other character is a gap. The result is
// not normalized, so leading gaps keep their offset.
Shape Flat(std::initializer_list<const char *> rows, int z)
{
    Shape s;
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '#')
                s.push_back({x, y, z});
        }
        ++y;
    }
    return s;
}

Shape Layers(std::initializer_list<std::initializer_list<const char *>> layers)
{
    Shape s;
    int z = 0;
    for (const auto &rows : layers) {
        const Shape layer = Flat(rows, z++);
        s.insert(s.end(), layer.begin(), layer.end());
    }
    // Normalized, so that empty leading rows, columns or layers do not shift the shape.
    return Normalized(s);
}

Shape Heights(std::initializer_list<const char *> rows)
{
    Shape s;
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x) {
            // A digit from 1 to 9 stacks that many cells upward from z = 0; any other character
            // leaves the column empty. For example, the row "21" gives (0,0,0), (0,0,1) and
            // (1,0,0).
            const int h = row[x] >= '1' && row[x] <= '9' ? row[x] - '0' : 0;
            for (int z = 0; z < h; ++z)
                s.push_back({x, y, z});
        }
        ++y;
    }
    return Normalized(s);
}

// The loops put the cells in ascending z, y, x order, the same order Normalized produces.
Shape Box(int sx, int sy, int sz)
{
    Shape s;
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                s.push_back({x, y, z});
    return s;
}

Shape Without(const Shape &s, const Shape &holes)
{
    Shape kept;
    for (const Cell &c : s) {
        if (std::find(holes.begin(), holes.end(), c) == holes.end())
            kept.push_back(c);
    }
    return kept;
}

// Subtracts the smallest x, y and z separately (the corner of the bounding box, which need not be
// a cell), then sorts. Duplicate cells are kept.
Shape Normalized(Shape s)
{
    if (s.empty())
        return s;
    Cell lo = s.front();
    for (const Cell &c : s) {
        lo.x = std::min(lo.x, c.x);
        lo.y = std::min(lo.y, c.y);
        lo.z = std::min(lo.z, c.z);
    }
    for (Cell &c : s)
        c = {c.x - lo.x, c.y - lo.y, c.z - lo.z};
    std::sort(s.begin(), s.end());
    return s;
}

// For example, k = 2 turns the cell (1,0,0) into the eight cells with x in 2..3 and y, z in 0..1.
Shape Magnified(const Shape &s, int k)
{
    Shape t;
    for (const Cell &c : s)
        for (int dz = 0; dz < k; ++dz)
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx)
                    t.push_back({c.x * k + dx, c.y * k + dy, c.z * k + dz});
    return Normalized(t);
}

Shape Shifted(const Shape &s, int dx, int dy, int dz)
{
    Shape t;
    for (const Cell &c : s)
        t.push_back({c.x + dx, c.y + dy, c.z + dz});
    return t;
}

// A plain concatenation: cells present in both shapes appear twice, and the result is not sorted.
Shape Joined(const Shape &a, const Shape &b)
{
    Shape t = a;
    t.insert(t.end(), b.begin(), b.end());
    return t;
}

// Keeps the smallest normalized image over the turn class, comparing cell by cell. Shapes that
// differ only by such a turn and a shift therefore get the same result. An empty shape gives an
// empty result.
Shape Canonical(const Shape &s, Turns turns)
{
    Shape best;
    for (const Matrix &m : TurnMatrices(turns)) {
        Shape t = Apply(m, s);
        if (best.empty() || t < best)
            best = t;
    }
    return best;
}

// Breadth-first growth from one cell: each level holds the canonical forms of all pieces of that
// size, and each one grows by every free neighbour of every cell. For n ≤ 1 the result is the
// single cell.
std::vector<Shape> Polyforms(int n, Turns turns)
{
    const bool space = turns == Turns::Space;
    std::set<Shape> level = {Shape{{0, 0, 0}}};
    for (int size = 1; size < n; ++size) {
        std::set<Shape> next;
        for (const Shape &s : level) {
            for (const Cell &c : s) {
                const Cell steps[6] = {{c.x + 1, c.y, c.z}, {c.x - 1, c.y, c.z},
                                       {c.x, c.y + 1, c.z}, {c.x, c.y - 1, c.z},
                                       {c.x, c.y, c.z + 1}, {c.x, c.y, c.z - 1}};
                // The first four steps stay in the layer; the steps up and down in z are tried
                // only for Space.
                for (int k = 0; k < (space ? 6 : 4); ++k) {
                    if (std::find(s.begin(), s.end(), steps[k]) != s.end())
                        continue;
                    Shape grown = s;
                    grown.push_back(steps[k]);
                    // Storing canonical forms keeps one member per class. For n = 2 with Plane,
                    // the dominoes along x and along y both map to the one along x, so a single
                    // piece results.
                    next.insert(Canonical(grown, turns));
                }
            }
        }
        level = std::move(next);
    }
    // A std::set iterates in ascending order, which gives the order of the result.
    return {level.begin(), level.end()};
}

// Each piece is drawn in one fixed position, not in canonical form.
std::vector<Shape> Pentominoes()
{
    return {
        Flat({".##", "##.", ".#."}), // F
        Flat({"#####"}),             // I
        Flat({"####", "#..."}),      // L
        Flat({"##..", ".###"}),      // N
        Flat({"##", "##", "#."}),    // P
        Flat({"###", ".#.", ".#."}), // T
        Flat({"#.#", "###"}),        // U
        Flat({"#..", "#..", "###"}), // V
        Flat({"#..", "##.", ".##"}), // W
        Flat({".#.", "###", ".#."}), // X
        Flat({"####", ".#.."}),      // Y
        Flat({"##.", ".#.", ".##"}), // Z
    };
}

std::vector<Shape> Tetrominoes()
{
    return {Flat({"####"}), Flat({"##", "##"}), Flat({"###", ".#."}), Flat({"###", "#.."}),
            Flat({"##.", ".##"})};
}

// Only the last three pieces have a cell at z = 1; the first four are flat.
std::vector<Shape> SomaPieces()
{
    return {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
}

// For example, shapes {A, B} with n = 2 give A, A, B, B.
std::vector<Shape> Copies(const std::vector<Shape> &shapes, int n)
{
    std::vector<Shape> result;
    for (const Shape &s : shapes)
        for (int i = 0; i < n; ++i)
            result.push_back(s);
    return result;
}

std::vector<Shape> Concat(std::initializer_list<std::vector<Shape>> sets)
{
    std::vector<Shape> result;
    for (const auto &set : sets)
        result.insert(result.end(), set.begin(), set.end());
    return result;
}

} // namespace examples
