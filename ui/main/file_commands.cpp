// The task file commands of the main window: open, save, save as and clear the
// task. They come with their own commands; until then these handlers do nothing.
#include "ui/main/plenix_form.h"

namespace ui {

void TPlenixForm::OpenBtClick()
{
}

void TPlenixForm::SaveBtClick()
{
}

void TPlenixForm::ClearAllBtClick()
{
}

} // namespace ui
