// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes of the sample tasks: cells on the grid, the usual ways to draw them
// (rows of a picture, boxes, height maps) and the classic piece sets, some
// drawn, some enumerated.
#pragma once

#include <compare>
#include <initializer_list>
#include <vector>

namespace examples {

struct Cell
{
    int x, y, z;
    // Ascending CellCode order: z, then y, then x.
    auto operator<=>(const Cell &o) const
    {
        return z != o.z ? z <=> o.z : y != o.y ? y <=> o.y : x <=> o.x;
    }
    bool operator==(const Cell &) const = default;
};
using Shape = std::vector<Cell>;

// Which turns make two pieces the same piece.
enum class Turns
{
    None,      // every position is its own piece
    Plane,     // the 4 turns in the plane (one-sided polyominoes)
    PlaneFlip, // the 8 turns and flips in the plane (free polyominoes)
    Space,     // the 24 turns of space (polycubes; mirror images differ)
};

// Rows of '#' (cells) and '.' (gaps), the first row at y = 0, in layer z.
Shape Flat(std::initializer_list<const char *> rows, int z = 0);
// Layers of rows, z = 0 first.
Shape Layers(std::initializer_list<std::initializer_list<const char *>> layers);
// Rows of digits: the height of a stack of cells standing on the floor z = 0.
Shape Heights(std::initializer_list<const char *> rows);
Shape Box(int sx, int sy, int sz);
Shape Without(const Shape &s, const Shape &holes);
// The cells moved so that the box starts at (0, 0, 0), in ascending order.
Shape Normalized(Shape s);
// Every cell replaced by a k x k x k block.
Shape Magnified(const Shape &s, int k);
Shape Shifted(const Shape &s, int dx, int dy, int dz);
Shape Joined(const Shape &a, const Shape &b);
// The smallest of the shape's turned copies: equal for equal pieces.
Shape Canonical(const Shape &s, Turns turns);

// Connected pieces of n cells, one per class of the given turns, in ascending
// order of their canonical forms (flat for the plane, solid for space).
std::vector<Shape> Polyforms(int n, Turns turns);

// The twelve pentominoes F I L N P T U V W X Y Z.
std::vector<Shape> Pentominoes();
// The five tetrominoes I O T L S.
std::vector<Shape> Tetrominoes();
// The seven Soma pieces: V, L, T, Z, the two screws A and B, the branch P.
std::vector<Shape> SomaPieces();
// n copies of each shape, the copies of one shape next to each other.
std::vector<Shape> Copies(const std::vector<Shape> &shapes, int n);
std::vector<Shape> Concat(std::initializer_list<std::vector<Shape>> sets);

} // namespace examples
