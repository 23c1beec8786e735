// SPDX-License-Identifier: GPL-3.0-or-later
// The orientation preview: a cube of width 25 in the current projection with
// arrows and letters along the world axes x, y and z from its corner 0, hidden
// arrows covered by the cube's visible faces.
#pragma once

#include "ui/view3d/projection.h"
#include "ui/view3d/view_state.h"

#include <QColor>
#include <QFont>

class QImage;
class QPainter;

namespace view3d {

inline constexpr int kPreviewSize = 106; // Im0 is 106 x 106 pixels

// Draws the preview of `state` over the whole of `image`, on the colour of the
// window's buttons; the letters are written in `font`.
void DrawPreview(QImage &image, const ViewState &state, QColor buttonFace, const QFont &font);

// An arrow from `origin` 1.8 times along v with a two-stroke head and the
// letter just beyond its tip; nothing when v is (0, 0).
void DrawAxisArrow(QPainter &painter, Vec2 origin, Vec2 v, QChar letter);

} // namespace view3d
