// SPDX-License-Identifier: GPL-3.0-or-later
// Solving and browsing from the main window. The click on SolveBt starts the
// controller's solve and returns; the window stays responsive while the solve
// runs and writes the result labels the controller gives once a second; a
// second click on the button (then "Стоп") pauses the solve, which ends as
// stopped and can go on later. When the solve has returned the solutions are
// browsed, and one of them can be taken over as the figures on the field.
#include "model/edit_state.h"
#include "model/task_file.h"
#include "progress_text/progress_text.h"
#include "ui/dialogs/messages.h"
#include "ui/main/message_line.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <cstdint>
#include <utility>

namespace ui {
namespace {

constexpr const char *kTakeSolutionQuestion =
    "Перейти в режим \"Фигурки на поле\", используя данное решение?\n"
    "Прежнии расположение и ориентация фигурок будут потеряны.";

QString Text(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

SolveEndNote SolveEndNoteFor(solver::SolveEnd end, int limit)
{
    switch (end) {
    case solver::SolveEnd::Stopped:
        return {QStringLiteral("остановлено"),
                QStringLiteral("Решение остановлено: найдены не все решения")};
    case solver::SolveEnd::LimitReached:
        return {QStringLiteral("достигнут предел %1").arg(limit),
                QStringLiteral("Найдено предельное число решений (%1): могут быть и другие")
                    .arg(limit)};
    case solver::SolveEnd::OutOfMemory:
        return {QStringLiteral("не хватило памяти"),
                QStringLiteral("Решение прервано, не хватило памяти: найдены не все решения")};
    case solver::SolveEnd::Finished:
    case solver::SolveEnd::BadTask:
        break;
    }
    return {};
}

void TPlenixForm::SolveBtClick()
{
    const std::optional<quint64> press = std::exchange(m_solvePress, std::nullopt);
    // The second click of a double click on "Решить" neither stops the solve the
    // first one started nor, after a short solve, leaves the solutions.
    if (m_ctl.MainState != TMainState::msEdit && press && m_solveStartPress &&
        *press - *m_solveStartPress < quint64(QApplication::doubleClickInterval()))
        return;
    if (m_ctl.MainState == TMainState::msSolve) {
        // A pause ends the solve as a stop does, but leaves it to go on with.
        m_ctl.PauseSolve();
        return;
    }
    if (m_ctl.SolutionMode) {
        m_ctl.SetMainState(TMainState::msEdit);
        return;
    }
    m_solveStartPress = press;
    m_ctl.StartSolve();
}

void TPlenixForm::SolveStarted(const SolveStart &start)
{
    TimePastL->setText(Text(progresstext::ElapsedText(start.earlierMs)));
    SolNumL->setText(QString::number(start.keptSolutions));
    SolP->hide();
    ResP->show();
    if (start.continuing) {
        DeadL->setText(Text(progresstext::DeadEndsText(start.deadEnds)));
        ShowMessageLine(SolveEndL, QStringLiteral("Продолжение поиска"), font());
        SolveEndL->setToolTip(
            QStringLiteral("Поиск решений продолжается с того места, где он был остановлен"));
        SolveEndL->show();
    }
}

void TPlenixForm::SolveEnded(solver::SolveEnd end, std::uint32_t elapsedMs)
{
    // The solver only reports the shortage; the window says it, once per solve.
    if (end == solver::SolveEnd::OutOfMemory)
        m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok, "!",
                        "Not enough memory");
    TimePastL->setText(Text(progresstext::FinalElapsedText(elapsedMs)));
    TimeRestL->setText(QString());
    DeadL->setText(Text(progresstext::DeadEndsText(m_ctl.Solver.DeadEnds())));
    SolNumL->setText(QString());
    Edit1Bt->setVisible(m_ctl.SolutionCount() > 0);
    ShowSolveEnd(end);
}

void TPlenixForm::ShowSolveEnd(solver::SolveEnd end)
{
    const SolveEndNote note = SolveEndNoteFor(end, m_ctl.Solver.SolutionLimit());
    ShowMessageLine(SolveEndL, note.text, font());
    SolveEndL->setToolTip(note.hint);
    SolveEndL->setVisible(!note.text.isEmpty());
}

void TPlenixForm::ShowProgress(const progresstext::ProgressLabels &labels, bool first)
{
    if (first) {
        SolveBt->setText(QStringLiteral("Стоп"));
        SetTextColor(SolveBt, QColor(255, 0, 0));
    }
    TimePastL->setText(Text(labels.timePast));
    TimeRestL->setText(Text(labels.timeRest));
    DeadL->setText(Text(labels.dead));
    SolNumL->setText(Text(labels.solNum));
}

void TPlenixForm::ShownSolutionChanged(int i)
{
    const int count = m_ctl.SolutionCount();
    FirstSolBt->setEnabled(i != 0);
    PrevSolBt->setEnabled(i != 0);
    NextSolBt->setEnabled(i < count - 1);
    LastSolBt->setEnabled(i < count - 1);
    SolL->setText(count > 0 ? QStringLiteral("%1 из %2").arg(i + 1).arg(count)
                            : QStringLiteral("Решений нет"));
    DrawEditor();
}

void TPlenixForm::FirstSolBtClick()
{
    if (m_ctl.ShownSolution != 0)
        m_ctl.ShowSolution(0);
}

void TPlenixForm::PrevSolBtClick()
{
    if (m_ctl.ShownSolution != 0)
        m_ctl.ShowSolution(m_ctl.ShownSolution - 1);
}

void TPlenixForm::NextSolBtClick()
{
    if (m_ctl.ShownSolution < m_ctl.SolutionCount() - 1)
        m_ctl.ShowSolution(m_ctl.ShownSolution + 1);
}

void TPlenixForm::LastSolBtClick()
{
    if (m_ctl.ShownSolution < m_ctl.SolutionCount() - 1)
        m_ctl.ShowSolution(m_ctl.SolutionCount() - 1);
}

void TPlenixForm::Edit1BtClick()
{
    if (!m_ctl.SolutionMode || !m_ctl.ShownSolutionCells())
        return;
    if (m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::OkCancel, "",
                        kTakeSolutionQuestion) != dialogs::MessageResult::Ok)
        return;
    if (!m_ctl.TakeShownSolution())
        return;
    UpdatingGuard guard(Updating);
    OnFieldCB->setChecked(true);
}

} // namespace ui
