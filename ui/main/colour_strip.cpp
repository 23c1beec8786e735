// The colour strip of the main window: its drawing after every refresh (the
// per-colour counts also choose the colours of new figures). Colouring by
// clicks, the colour dialog and the standard colours come with their own
// commands; until then these handlers do nothing.
#include "model/colors.h"
#include "ui/main/colour_strip_drawing.h"
#include "ui/main/image_view.h"
#include "ui/main/plenix_form.h"

namespace ui {

void TPlenixForm::DrawColorStrip()
{
    model::CountColors(Task);
    ui::DrawColorStrip(ImC->image(), font());
    ImC->update();
}

void TPlenixForm::ImCMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
}

void TPlenixForm::ChooseColBtClick()
{
}

void TPlenixForm::NormColClick()
{
}

} // namespace ui
