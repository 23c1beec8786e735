// Going on with a stopped solve. "Стоп" pauses the solve: it ends as stopped,
// and the window keeps where its search stands and the solutions it kept.
// Ctrl+R or "Продолжить поиск" in the context menu of a solution counter goes
// on from there while the task is still the one that was solved; the result is
// that of a solve that never stopped. Any edit of the task drops the stopped
// solve. At exit a stopped solve goes into a checkpoint beside the autosave,
// and the next start that reads the autosave takes it up again.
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
    ContinueA->setEnabled(false);
    addAction(ContinueA);
    connect(ContinueA, &QAction::triggered, this, &TPlenixForm::ContinueAExecute);
    connect(History.get(), &EditHistory::stepsChanged, this, &TPlenixForm::TaskEdited);
    for (QLabel *counter : {SolL, SolNumL}) {
        counter->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(counter, &QWidget::customContextMenuRequested, this,
                [this, counter](QPoint pos) { SolutionCountMenu(counter, pos); });
    }
}

bool TPlenixForm::CanContinueSolve() const
{
    return MainState != TMainState::msSolve && m_stopped &&
           m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit());
}

void TPlenixForm::UpdateContinueA()
{
    ContinueA->setEnabled(CanContinueSolve());
}

void TPlenixForm::TaskEdited()
{
    if (m_stopped && !m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit()))
        m_stopped.reset();
    UpdateContinueA();
}

void TPlenixForm::KeepStoppedSolve(std::uint32_t elapsedMs)
{
    if (Solver.Paused())
        m_stopped = KeepPausedSolve(Solver, elapsedMs, std::move(m_solveTaskBytes));
    else
        m_stopped.reset();
    m_solveTaskBytes.clear();
}

void TPlenixForm::ContinueAExecute()
{
    if (!CanContinueSolve())
        return;
    // As "Редакт." and then "Решить" would, but from where the search stopped.
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    StoppedSearch stopped = std::exchange(m_stopped, std::nullopt).value();
    m_solveStartPress.reset();
    m_continuing = true;
    BeginSolve(stopped.elapsedMs, static_cast<int>(stopped.solutions.size()));
    DeadL->setText(QString::fromStdString(
        progresstext::DeadEndsText(stopped.state.typeDeadEnds + stopped.state.cellDeadEnds)));
    ShowMessageLine(SolveEndL, QStringLiteral("Продолжение поиска"), font());
    SolveEndL->setToolTip(
        QStringLiteral("Поиск решений продолжается с того места, где он был остановлен"));
    SolveEndL->show();
    m_solveThread->Resume(Task, stopped.state, std::move(stopped.solutions));
    m_solveTimer->start();
}

void TPlenixForm::SolutionCountMenu(QLabel *label, QPoint pos)
{
    UpdateContinueA();
    QMenu menu(this);
    menu.addAction(ContinueA);
    menu.exec(label->mapToGlobal(pos));
}

void TPlenixForm::TakeCheckpointAtStart()
{
    m_stopped = TakeCheckpoint(CheckpointFileName(Files.AutosaveFileName), Task, Edit,
                               Solver.SolutionLimit());
    UpdateContinueA();
}

void TPlenixForm::WriteCheckpointAtExit()
{
    const std::string name = CheckpointFileName(Files.AutosaveFileName);
    // The autosave holds the task now: a checkpoint of anything else must go.
    if (!m_stopped || !m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit())) {
        if (support::FileExists(name))
            support::RemoveFile(name);
        return;
    }
    int error = 0;
    if (WriteCheckpoint(name, *m_stopped, Task, &error, FileWriteFault))
        return;
    support::RemoveFile(name);
    m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok,
                    support::kCannotWriteFile,
                    name + "\n\nОстановленный поиск не сохранён: после нового запуска его "
                           "нельзя будет продолжить.",
                    support::SystemErrorText(error));
}

} // namespace ui
