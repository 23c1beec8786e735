// SPDX-License-Identifier: GPL-3.0-or-later
// The two pictures of the program's windows as the exports take them: the
// layered editor of the main window and the 3-D view, each painted as its
// window paints it now (same state, size, colours and modes).
#pragma once

#include "ui/export/picture_export.h"

namespace view3d {
class TD3Form;
}

namespace ui {

class ExportSource;

Picture EditorPicture(const ExportSource &source);
Picture View3DPicture(const view3d::TD3Form &view);

} // namespace ui
