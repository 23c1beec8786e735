// Solving and browsing the solutions from the main window. The solver's run,
// the progress labels and the solution browser come with their own commands;
// until then there are no solutions and these handlers do nothing.
#include "ui/main/plenix_form.h"

namespace ui {

int TPlenixForm::SolutionCount() const
{
    return 0;
}

const std::uint8_t *TPlenixForm::ShownSolutionCells() const
{
    return nullptr;
}

void TPlenixForm::SolveBtClick()
{
}

void TPlenixForm::FirstSolBtClick()
{
}

void TPlenixForm::PrevSolBtClick()
{
}

void TPlenixForm::NextSolBtClick()
{
}

void TPlenixForm::LastSolBtClick()
{
}

void TPlenixForm::Edit1BtClick()
{
}

} // namespace ui
