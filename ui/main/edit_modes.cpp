// SPDX-License-Identifier: GPL-3.0-or-later
// The window's state (editing, solving, browsing) with the controls that follow
// it, and the editing modes: figures on the field, only the selected figures
// shown, and the orientation freedom of the figures.
#include "model/edit_state.h"
#include "ui/dialogs/messages.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

namespace ui {
namespace {

// Shown when the figures-on-field mode is refused because figures have cells.
constexpr const char *kOnFieldRefused =
    "Переход в режим \"Фигурки на поле\" возможен только при пустых фигурках или их отсутствии.";
// Asked before leaving the mode while figures have cells; Cancel keeps the mode.
constexpr const char *kOnFieldLeave = "Выйти из режима \"Фигурки на поле\"? Возврат возможен "
                                      "только при пустых фигурках или их отсутствии.";

} // namespace

// In msSolve only the last lines run: the check box moves, MoveAll0Bt hides and the three panels
// are disabled; the other states also set up the solve button, the panels and the views.
void TPlenixForm::MainStateChanged(TMainState s)
{
    if (s != TMainState::msSolve) {
        const bool browse = s == TMainState::msBrowse;
        SolveBt->setText(browse ? QStringLiteral("Редакт.") : QStringLiteral("Решить"));
        SetTextColor(SolveBt, browse ? QColor(128, 0, 0) : QColor(0, 128, 0));
        SolveBt->setIcon(browse ? EditBt->icon() : OkBt->icon());
        SolveBt->setToolTip(browse ? QStringLiteral("Перейти в режим редактирования") : QString());
        // The editor is shown on entering browse mode; in edit mode its visibility is left as it
        // was.
        if (browse)
            ImSB->show();
        SolP->setVisible(browse);
        ResP->setVisible(browse);
        EditDP->setVisible(!browse);
        EditFP->setVisible(!browse);
        RotateCB->setEnabled(!browse);
        FlipCB->setEnabled(!browse);
        if (!browse)
            SolveEndL->hide();
        // Runs before drawing so a cleared ShowOnlySelected already holds when the grid is
        // painted.
        UpdateOnlySelCB();
        if (browse)
            DrawListAndStrip(true);
        else
            RefreshViews(false);
    }
    // The check box sits at y 61 in edit mode and at 69 otherwise.
    OnlySelCB->move(OnlySelCB->x(), s == TMainState::msEdit ? 61 : 69);
    MoveAll0Bt->setVisible(s != TMainState::msSolve && !m_ctl.Edit.OnField);
    const bool enabled = s != TMainState::msSolve;
    OperP->setEnabled(enabled);
    DPanel->setEnabled(enabled);
    ColP->setEnabled(enabled);
}

void TPlenixForm::UpdateOnlySelCB()
{
    // Usable only with solutions outside edit mode or with figures on the field; when not, the
    // flag is cleared too so drawing no longer filters, and the guard keeps the programmatic
    // uncheck from running OnlySelCBClick.
    const bool enabled =
        (m_ctl.MainState != TMainState::msEdit && m_ctl.SolutionCount() > 0) || m_ctl.Edit.OnField;
    OnlySelCB->setEnabled(enabled);
    if (!enabled) {
        m_ctl.Edit.ShowOnlySelected = false;
        UpdatingGuard guard(Updating);
        OnlySelCB->setChecked(false);
    }
}

void TPlenixForm::OnFieldCBClick()
{
    if (Updating)
        return;
    // The step opens before any refusal; a refused switch leaves the task unchanged, so the step
    // ends without a command.
    const EditStep step(*m_ctl.History, EditKind::OnField);
    bool ticked = OnFieldCB->isChecked();
    // Entering the mode is refused while any figure has cells, and the box is set back.
    if (ticked && m_ctl.Task.figureCells != 0) {
        {
            UpdatingGuard guard(Updating);
            OnFieldCB->setChecked(false);
        }
        m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok, "",
                        kOnFieldRefused);
        return;
    }
    if (!ticked) {
        {
            UpdatingGuard guard(Updating);
            // The box is re-ticked until the answer is known; without figure cells ticked becomes
            // false and the mode is left without asking, otherwise only Ok leaves it.
            OnFieldCB->setChecked(true);
        }
        ticked = m_ctl.Task.figureCells != 0 &&
                 m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::OkCancel,
                                 "", kOnFieldLeave) != dialogs::MessageResult::Ok;
        UpdatingGuard guard(Updating);
        OnFieldCB->setChecked(ticked);
    }
    m_ctl.Edit.OnField = ticked;
    MoveAll0Bt->setVisible(!ticked);
    // When the repaint reports true, the size controls are shown again.
    if (m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit))
        ShowAreaSize();
    // The editor shows whenever the figures are on the field.
    if (m_ctl.MainState == TMainState::msEdit)
        ImSB->setVisible(m_ctl.Edit.OnField || m_ctl.Task.single);
    DrawEditor();
}

void TPlenixForm::OnFieldLClick()
{
    // The label flips the box in code without the Updating guard, so the handler below runs as for
    // a click.
    OnFieldCB->setChecked(!OnFieldCB->isChecked());
    OnFieldCBClick();
}

void TPlenixForm::OnlySelCBClick()
{
    if (Updating)
        return;
    m_ctl.Edit.ShowOnlySelected = OnlySelCB->isChecked();
    // In solution mode the grid is repainted from the shown solution's cells, otherwise from the
    // task's figures.
    if (m_ctl.SolutionMode)
        m_ctl.Task.PaintSolutionIntoGrid(m_ctl.Edit, m_ctl.ShownSolutionCells());
    else
        m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
    DrawEditor();
}

void TPlenixForm::RotateCBClick()
{
    if (Updating)
        return;
    // Rotation ends up as 0, 1 or 2: clearing rotation also clears flip, so flip without rotation
    // cannot occur.
    const EditStep step(*m_ctl.History, EditKind::Orientation);
    if (!RotateCB->isChecked()) {
        UpdatingGuard guard(Updating);
        FlipCB->setChecked(false);
    }
    m_ctl.Task.rotation = int(RotateCB->isChecked()) + int(FlipCB->isChecked());
}

void TPlenixForm::FlipCBClick()
{
    if (Updating)
        return;
    const EditStep step(*m_ctl.History, EditKind::Orientation);
    // Checking flip forces rotation on, making rotation 2.
    if (FlipCB->isChecked()) {
        UpdatingGuard guard(Updating);
        RotateCB->setChecked(true);
    }
    m_ctl.Task.rotation = int(RotateCB->isChecked()) + int(FlipCB->isChecked());
}

} // namespace ui
