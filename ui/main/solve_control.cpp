// Solving and browsing from the main window. The click on SolveBt starts the
// solve on the solver's thread and returns; the window stays responsive while
// the solve runs. A timer reads the snapshot that the solver's progress calls
// publish and writes the result labels once a second; a second click on the
// button (then "Стоп") pauses the solve, which ends as stopped and can go on
// later (continue_search.cpp). When the solve has returned the solutions are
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
#include <limits>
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

// Milliseconds added; beyond 49 days the time stands still rather than wrapping.
std::uint32_t AddMs(std::uint32_t a, std::uint32_t b)
{
    return b > std::numeric_limits<std::uint32_t>::max() - a
               ? std::numeric_limits<std::uint32_t>::max()
               : a + b;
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

int TPlenixForm::SolutionCount() const
{
    // The solver's list grows on its own thread while a solve runs.
    if (SolveRunning())
        return m_solveThread->Snapshot().solutions;
    return Solver.SolutionCount();
}

bool TPlenixForm::SolveRunning() const
{
    return m_solveThread && m_solveThread->Running();
}

const std::uint8_t *TPlenixForm::ShownSolutionCells() const
{
    // A solution names one owner per field cell of the task it was found for.
    if (SolveRunning() || ShownSolution < 0 || ShownSolution >= SolutionCount() ||
        Solver.CellCount() != Task.field().cellCount)
        return nullptr;
    return Solver.Solution(ShownSolution);
}

void TPlenixForm::SetTickSource(solver::TTickSource *ticks)
{
    m_ticks = ticks ? ticks : &m_systemTicks;
}

void TPlenixForm::SolveBtClick()
{
    const std::optional<quint64> press = std::exchange(m_solvePress, std::nullopt);
    // The second click of a double click on "Решить" neither stops the solve the
    // first one started nor, after a short solve, leaves the solutions.
    if (MainState != TMainState::msEdit && press && m_solveStartPress &&
        *press - *m_solveStartPress < quint64(QApplication::doubleClickInterval()))
        return;
    if (MainState == TMainState::msSolve) {
        // A pause ends the solve as a stop does, but leaves it to go on with.
        m_solveThread->RequestPause();
        return;
    }
    if (SolutionMode) {
        SetMainState(TMainState::msEdit);
        return;
    }
    m_solveStartPress = press;
    // A fresh solve replaces the results that a stopped one would go on from.
    m_stopped.reset();
    BeginSolve(0, 0);
    m_solveThread->Start(Task);
    m_solveTimer->start();
}

void TPlenixForm::BeginSolve(std::uint32_t earlierMs, int keptSolutions)
{
    SetMainState(TMainState::msSolve);
    TimePastL->setText(Text(progresstext::ElapsedText(earlierMs)));
    SolNumL->setText(QString::number(keptSolutions));
    SolP->hide();
    ResP->show();
    m_solveTaskBytes = model::TaskBytes(Task, Edit, false);
    m_earlierMs = earlierMs;
    m_solveProgress = std::make_unique<solver::TSolveProgress>(*m_ticks);
    m_solveProgress->Start();
}

std::uint32_t TPlenixForm::SolveElapsed()
{
    const std::uint32_t run = m_solveProgress->Now() - m_solveProgress->SolveStartTick;
    return AddMs(m_earlierMs, run);
}

void TPlenixForm::EndSolve(solver::SolveEnd end)
{
    // The solver only reports the shortage; the window says it, once per solve.
    if (end == solver::SolveEnd::OutOfMemory)
        m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok, "!",
                        "Not enough memory");
    m_solveTimer->stop();
    const std::uint32_t elapsed = SolveElapsed();
    m_solveProgress.reset();
    KeepStoppedSolve(elapsed);
    m_continuing = false;

    ShownSolution = 0;
    SetMainState(TMainState::msBrowse);
    TimePastL->setText(Text(progresstext::FinalElapsedText(elapsed)));
    TimeRestL->setText(QString());
    DeadL->setText(Text(progresstext::DeadEndsText(Solver.DeadEnds())));
    SolNumL->setText(QString());
    Edit1Bt->setVisible(SolutionCount() > 0);
    ShowSolveEnd(end);
    ShowSolution(0);
}

void TPlenixForm::ShowSolveEnd(solver::SolveEnd end)
{
    const SolveEndNote note = SolveEndNoteFor(end, Solver.SolutionLimit());
    ShowMessageLine(SolveEndL, note.text, font());
    SolveEndL->setToolTip(note.hint);
    SolveEndL->setVisible(!note.text.isEmpty());
}

void TPlenixForm::SolveProgress()
{
    if (!m_solveProgress)
        return;
    bool first = false;
    std::uint32_t elapsed = 0;
    if (m_solveProgress->Step(m_solveProgress->Now(), &first, &elapsed) !=
        solver::TSolveProgress::Due::Display)
        return;
    if (first) {
        SolveBt->setText(QStringLiteral("Стоп"));
        SetTextColor(SolveBt, QColor(255, 0, 0));
    }
    const SolveSnapshot s = m_solveThread->Snapshot();
    // A solve that goes on counts the time of the runs before, as its
    // fraction and counters count what they searched.
    elapsed = AddMs(m_earlierMs, elapsed);
    const progresstext::ProgressLabels labels = progresstext::MakeProgressLabels(
        elapsed, s.fraction, s.deadEnds, s.solutions, Solver.SolutionLimit());
    TimePastL->setText(Text(labels.timePast));
    TimeRestL->setText(Text(labels.timeRest));
    DeadL->setText(Text(labels.dead));
    SolNumL->setText(Text(labels.solNum));
}

void TPlenixForm::ShowSolution(int i)
{
    ShownSolution = i;
    const int count = SolutionCount();
    FirstSolBt->setEnabled(i != 0);
    PrevSolBt->setEnabled(i != 0);
    NextSolBt->setEnabled(i < count - 1);
    LastSolBt->setEnabled(i < count - 1);
    SolL->setText(count > 0 ? QStringLiteral("%1 из %2").arg(i + 1).arg(count)
                            : QStringLiteral("Решений нет"));
    Task.PaintSolutionIntoGrid(Edit, ShownSolutionCells());
    DrawEditor();
}

void TPlenixForm::FirstSolBtClick()
{
    if (ShownSolution != 0)
        ShowSolution(0);
}

void TPlenixForm::PrevSolBtClick()
{
    if (ShownSolution != 0)
        ShowSolution(ShownSolution - 1);
}

void TPlenixForm::NextSolBtClick()
{
    if (ShownSolution < SolutionCount() - 1)
        ShowSolution(ShownSolution + 1);
}

void TPlenixForm::LastSolBtClick()
{
    if (ShownSolution < SolutionCount() - 1)
        ShowSolution(SolutionCount() - 1);
}

void TPlenixForm::Edit1BtClick()
{
    const std::uint8_t *solution = ShownSolutionCells();
    if (!SolutionMode || !solution)
        return;
    if (m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::OkCancel, "",
                        kTakeSolutionQuestion) != dialogs::MessageResult::Ok)
        return;
    const EditStep step(*History, EditKind::TakeSolution);
    if (!Edit.OnField) {
        Edit.OnField = true;
        UpdatingGuard guard(Updating);
        OnFieldCB->setChecked(true);
    }
    Task.TakeSolution(solution);
    SetMainState(TMainState::msEdit);
}

} // namespace ui
