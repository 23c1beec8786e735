// SPDX-License-Identifier: GPL-3.0-or-later
// Going on with a stopped solve: Ctrl+R or "Продолжить поиск" in the context
// menu of a solution counter goes on with the controller's stopped solve while
// the task is still the one that was solved; the result is that of a solve
// that never stopped. At exit the autosave and the checkpoint are written, and
// what could not be is said.
#include "model/task_file.h"
#include "progress_text/progress_text.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "ui/dialogs/messages.h"
#include "ui/main/checkpoint_file.h"
#include "ui/main/message_line.h"
#include "ui/main/plenix_form.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <utility>

namespace ui {

void TPlenixForm::CreateContinueCommands()
{
    ContinueA = new QAction(QStringLiteral("Продолжить поиск"), this);
    ContinueA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ContinueA->setShortcutContext(Qt::ApplicationShortcut);
    ContinueA->setShortcutVisibleInContextMenu(true);
    ContinueA->setEnabled(false);
    addAction(ContinueA);
    connect(ContinueA, &QAction::triggered, this, &TPlenixForm::ContinueAExecute);
    for (QLabel *counter : {SolL, SolNumL}) {
        counter->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(counter, &QWidget::customContextMenuRequested, this,
                [this, counter](QPoint pos) { SolutionCountMenu(counter, pos); });
    }
}

void TPlenixForm::UpdateContinueA()
{
    ContinueA->setEnabled(m_ctl.CanContinueSolve());
}

void TPlenixForm::ContinueAExecute()
{
    m_solveStartPress.reset();
    m_ctl.ContinueSolve();
}

void TPlenixForm::SolutionCountMenu(QLabel *label, QPoint pos)
{
    UpdateContinueA();
    QMenu menu(this);
    menu.addAction(ContinueA);
    menu.exec(label->mapToGlobal(pos));
}

void TPlenixForm::WriteAutosave()
{
    model::FileError error;
    std::optional<CheckpointWriteError> checkpoint;
    switch (m_ctl.WriteAutosave(&error, &checkpoint)) {
    case MainController::AutosaveWrite::NoRoom:
        m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok,
                        support::kCannotWriteFile, m_ctl.Files.AutosaveFileName);
        return;
    case MainController::AutosaveWrite::Failed:
        ShowFileError(error);
        return;
    case MainController::AutosaveWrite::Written:
        break;
    }
    if (checkpoint)
        m_messages.Show(
            dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok, support::kCannotWriteFile,
            checkpoint->file + "\n\nОстановленный поиск не сохранён: после нового запуска его "
                               "нельзя будет продолжить.",
            support::SystemErrorText(checkpoint->systemError));
}

} // namespace ui
