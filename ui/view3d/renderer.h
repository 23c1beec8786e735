// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the 3-D window: the field or figures of the task as unit
// cubes painted back to front with filled faces and black edges, and the
// orientation preview beside it. Every change of state leads to a full redraw;
// only the preview memo carries over from one redraw to the next.
#pragma once

#include "model/cell_code.h"
#include "ui/view3d/projection.h"
#include "ui/view3d/scene.h"

#include <QColor>
#include <QFont>
#include <QSize>

#include <vector>

class QImage;
class QPaintDevice;

namespace view3d {

class TRenderer3D
{
  public:
    TRenderer3D();

    // Redraws both pictures: `picture` over its top-left `area` (the size of the
    // picture control; the picture may be larger), and `preview` when the
    // projection changed since the preview was last drawn. With no record to
    // lay out, the area is left white and the preview is not touched. The
    // picture is an image, or any other device such as an SVG generator.
    void Redraw3D(const Scene &scene, QPaintDevice &picture, QSize area, QImage &preview);

    // The projection the preview was last drawn with; all zeros before the
    // first drawing.
    const ViewState &PreviewMemo() const { return m_previewMemo; }
    // The cells of the last redraw, back to front.
    const std::vector<model::CellCode> &DrawList() const { return m_drawList; }

    // Colour of the preview's background and faces.
    void SetButtonFace(QColor color) { m_buttonFace = color; }
    void SetLetterFont(const QFont &font) { m_letterFont = font; }

  private:
    // Refreshes the preview when needed, rebuilds the projection and lists the
    // occupied cells of R's box.
    void BuildDrawList(const Scene &scene, const model::TFigure &R, QImage &preview);

    Projection m_projection;
    std::vector<model::CellCode> m_drawList;
    ViewState m_previewMemo;
    QColor m_buttonFace{240, 240, 240};
    QFont m_letterFont;
};

} // namespace view3d
