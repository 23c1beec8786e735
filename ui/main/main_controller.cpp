// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's task, files, history and solve. The solve runs on the
// solver's thread and the controller returns at once; a timer reads the
// snapshot that the solver's progress calls publish. "Стоп" pauses the solve,
// which ends as stopped and can go on later while the task stays as it was
// solved (any edit drops it). At exit a stopped solve goes into a checkpoint
// beside the autosave, and the next start that reads the autosave takes it up.
#include "ui/main/main_controller.h"

#include "support/paths.h"
#include "ui/main/checkpoint_file.h"

#include <QTimer>

#include <limits>
#include <utility>

namespace ui {
namespace {

// Milliseconds added; beyond 49 days the time stands still rather than wrapping.
std::uint32_t AddMs(std::uint32_t a, std::uint32_t b)
{
    return b > std::numeric_limits<std::uint32_t>::max() - a
               ? std::numeric_limits<std::uint32_t>::max()
               : a + b;
}

} // namespace

MainController::MainController(QObject *parent)
    : QObject(parent)
{
    History = std::make_unique<EditHistory>(Task, Edit, Files, [this] { emit taskLoaded(); });
    connect(History.get(), &EditHistory::stepsChanged, this, &MainController::TaskEdited);
    m_solveThread = std::make_unique<TSolveThread>(Solver);
    connect(m_solveThread.get(), &TSolveThread::Finished, this, &MainController::EndSolve);
    m_solveTimer = new QTimer(this);
    m_solveTimer->setInterval(100);
    connect(m_solveTimer, &QTimer::timeout, this, &MainController::SolveProgress);
}

MainController::~MainController()
{
    PauseForExit();
}

void MainController::SetMainState(TMainState s)
{
    if (s == MainState)
        return;
    MainState = s;
    if (s != TMainState::msSolve)
        SolutionMode = s == TMainState::msBrowse;
    emit mainStateChanged(s);
    emit continueChanged();
}

// --- Task files ------------------------------------------------------------------

bool MainController::ReadTaskFile(const std::string &fileName, bool setName,
                                  model::FileError *error)
{
    std::optional<model::TaskFileData> read = model::ReadTask(fileName, error);
    if (!read)
        return false;
    model::TakeReadTask(std::move(*read), Task, Edit);
    if (setName)
        Files.CurrentFileName = fileName;
    SetMainState(TMainState::msEdit);
    emit taskLoaded();
    SetTitleNamesFile(true);
    return true;
}

bool MainController::WriteTaskFile(const std::string &fileName, bool setName,
                                   model::FileError *error)
{
    if (!model::WriteTaskFile(Task, Edit, fileName, error, FileWriteFault))
        return false;
    if (setName)
        Files.CurrentFileName = fileName;
    SetTitleNamesFile(setName);
    return true;
}

bool MainController::OpenAsStep(const std::string &fileName, const std::function<void()> &named,
                                model::FileError *error)
{
    // The task must not change under a running solve.
    if (MainState == TMainState::msSolve)
        return false;
    const FileState before = History->CurrentFile();
    History->Begin(EditKind::Open);
    if (!ReadTaskFile(fileName, true, error)) {
        History->Cancel();
        return false;
    }
    if (named)
        named();
    History->SetSaved(model::TaskBytes(Task, Edit, false));
    History->FinishOpen(before, History->CurrentFile());
    return true;
}

void MainController::MarkSaved()
{
    SetSavedContent(model::TaskBytes(Task, Edit, false));
}

void MainController::SetSavedContent(std::vector<std::uint8_t> content)
{
    History->SetSaved(std::move(content));
    Files.TaskUnsaved = History->Unsaved();
    emit titleChanged();
}

std::vector<std::uint8_t> MainController::StartupSavedContent(bool loaded) const
{
    if (!loaded || Files.StartFileName == Files.CurrentFileName)
        return model::TaskBytes(Task, Edit, false);
    // Restored from the autosave: saved is what the file named in the title holds,
    // as the window would hold it after reading that file.
    const std::optional<model::TaskFileData> read = model::ReadTask(Files.CurrentFileName, nullptr);
    if (!read)
        return {};
    model::TaskFileValues values = read->values;
    if (!values.areaValid) {
        values.areaX = Edit.AreaX;
        values.areaY = Edit.AreaY;
        values.areaZ = Edit.AreaZ;
    }
    return model::TaskBytes(*read->task, values, false);
}

void MainController::SetTitleNamesFile(bool withName)
{
    Files.TitleNamesFile = withName;
    emit titleChanged();
}

std::string MainController::TitleText(bool marked) const
{
    return model::TitleText(Files, Files.TitleNamesFile, marked && Files.TaskUnsaved);
}

MainController::AutosaveWrite
MainController::WriteAutosave(model::FileError *error,
                              std::optional<CheckpointWriteError> *checkpointError)
{
    // The previous autosave is moved aside first when it holds work of its own.
    if (!m_autosaveGuard.MakeRoom(model::TaskBytes(Task, Edit, false)))
        return AutosaveWrite::NoRoom;
    if (!WriteTaskFile(Files.AutosaveFileName, false, error))
        return AutosaveWrite::Failed;
    // The checkpoint of a stopped solve follows the autosave it belongs to.
    std::optional<CheckpointWriteError> written = WriteCheckpointAtExit();
    if (checkpointError)
        *checkpointError = std::move(written);
    return AutosaveWrite::Written;
}

// --- Undo and redo -------------------------------------------------------------------

void MainController::Undo()
{
    if (MainState == TMainState::msSolve || !(History->CanUndo() || History->InStroke()))
        return;
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    History->Undo();
}

void MainController::Redo()
{
    if (MainState == TMainState::msSolve || !(History->CanRedo() || History->InStroke()))
        return;
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    History->Redo();
}

void MainController::TaskEdited()
{
    Files.TaskUnsaved = History->Unsaved();
    emit titleChanged();
    if (m_stopped && !m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit()))
        m_stopped.reset();
    emit continueChanged();
}

