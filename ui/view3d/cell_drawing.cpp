// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/cell_drawing.h"

#include <QPainter>
#include <QPoint>

namespace view3d {
namespace {

QPoint ToPoint(Vec2 v)
{
    return {v.x, v.y};
}

// Each face in the visible-face table is filled unless the cell across it (code plus face.step)
// has a non-zero show value, because a shown neighbour covers that face. The four corners are
// offsets from the cell corner p. The pen is cleared, so only the fill is drawn and the outlines
// are left to the edge pass.
void FillVisibleFaces(QPainter &painter, const CellPass &pass, int code, Vec2 p, QColor color)
{
    const ShowTable &show = *pass.show;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const CubeFace &face : pass.tables->visibleFaces) {
        if (show[pass.grid[code + face.step]] != 0)
            continue;
        QPoint polygon[4];
        for (int i = 0; i < 4; ++i)
            polygon[i] = ToPoint(p + pass.tables->corner[face.corners[i]]);
        painter.drawPolygon(polygon, 4);
    }
}

// A black line one pixel wide, both end pixels included.
void DrawEdge(QPainter &painter, Vec2 from, Vec2 to)
{
    painter.drawLine(ToPoint(from), ToPoint(to));
    painter.drawPoint(ToPoint(to));
}

// Looks at the three cells around the edge: across d1 (g1), across d2 (g2) and diagonally across
// both (g3). A ghost edge needs an empty g1 and either an empty g2 or an occupied but unshown g3.
// With the grid on, an edge is drawn when any of the three cells is not shown. Otherwise, one side
// must be unshown, and either the other side shows a value different from c, or the diagonal is
// shown and the listed flag for that side is set.
bool EdgeDrawn(const CellPass &pass, int code, const ListedEdge &listed, int c, bool ghost,
               bool grid)
{
    const ShowTable &show = *pass.show;
    const int g1 = pass.grid[code + listed.edge.d1];
    const int g2 = pass.grid[code + listed.edge.d2];
    const int g3 = pass.grid[code + listed.edge.d1 + listed.edge.d2];
    const int s1 = show[g1], s2 = show[g2], s3 = show[g3];
    if (ghost)
        return g1 == 0 && (g2 == 0 || (g3 != 0 && s3 == 0));
    if (grid)
        return s1 == 0 || s2 == 0 || s3 == 0;
    return (s1 == 0 && (s2 != c || (s3 != 0 && listed.a))) ||
           (s2 == 0 && (s1 != c || (s3 != 0 && listed.b)));
}

} // namespace

QColor ColorFromRef(std::uint32_t color)
{
    // The low byte is red, then green, then blue. For example, 0x00FF8040 gives red 64, green 128
    // and blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void FillFaces(QPainter &painter, const CellPass &pass)
{
    for (const model::CellCode code : *pass.drawList) {
        // c is the show value of the cell's grid entry. It is both the visibility test (0 means
        // hidden) and the index into the colour table.
        const int c = (*pass.show)[pass.grid[code]];
        if (c == 0)
            continue;
        FillVisibleFaces(painter, pass, code, pass.placement.CellCorner(code),
                         ColorFromRef((*pass.colors)[c]));
    }
}

void DrawCells(QPainter &painter, const CellPass &pass, bool transparent, bool grid,
               bool background)
{
    const QPen black(Qt::black, 1);
    for (const model::CellCode code : *pass.drawList) {
        const int n = pass.grid[code];
        const int c = (*pass.show)[n];
        // A ghost is an occupied cell (non-zero grid value) that is not shown, drawn only when the
        // background field is on.
        const bool ghost = background && n != 0 && c == 0;
        if (c == 0 && !ghost)
            continue;
        const Vec2 p = pass.placement.CellCorner(code);
        if (!ghost && !transparent)
            FillVisibleFaces(painter, pass, code, p, ColorFromRef((*pass.colors)[c]));

        const int examined = (transparent || ghost) ? kEdgeCount : kVisibleEdgeCount;
        // Set again for every cell because FillVisibleFaces leaves the painter with no pen.
        painter.setPen(black);
        for (int i = 0; i < examined; ++i) {
            const ListedEdge &listed = pass.tables->edges[i];
            if (EdgeDrawn(pass, code, listed, c, ghost, grid))
                DrawEdge(painter, p + pass.tables->corner[listed.edge.p1],
                         p + pass.tables->corner[listed.edge.p2]);
        }
    }
}

} // namespace view3d
