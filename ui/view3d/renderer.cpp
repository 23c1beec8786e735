// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/renderer.h"

#include "ui/view3d/cell_drawing.h"
#include "ui/view3d/draw_list.h"
#include "ui/view3d/placement.h"
#include "ui/view3d/preview_drawing.h"
#include "ui/view3d/zoom.h"

#include <QImage>
#include <QPainter>

namespace view3d {

TRenderer3D::TRenderer3D()
{
    // A memo that no real state equals, so the first redraw draws the preview.
    m_previewMemo = ViewState{false, 0, 0, 0, 0, 0, 0, 0};
}

void TRenderer3D::BuildDrawList(const Scene &scene, const model::TFigure &R, QImage &preview)
{
    const ViewState &state = scene.settings.view;
    // Zoom is not part of the memo; the preview is redrawn only when the view state changes.
    if (!(state == m_previewMemo)) {
        DrawPreview(preview, state, m_buttonFace, m_letterFont);
        m_previewMemo = state;
    }
    // The cells use the zoomed view, the preview the unzoomed one.
    m_projection = BuildProjection(ZoomedView(state, scene.settings.Zoom));
    view3d::BuildDrawList(m_projection, R, scene.grid, m_drawList);
}

void TRenderer3D::Redraw3D(const Scene &scene, QPaintDevice &picture, QSize area, QImage &preview)
{
    QPainter painter(&picture);
    // The area is cleared even when there is no record to draw.
    painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);

    const model::TFigure *R = LayoutRecord(scene);
    if (!R) {
        // Cleared so no codes from an earlier record remain.
        m_drawList.clear();
        return;
    }
    BuildDrawList(scene, *R, preview);

    const ScenePlan plan = PlanScene(scene);
    CellPass pass;
    pass.grid = scene.grid;
    pass.drawList = &m_drawList;
    pass.tables = &m_projection.tables;
    pass.placement = PlaceRecord(m_projection, *R, area.width(), area.height());

    // Drawing is held to the area, which may be smaller than the device.
    painter.setClipRect(QRect(QPoint(0, 0), area));
    // The background body is drawn first so the figures paint over it.
    if (plan.background) {
        // The whole field, figures included, as one flat body.
        pass.show = &plan.backgroundShow;
        pass.colors = &plan.backgroundColors;
        FillFaces(painter, pass);
    }
    pass.show = &plan.show;
    pass.colors = &plan.colors;
    const View3DSettings &s = scene.settings;
    // In transparent mode the faces are filled first, then DrawCells draws the cells.
    if (s.IsTransp)
        FillFaces(painter, pass);
    DrawCells(painter, pass, s.IsTransp, s.IsGrid, plan.background);
}

} // namespace view3d
