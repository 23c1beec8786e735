// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/figure_list_drawing.h"

#include "model/cell_code.h"
#include "model/task.h"
#include "model/thumbnail.h"
#include "ui/dialogs/ui_font.h"
#include "ui/main/cell_painting.h"
#include "ui/main/picture_zoom.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <span>
#include <vector>

namespace ui {
namespace {

// Left and top of a cell's square in the thumbnail's drawing.
QPoint SquareOf(const model::TFigure &r, int code, int ox, int oy)
{
    // Offsets are taken from the record's smallest coordinates. Each layer also moves
    // kThumbLayerStep right and down, so layers stack diagonally.
    const int dx = model::CellX(code) - r.minX;
    const int dy = model::CellY(code) - r.minY;
    const int dz = model::CellZ(code) - r.minZ;
    return {ox + kCellPixels * dx + kThumbLayerStep * dz,
            oy + kCellPixels * dy + kThumbLayerStep * dz};
}

// Outlines one layer: the cells r.cells[first..last] share their z.
// A neighbour that is not one of `sorted` (the record's cells in order) gets an edge.
void OutlineLayer(QPainter &p, const model::TFigure &r, std::span<const model::CellCode> sorted,
                  int first, int last, int ox, int oy)
{
    p.setPen(QPen(Qt::black, 0));
    for (int i = first; i <= last; ++i) {
        const int code = r.cells[static_cast<std::size_t>(i)];
        const QPoint s = SquareOf(r, code, ox, oy);
        // Only neighbours within the layer are tested, so binary_search needs `sorted` in
        // ascending order.
        const auto empty = [sorted](int c) {
            return !std::binary_search(sorted.begin(), sorted.end(),
                                       static_cast<model::CellCode>(c));
        };
        if (empty(code + 1))
            DrawCellEdge(p, s.x(), s.y(), CellEdge::Right);
        if (empty(code - 1))
            DrawCellEdge(p, s.x(), s.y(), CellEdge::Left);
        if (empty(code + 32))
            DrawCellEdge(p, s.x(), s.y(), CellEdge::Bottom);
        if (empty(code - 32))
            DrawCellEdge(p, s.x(), s.y(), CellEdge::Top);
    }
}

} // namespace

int ListCaptionWidth(const std::string &text)
{
    // The metrics are built once, from the 11-point UI font, whatever font the painter later uses.
    static const QFontMetrics metrics(dialogs::UiFont(11));
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

void DrawThumbnail(QPainter &p, const model::TFigure &r, bool clear)
{
    // DrawFigureList passes false because it has already whitened the whole list.
    if (clear)
        p.fillRect(r.listX, r.listY, r.listW, r.listH, Qt::white);
    if (r.selected) {
        // A 3-pixel grey frame along the inside of the thumbnail's rectangle.
        constexpr int w = 3;
        p.fillRect(r.listX, r.listY, r.listW, w, kSelectionFrame);
        p.fillRect(r.listX, r.listY + r.listH - w, r.listW, w, kSelectionFrame);
        p.fillRect(r.listX, r.listY, w, r.listH, kSelectionFrame);
        p.fillRect(r.listX + r.listW - w, r.listY, w, r.listH, kSelectionFrame);
    }

    const QString caption = QString::fromStdString(model::FigureCaption(r));
    const QFontMetrics metrics(p.font());
    p.setPen(Qt::black);
    // The caption is centred on the thumbnail, with its top 5 pixels below the thumbnail's top.
    p.drawText(r.listX + r.listW / 2 - metrics.horizontalAdvance(caption) / 2,
               r.listY + 5 + metrics.ascent(), caption);

    const int ox = r.listX + r.drawDX;
    const int oy = r.listY + r.drawDY;
    // A record without cells shows a hatched square in place of a figure.
    if (r.cellCount == 0) {
        HatchSquare(p, ox, oy);
        return;
    }

    // A copy is made and sorted only when the record's cells are out of order. Otherwise `sorted`
    // views them in place.
    std::vector<model::CellCode> copy;
    std::span<const model::CellCode> sorted(r.begin(), r.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) {
        copy.assign(r.begin(), r.end());
        std::sort(copy.begin(), copy.end());
        sorted = copy;
    }
    const QColor fill = FromColorRef(r.color);
    // The cells ascend in code order, so walking back draws the deepest layer
    // first; each layer is outlined as soon as its first cell is filled, before
    // the layer above covers it.
    for (int i = r.cellCount - 1; i >= 0; --i) {
        const int code = r.cells[static_cast<std::size_t>(i)];
        const QPoint s = SquareOf(r, code, ox, oy);
        p.fillRect(s.x(), s.y(), kCellPixels, kCellPixels, fill);
        // In the backward walk, the lowest index of a z run is reached last, after the whole run
        // is filled. The outline then covers that fill, and runs of smaller z painted afterwards
        // cover both.
        const bool firstOfLayer =
            i == 0 || model::CellZ(r.cells[static_cast<std::size_t>(i - 1)]) < model::CellZ(code);
        if (firstOfLayer) {
            // This extends the run forward to the last cell that shares this z.
            int last = i;
            while (last + 1 < r.cellCount &&
                   model::CellZ(r.cells[static_cast<std::size_t>(last + 1)]) == model::CellZ(code))
                ++last;
            OutlineLayer(p, r, sorted, i, last, ox, oy);
        }
    }
}

void DrawFigureList(QImage &image, const model::TTask &task, const QFont &font,
                    const QColor &buttonFace, int zoomPercent)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    // When zoomed, the used height is filled with the window colour across the full image width.
    // The painter is then scaled, so all later coordinates stay in 100 % units.
    const bool zoomed = zoomPercent != kZoomNormal;
    if (zoomed) {
        p.fillRect(0, 0, image.width(), ZoomExtent(task.listUsedH, zoomPercent), buttonFace);
        p.scale(zoomPercent / 100.0, zoomPercent / 100.0);
    }
    p.fillRect(0, 0, task.listUsedW, task.listUsedH, Qt::white);
    for (int i = 0; i < task.count; ++i)
        DrawThumbnail(p, task.records[static_cast<std::size_t>(i)], false);
    // Only the unzoomed picture needs the strip between the used width and listAreaW filled,
    // because the zoomed branch already covered the full width.
    if (!zoomed && task.listAreaW > task.listUsedW)
        p.fillRect(task.listUsedW, 0, task.listAreaW - task.listUsedW, task.listUsedH, buttonFace);
}

} // namespace ui
