// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window works on, without any of its controls: the task with its
// edit state, colours, files and history; the window's state (editing, solving,
// browsing); the solve on its thread with its timing, the solution browsed and
// the stopped solve that can go on. The window calls its operations and follows
// its signals; errors come back as values for the window to show.
#pragma once

#include "model/autosave_guard.h"
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "progress_text/progress_text.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "support/replacing_write.h"
#include "ui/main/edit_history.h"
#include "ui/main/solve_thread.h"
#include "ui/main/stopped_search.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace ui {

enum class TMainState
{
    msEdit,   // editing the task
    msBrowse, // browsing the solutions of the last solve
    msSolve,  // the solver runs
};

// How a solve begins, for the result labels.
struct SolveStart
{
    std::uint32_t earlierMs = 0; // time of the earlier runs of a solve that goes on
    int keptSolutions = 0;       // solutions those runs kept
    bool continuing = false;     // the solve goes on from a stopped one
    std::uint64_t deadEnds = 0;  // dead ends of the earlier runs
};

// A checkpoint that could not be written at exit: the file and the system's error.
struct CheckpointWriteError
{
    std::string file;
    int systemError = 0;
};

class MainController : public QObject
{
    Q_OBJECT

  public:
    explicit MainController(QObject *parent = nullptr);
    // A solve still running ends first (see PauseForExit).
    ~MainController() override;
    MainController(const MainController &) = delete;
    MainController &operator=(const MainController &) = delete;

    // --- The task ------------------------------------------------------------------
    model::TTask Task;     // the single task
    model::EditState Edit; // edit area, EditGrid and display modes of the task
    // Counted at the last drawing of the colour strip; the colour dialog starts
    // from its DialogColor and new figures take its least used colour.
    model::ColorCensus Colors;
    model::TaskFileState Files; // the task's file names and what the title shows
    // Makes chosen steps of the autosave and checkpoint writes fail, for tests.
    support::WriteFault FileWriteFault;
    // Undo and redo of the task's edits, and the content of its file.
    std::unique_ptr<EditHistory> History;

    // --- The window's state ------------------------------------------------------------
    TMainState MainState = TMainState::msEdit;
    bool SolutionMode = false; // MainState is msBrowse
    // Sets the state (and SolutionMode with it); mainStateChanged when it changed.
    void SetMainState(TMainState s);

    // --- Task files --------------------------------------------------------------------
    // Reads a task file into a fresh task. Only a task that loads replaces the
    // current one, returns to editing (taskLoaded) and, with setName, becomes
    // the current file; the title then names the file. A refused file leaves
    // everything as it was and gives the error.
    bool ReadTaskFile(const std::string &fileName, bool setName, model::FileError *error);
    // Writes the task; with setName the file becomes the current file. The title
    // then shows the file's name when setName, else the program's name alone.
    bool WriteTaskFile(const std::string &fileName, bool setName, model::FileError *error);
    // Opens a file as one undoable step; `named` may rename the task's file
    // before the step ends (a sample). Refused while a solve runs.
    bool OpenAsStep(const std::string &fileName, const std::function<void()> &named,
                    model::FileError *error);
    // The task as it is now is what its file holds.
    void MarkSaved();
    // What the task's file holds; the unsaved mark follows.
    void SetSavedContent(std::vector<std::uint8_t> content);
    // The content the start-up task counts as saved.
    std::vector<std::uint8_t> StartupSavedContent(bool loaded) const;
    // Whether the title names the file; titleChanged.
    void SetTitleNamesFile(bool withName);
    // The title, with the unsaved mark when `marked`.
    std::string TitleText(bool marked) const;
    // The autosave guard: what the previous run left in the autosave file.
    model::TAutosaveGuard &AutosaveGuard() { return m_autosaveGuard; }
    // Exit: writes the autosave (the previous one moved aside first when it
    // holds work of its own) and the checkpoint that follows it. An autosave
    // that was not written gives its error; a checkpoint that was not, its own.
    enum class AutosaveWrite
    {
        Written,
        NoRoom, // the previous autosave could not be moved aside: nothing was written
        Failed, // the write failed (`error`)
    };
    AutosaveWrite WriteAutosave(model::FileError *error,
                                std::optional<CheckpointWriteError> *checkpointError);

