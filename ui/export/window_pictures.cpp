// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/export/window_pictures.h"

#include "ui/main/editor_drawing.h"
#include "ui/main/export_source.h"
#include "ui/view3d/d3_form.h"
#include "ui/view3d/picture_view.h"
#include "ui/view3d/preview_drawing.h"
#include "ui/view3d/renderer.h"
#include "ui/view3d/view_font.h"

namespace ui {

Picture EditorPicture(const ExportSource &source)
{
    // The scene and font are copied into the lambda now, so the picture shows the editor as it is
    // when taken, even if it is painted later.
    const EditorScene scene = source.CurrentEditorScene();
    const QFont font = source.EditorFont();
    Picture picture;
    picture.size = scene.geometry.ImageSize();
    picture.title = source.PlainTitle();
    picture.paint = [scene, font](QPaintDevice &device) { DrawEditor(device, scene, font); };
    return picture;
}

Picture View3DPicture(const view3d::TD3Form &view)
{
    const view3d::Scene scene = view.CurrentScene();
    // The size is that of the view's Im widget, not of the whole window.
    const QSize area = view.Im->size();
    Picture picture;
    picture.size = area;
    picture.title = view.windowTitle();
    picture.paint = [scene, area](QPaintDevice &device) {
        // A renderer of its own: the window's keeps its preview memo.
        view3d::TRenderer3D renderer;
        renderer.SetLetterFont(view3d::ViewFont());
        // Redraw3D takes a preview image; this one is scratch and is dropped after painting.
        QImage preview(view3d::kPreviewSize, view3d::kPreviewSize, QImage::Format_RGB32);
        renderer.Redraw3D(scene, device, area, preview);
    };
    return picture;
}

} // namespace ui