// --- Solving and browsing --------------------------------------------------------------

int MainController::SolutionCount() const
{
    // The solver's list grows on its own thread while a solve runs.
    if (SolveRunning())
        return m_solveThread->Snapshot().solutions;
    return Solver.SolutionCount();
}

bool MainController::SolveRunning() const
{
    return m_solveThread && m_solveThread->Running();
}

const std::uint8_t *MainController::ShownSolutionCells() const
{
    // A solution names one owner per field cell of the task it was found for.
    if (SolveRunning() || ShownSolution < 0 || ShownSolution >= SolutionCount() ||
        Solver.CellCount() != Task.field().cellCount)
        return nullptr;
    return Solver.Solution(ShownSolution);
}

void MainController::SetTickSource(solver::TTickSource *ticks)
{
    m_ticks = ticks ? ticks : &m_systemTicks;
}

void MainController::StartSolve()
{
    // A fresh solve replaces the results that a stopped one would go on from.
    m_stopped.reset();
    BeginSolve({});
    m_solveThread->Start(Task);
    m_solveTimer->start();
}

void MainController::BeginSolve(const SolveStart &start)
{
    SetMainState(TMainState::msSolve);
    m_solveTaskBytes = model::TaskBytes(Task, Edit, false);
    m_earlierMs = start.earlierMs;
    m_continuing = start.continuing;
    m_solveProgress = std::make_unique<solver::TSolveProgress>(*m_ticks);
    m_solveProgress->Start();
    emit solveStarted(start);
}

void MainController::PauseSolve()
{
    if (SolveRunning())
        m_solveThread->RequestPause();
}

void MainController::EndSolveNow()
{
    if (!SolveRunning())
        return;
    m_solveThread->RequestPause();
    EndSolve(m_solveThread->Wait());
}

void MainController::PauseForExit()
{
    // A solve still running is paused so that the next start can go on with it.
    if (!SolveRunning())
        return;
    m_solveThread->RequestPause();
    m_solveThread->Wait();
    KeepStoppedSolve(SolveElapsed());
}