    // --- Undo and redo -------------------------------------------------------------------
    // Refused during a solve; while browsing, return to editing first.
    void Undo();
    void Redo();

    // --- Solving and browsing --------------------------------------------------------------
    solver::TSolver Solver; // the solver; keeps the solutions of the last solve
    int ShownSolution = 0;  // solution shown while browsing, from 0
    int SolutionCount() const;
    // Owner values of the solution shown while browsing, one per field cell; null when none.
    const std::uint8_t *ShownSolutionCells() const;
    // A solve runs on the solver's thread (from its start until its end has been handled).
    bool SolveRunning() const;
    // The solve thread; tests hold the solve through its ProgressProbe.
    TSolveThread &SolveThread() { return *m_solveThread; }
    // The millisecond clock of the solve's timing (nullptr: the system's).
    void SetTickSource(solver::TTickSource *ticks);
    // A fresh solve of the task; it replaces a stopped one.
    void StartSolve();
    // "Стоп": the running solve pauses and ends as stopped, to go on with later.
    void PauseSolve();
    // The window closes: a running solve pauses and its end is handled now.
    void EndSolveNow();
    // The program ends: a running solve pauses and is kept to go on with.
    void PauseForExit();
    // Shows solution i while browsing; shownSolutionChanged.
    void ShowSolution(int i);
    // The shown solution becomes the figures on the field, as one step, and
    // the window returns to editing. False when no solution is shown.
    bool TakeShownSolution();
    // Called by the timer during a solve: progressShown once a second, from
    // the last snapshot of the solver's counters.
    void SolveProgress();

    // --- Continuing a stopped solve --------------------------------------------------------
    bool CanContinueSolve() const;
    // Goes on with the stopped solve, which then ends with the solutions, their
    // order and the dead ends of a solve that never stopped. False when none can.
    bool ContinueSolve();
    // The running solve goes on from a stopped one.
    bool ContinuingSolve() const { return m_continuing; }
    // Start-up, after the autosave was read: the solve stopped at the last exit.
    void TakeCheckpointAtStart();

  signals:
    void mainStateChanged(TMainState state);
    // A task was read or an undo or redo applied: every view shows the task anew.
    void taskLoaded();
    // The file's name, the unsaved mark or whether the title names the file.
    void titleChanged();
    void solveStarted(const SolveStart &start);
    // The labels of a running solve; `first` at the first display of the solve.
    void progressShown(const progresstext::ProgressLabels &labels, bool first);
    // The solve has returned; the window browses its solutions (shownSolutionChanged follows).
    void solveEnded(solver::SolveEnd end, std::uint32_t elapsedMs);
    void shownSolutionChanged(int index);
    // Whether a stopped solve can go on may have changed.
    void continueChanged();

  private:
    // The first steps of every solve: the solving state and the timing.
    void BeginSolve(const SolveStart &start);
    // The solve has returned.
    void EndSolve(solver::SolveEnd end);
    // Milliseconds searched by the running solve, earlier runs included.
    std::uint32_t SolveElapsed();
    // After a solve has returned: keeps a paused one to go on with; else drops what was kept.
    void KeepStoppedSolve(std::uint32_t elapsedMs);
    // After an edit: the unsaved mark, and the stopped solve dropped when the
    // task is no longer its task.
    void TaskEdited();
    // Exit, after the autosave was written: the stopped solve of its task, or no checkpoint.
    std::optional<CheckpointWriteError> WriteCheckpointAtExit();

    model::TAutosaveGuard m_autosaveGuard; // keeps the previous run's autosave
    solver::TSystemTicks m_systemTicks;
    solver::TTickSource *m_ticks = &m_systemTicks;
    std::unique_ptr<solver::TSolveProgress> m_solveProgress; // timing of the running solve
    std::unique_ptr<TSolveThread> m_solveThread;             // runs the solves
    QTimer *m_solveTimer = nullptr;                          // reads the progress every 100 ms
    // The task of the running solve (TaskBytes without selection).
    std::vector<std::uint8_t> m_solveTaskBytes;
    std::uint32_t m_earlierMs = 0;          // the running solve's time before this run
    bool m_continuing = false;              // the running solve goes on from a stopped one
    std::optional<StoppedSearch> m_stopped; // the solve that Ctrl+R continues
};

} // namespace ui
