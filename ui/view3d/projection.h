// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel projection of unit cells onto the pixel plane: the screen images
// of the view axes and of the world axis steps, and the per-projection lookup
// tables (cube corners, faces toward the viewer, edges with their facing
// flags) that the renderer draws every cell with. Pure integer results.
#pragma once

#include "ui/view3d/view_state.h"

#include <array>

namespace view3d {

// A screen vector in pixels, x to the right, y downward.
struct Vec2
{
    int x = 0;
    int y = 0;

    bool operator==(const Vec2 &) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a)
{
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(int k, Vec2 a)
{
    return {k * a.x, k * a.y};
}

// a.x*b.y - a.y*b.x, without overflow for any pair of axis vectors.
constexpr long long Cross(Vec2 a, Vec2 b)
{
    return static_cast<long long>(a.x) * b.y - static_cast<long long>(a.y) * b.x;
}

// A cube face: the CellCode step to the neighbour across it and its corners in
// polygon order. Corner k sits at offsets (bit 0, bit 1, bit 2) along (x, y, z).
struct CubeFace
{
    int step;
    std::array<int, 4> corners;
};

// A cube edge where face d1 meets face d2 (d1 + d2 steps to the diagonal
// neighbour across the edge); the line runs from corner p1 to corner p2.
struct CubeEdge
{
    int d1;
    int d2;
    int p1;
    int p2;
};

inline constexpr std::array<CubeFace, 6> FaceTable{{
    {+1, {1, 5, 7, 3}},    // +x
    {-1, {0, 4, 6, 2}},    // -x
    {+32, {2, 3, 7, 6}},   // +y
    {-32, {0, 1, 5, 4}},   // -y
    {+1024, {4, 5, 7, 6}}, // +z
    {-1024, {0, 1, 3, 2}}, // -z
}};

// Edges 11, 7 and 3 leave corner 0 along x, y and z; the preview relies on it.
inline constexpr std::array<CubeEdge, 12> EdgeTable{{
    {+1, +32, 3, 7},
    {+1, -32, 1, 5},
    {-1, +32, 2, 6},
    {-1, -32, 0, 4},
    {+1, +1024, 5, 7},
    {+1, -1024, 1, 3},
    {-1, +1024, 4, 6},
    {-1, -1024, 0, 2},
    {+32, +1024, 6, 7},
    {+32, -1024, 2, 3},
    {-32, +1024, 4, 5},
    {-32, -1024, 0, 1},
}};

inline constexpr int kVisibleFaceCount = 3;
inline constexpr int kVisibleEdgeCount = 9; // edges not touching HiddenCorner
inline constexpr int kEdgeCount = 12;

// World axis (0 x, 1 y, 2 z) of a CellCode step +-1, +-32 or +-1024.
constexpr int StepAxis(int step)
{
    const int s = step < 0 ? -step : step;
    return s == 1 ? 0 : (s == 32 ? 1 : 2);
}

// An entry of the edge list with its facing flags.
struct ListedEdge
{
    CubeEdge edge;
    int tableIndex; // position in EdgeTable
    bool a;         // face d1 faces the viewer (visible edges only)
    bool b;         // not a (visible edges only); both false at HiddenCorner
};

struct ProjectionTables
{
    // C[k]: offset of corner k from corner 0; C[0] = (0, 0)
    std::array<Vec2, 8> corner{};
    // FX, FY, FZ: the face on the + side of the axis faces the viewer
    std::array<bool, 3> facing{};
    // The corner shared by the three faces that face away
    int HiddenCorner = 0;
    // The three faces without HiddenCorner, in FaceTable order
    std::array<CubeFace, kVisibleFaceCount> visibleFaces{};
    // The nine edges away from HiddenCorner, then the three at it, each in
    // EdgeTable order
    std::array<ListedEdge, kEdgeCount> edges{};
};

struct Projection
{
    std::array<Vec2, 3> ViewAxis{}; // V0, V1, V2: one step along the viewer's axes
    std::array<Vec2, 3> AxisStep{}; // SX, SY, SZ: one step along world x, y, z
    ProjectionTables tables;
};

// Screen axis vectors are held within this many pixels per cell, so that sums
// and products of them stay far from overflow even with absurd settings.
inline constexpr int kMaxAxisPixels = 100000;

// Recomputes everything above from the state; an Orientation outside 0..23
// is taken as the start orientation.
Projection BuildProjection(const ViewState &state);

} // namespace view3d
