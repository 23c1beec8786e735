// SPDX-License-Identifier: GPL-3.0-or-later
// The colour strip of the main window: its drawing after every refresh (the
// per-colour counts also choose the colours of new figures), colouring the
// selection by a left click, selecting by colour with a right click, the colour
// dialog and the standard colours in order.
#include "model/colors.h"
#include "ui/dialogs/choice_dialogs.h"
#include "ui/main/cell_painting.h"
#include "ui/main/colour_strip_drawing.h"
#include "ui/main/plenix_form.h"
#include "ui/view3d/picture_view.h"

namespace ui {

void TPlenixForm::DrawColorStrip()
{
    m_ctl.Colors = model::CountColors(m_ctl.Task);
    ui::DrawColorStrip(ImC->image(), font(), m_ctl.Colors);
    ImC->update();
}

void TPlenixForm::ImCMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    if (pos.x() < 0)
        return;
    const int slot = pos.x() / kCellPixels;
    if (slot >= model::kPaletteSize)
        return;
    const std::uint32_t color = model::Palette[static_cast<std::size_t>(slot)];
    const EditStep step(*m_ctl.History, EditKind::Colour);
    // A right click selects by colour: like any change of the selection it
    // refreshes the selection summary, the editor and the buttons that follow it.
    if (button == Qt::RightButton)
        model::SelectByColor(m_ctl.Task, color);
    else
        model::SetSelectedColor(m_ctl.Task, color);
    RefreshViews(false);
}

void TPlenixForm::ChooseColBtClick()
{
    if (!m_companions.choices)
        return;
    dialogs::ColorDialogRequest request;
    request.initial = m_ctl.Colors.DialogColor;
    request.customColors = {model::FieldColor};
    const std::optional<std::uint32_t> chosen = m_companions.choices->ChooseColor(request);
    if (!chosen)
        return;
    const EditStep step(*m_ctl.History, EditKind::Colour);
    model::SetSelectedColor(m_ctl.Task, *chosen);
    RefreshViews(false);
}

void TPlenixForm::NormColClick()
{
    const EditStep step(*m_ctl.History, EditKind::StandardColours);
    model::AssignStandardColors(m_ctl.Task);
    DrawListAndStrip(true);
    RefreshViews(false);
}

} // namespace ui
