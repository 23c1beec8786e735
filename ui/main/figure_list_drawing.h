// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the figure list: one thumbnail per record, a caption over a
// small oblique stack of the record's layers, the selected ones framed.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include <string>

class QPainter;

namespace model {
class TTask;
struct TFigure;
} // namespace model

namespace ui {

inline constexpr int kThumbLayerStep = 3; // pixels right and down per layer
inline const QColor kSelectionFrame(128, 128, 128);

// Draws the laid-out list (listX, listY of every record, the task's listUsedW,
// listUsedH and listAreaW) into the image: white under the thumbnails, the
// button face right of them up to listAreaW. At another zoom than 100 % the
// list is drawn through a painter scaled to the percentage (its pixels are
// those of the list at 100 %; lines stay one pixel wide) and the button face
// fills the whole image right of the scaled list.
void DrawFigureList(QImage &image, const model::TTask &task, const QFont &font,
                    const QColor &buttonFace, int zoomPercent = 100);

// Pixel width of a thumbnail's caption in the figure list's font, the measure
// of model::MeasureThumbnail for the list.
int ListCaptionWidth(const std::string &text);

// One thumbnail; with clear its rectangle is made white first.
void DrawThumbnail(QPainter &p, const model::TFigure &r, bool clear);

} // namespace ui
