// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/editor_drawing.h"

#include "model/task.h"
#include "ui/main/cell_painting.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui {
namespace {

// Grey is used both for the grid lines and for any cell value that names no record of the task.
constexpr QColor kGridGrey(128, 128, 128);

bool Marked(int value, int selMark)
{
    // With selMark 1, any nonzero cell counts as marked, not just cells holding 1. With selMark -1
    // (no selection), no grid value matches and the first test always fails.
    return value == selMark || (selMark == 1 && value != 0);
}

// The caller only passes nonzero values. For value 3 and a task with at least 3 records, the
// colour comes from records[2].
QColor RecordColor(const model::TTask &task, int value)
{
    // A value always names a record of the task; anything else shows grey
    // rather than reading a stale record.
    if (value - 1 < task.count)
        return FromColorRef(task.records[static_cast<std::size_t>(value - 1)].color);
    return kGridGrey;
}

} // namespace

void DrawEditor(QPaintDevice &image, const EditorScene &scene, const QFont &font)
{
    const EditorGeometry &g = scene.geometry;
    const std::uint8_t *grid = scene.grid;
    const auto at = [grid](int code) { return static_cast<int>(grid[code]); };

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    const QSize used = g.ImageSize();
    p.fillRect(0, 0, used.width(), used.height(), Qt::white);

    const QFontMetrics metrics(font);
    const int cell = g.cell;
    // This vertically centres the layer number on the grid rows. For example, with areaY 7, cell
    // 20 and a font height of 16, labelDY = (140 - 16) / 2 = 62.
    const int labelDY = (g.areaY * cell - metrics.height()) / 2;
    const int gridRight = g.left + g.areaX * cell;

    for (int z = 0; z < g.areaZ; ++z) {
        const int top = g.LayerTop(z);
        if (g.areaZ > 1) {
            const QString number = QString::number(z + 1);
            p.setPen(Qt::black);
            // This horizontally centres the number in the left margin.
            p.drawText((g.left - metrics.horizontalAdvance(number)) / 2,
                       top + labelDY + metrics.ascent(), number);
        }

        // A pen width of 0 draws one-pixel cosmetic lines at every zoom.
        p.setPen(QPen(kGridGrey, 0));
        // areaY rows need areaY + 1 horizontal lines, and the same holds for columns below.
        for (int i = 0; i <= g.areaY; ++i)
            p.drawLine(g.left, top + cell * i, gridRight, top + cell * i);
        for (int i = 0; i <= g.areaX; ++i)
            p.drawLine(g.left + cell * i, top, g.left + cell * i, top + g.areaY * cell);

        // Fills and layer marks are all painted before the borders, so the black edges of the
        // second pass lie on top.
        for (int y = 0; y < g.areaY; ++y) {
            for (int x = 0; x < g.areaX; ++x) {
                const int code = model::MakeCellCode(x, y, z);
                const int cur = at(code);
                const QPoint c = g.CellCorner(x, y, z);
                if (cur != 0)
                    p.fillRect(c.x(), c.y(), cell, cell, RecordColor(*scene.task, cur));
                // code - 1024 is the same x and y one z step lower, matching the z offsets of
                // MoveOffset.
                if (scene.prevLayer && Marked(at(code - 1024), scene.selMark))
                    HatchSquare(p, c.x(), c.y(), cell);
                if (scene.nextLayer && Marked(at(code + 1024), scene.selMark))
                    CentreDot(p, c.x(), c.y(), cell);
            }
        }

        p.setPen(QPen(Qt::black, 0));
        for (int y = 0; y < g.areaY; ++y) {
            for (int x = 0; x < g.areaX; ++x) {
                const int code = model::MakeCellCode(x, y, z);
                const int v = at(code);
                if (v == 0)
                    continue;
                const QPoint c = g.CellCorner(x, y, z);
                // An edge is drawn only toward a lower value. Between cells 3 and 2 only the 3
                // draws it, so each border is drawn once. Empty neighbours (0) always get an edge,
                // and equal neighbours get none.
                if (at(code + 1) < v)
                    DrawCellEdge(p, c.x(), c.y(), CellEdge::Right, cell);
                if (at(code - 1) < v)
                    DrawCellEdge(p, c.x(), c.y(), CellEdge::Left, cell);
                if (at(code + 32) < v)
                    DrawCellEdge(p, c.x(), c.y(), CellEdge::Bottom, cell);
                if (at(code - 32) < v)
                    DrawCellEdge(p, c.x(), c.y(), CellEdge::Top, cell);
            }
        }
    }
}

} // namespace ui