std::uint32_t MainController::SolveElapsed()
{
    const std::uint32_t run = m_solveProgress->Now() - m_solveProgress->SolveStartTick;
    return AddMs(m_earlierMs, run);
}

void MainController::EndSolve(solver::SolveEnd end)
{
    m_solveTimer->stop();
    const std::uint32_t elapsed = SolveElapsed();
    m_solveProgress.reset();
    KeepStoppedSolve(elapsed);
    m_continuing = false;

    ShownSolution = 0;
    SetMainState(TMainState::msBrowse);
    emit solveEnded(end, elapsed);
    ShowSolution(0);
}

void MainController::SolveProgress()
{
    if (!m_solveProgress)
        return;
    bool first = false;
    std::uint32_t elapsed = 0;
    if (m_solveProgress->Step(m_solveProgress->Now(), &first, &elapsed) !=
        solver::TSolveProgress::Due::Display)
        return;
    const SolveSnapshot s = m_solveThread->Snapshot();
    // A solve that goes on counts the time of the runs before, as its
    // fraction and counters count what they searched.
    elapsed = AddMs(m_earlierMs, elapsed);
    emit progressShown(progresstext::MakeProgressLabels(elapsed, s.fraction, s.deadEnds,
                                                        s.solutions, Solver.SolutionLimit()),
                       first);
}

void MainController::ShowSolution(int i)
{
    ShownSolution = i;
    Task.PaintSolutionIntoGrid(Edit, ShownSolutionCells());
    emit shownSolutionChanged(i);
}

bool MainController::TakeShownSolution()
{
    const std::uint8_t *solution = ShownSolutionCells();
    if (!SolutionMode || !solution)
        return false;
    const EditStep step(*History, EditKind::TakeSolution);
    Edit.OnField = true;
    Task.TakeSolution(solution);
    SetMainState(TMainState::msEdit);
    return true;
}

// --- Continuing a stopped solve --------------------------------------------------------

bool MainController::CanContinueSolve() const
{
    return MainState != TMainState::msSolve && m_stopped &&
           m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit());
}

bool MainController::ContinueSolve()
{
    if (!CanContinueSolve())
        return false;
    // As "Редакт." and then "Решить" would, but from where the search stopped.
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    StoppedSearch stopped = std::exchange(m_stopped, std::nullopt).value();
    BeginSolve({stopped.elapsedMs, static_cast<int>(stopped.solutions.size()), true,
                stopped.state.typeDeadEnds + stopped.state.cellDeadEnds});
    m_solveThread->Resume(Task, stopped.state, std::move(stopped.solutions));
    m_solveTimer->start();
    return true;
}

void MainController::KeepStoppedSolve(std::uint32_t elapsedMs)
{
    if (Solver.Paused())
        m_stopped = KeepPausedSolve(Solver, elapsedMs, std::move(m_solveTaskBytes));
    else
        m_stopped.reset();
    m_solveTaskBytes.clear();
}

void MainController::TakeCheckpointAtStart()
{
    m_stopped = TakeCheckpoint(CheckpointFileName(Files.AutosaveFileName), Task, Edit,
                               Solver.SolutionLimit());
    emit continueChanged();
}

std::optional<CheckpointWriteError> MainController::WriteCheckpointAtExit()
{
    const std::string name = CheckpointFileName(Files.AutosaveFileName);
    // The autosave holds the task now: a checkpoint of anything else must go.
    if (!m_stopped || !m_stopped->BelongsTo(Task, Edit, Solver.SolutionLimit())) {
        if (support::FileExists(name))
            support::RemoveFile(name);
        return std::nullopt;
    }
    int error = 0;
    if (WriteCheckpoint(name, *m_stopped, Task, &error, FileWriteFault))
        return std::nullopt;
    support::RemoveFile(name);
    return CheckpointWriteError{name, error};
}

} // namespace ui
