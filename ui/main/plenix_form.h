// The main window, which is the application: it owns the task, the settings
// file and the window-level state, starts the program up and shuts it down, and
// holds the layered editor, the figure list, the colour strip and the controls
// of solving and of the task files. Every command changes the task or EditGrid
// and then redraws through RefreshViews.
#pragma once

#include "model/autosave_guard.h"
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "support/scoped_flag.h"
#include "support/settings/window_placement.h"
#include "ui/dialogs/messages.h"
#include "ui/main/companion_windows.h"
#include "ui/main/edit_history.h"
#include "ui/main/main_settings.h"
#include "ui/main/solve_thread.h"
#include "ui/main/start_options.h"
#include "ui/main/stopped_search.h"

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;

namespace settings {
class IniFile;
}
namespace view3d {
class PictureView;
}

namespace ui {

using view3d::PictureView;
class ClickLabel;
struct EditorScene;
class SpeedButton;
class SpinEdit;

enum class TMainState
{
    msEdit,   // editing the task
    msBrowse, // browsing the solutions of the last solve
    msSolve,  // the solver runs
};

// What the window says about a list of solutions that is not complete: a short
// note beside the result labels and its hint; both empty after a search that was
// exhausted.
struct SolveEndNote
{
    QString text;
    QString hint;
};
SolveEndNote SolveEndNoteFor(solver::SolveEnd end, int limit);

class TPlenixForm : public QWidget
{
    Q_OBJECT

  public:
    // Does the whole start-up: settings, placement, command line, the start-up task.
    // Messages and questions go to `messages`, which outlives the window.
    TPlenixForm(const StartOptions &options, dialogs::Messages &messages,
                QWidget *parent = nullptr);
    // Shutdown: unless closed with Shift+F11, stores the placement, the settings
    // and the task in the autosave file; closes the settings file last.
    ~TPlenixForm() override;
    TPlenixForm(const TPlenixForm &) = delete;
    TPlenixForm &operator=(const TPlenixForm &) = delete;

    // The settings file, open from construction to destruction; the other
    // windows read and write their keys in it.
    settings::IniFile &SettingsFile() { return *m_settingsFile; }
    void SetCompanions(CompanionWindows companions) { m_companions = std::move(companions); }
    // Where the window's messages and questions go.
    dialogs::Messages &Messages() { return m_messages; }

    bool Updating = false; // the program sets controls: their handlers return at once

    // --- State ------------------------------------------------------------------
    model::TTask Task;     // the single task
    model::EditState Edit; // edit area, EditGrid and display modes of the task
    // Counted at the last drawing of the colour strip; the colour dialog starts
    // from its DialogColor and new figures take its least used colour.
    model::ColorCensus Colors;
    model::TaskFileState Files; // the task's file names and what the title shows
    // Makes chosen steps of the autosave and checkpoint writes fail, for tests.
    support::WriteFault FileWriteFault;
    int LayerPitch = 150;  // AreaY * 20 + 10
    bool PrevLayer = true; // hatch over cells of the layer below
    bool NextLayer = true; // dot under cells of the layer above
    bool Is3D = false;     // the 3-D window is shown
    View3DSettings View3D; // kept for the 3-D window
    TMainState MainState = TMainState::msEdit;
    bool SolutionMode = false; // MainState is msBrowse
    bool NoSaveOnExit = false; // set by Shift+F11
    int PaintValue = -1;       // grid value of the running stroke, -1 when none
    // Undo and redo of the task's edits, and the content of its file.
    std::unique_ptr<EditHistory> History;

    // --- The refresh hub and the editor's size ------------------------------------
    // Redraws every view; gridReady when the caller already brought EditGrid up to date.
    void RefreshViews(bool gridReady);
    void ResizeEditor(bool refresh);
    void ShowAreaSize();

    // --- Layered editor (editor.cpp) ----------------------------------------------
    void DrawEditor();
    // What the editor picture shows now (DrawEditor draws it).
    EditorScene CurrentEditorScene() const;
    // Visibility and enabled state of the editing buttons (while editing).
    void UpdateEditButtons();
    void ImMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void XSEChange(int value);
    void MoveX0BtClick();
    void Move0BtClick();
    void MoveAll0BtClick();
    void ClearBtClick();
    void PrarllepBtClick();
    void PrevLayerBtClick();
    void NextLayerBtClick();

    // --- Figure list (figure_list.cpp) --------------------------------------------
    void LayoutList();
    void DrawFigureList(bool relayout);
    void DrawListAndStrip(bool relayout);
    void ImFMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImFSBResize(bool draw);
    void PlusBtClick();
    void CopyBtClick();
    void MinusBtClick();
    void FirstBtClick();
    void PrevBtClick();
    void NextBtClick();
    void LastBtClick();

    // --- Colour strip (colour_strip.cpp) ------------------------------------------
    void DrawColorStrip();
    void ImCMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ChooseColBtClick();
    void NormColClick();

    // --- Window state and editing modes (edit_modes.cpp) --------------------------
    void SetMainState(TMainState s);
    void UpdateOnlySelCB();
    void OnFieldCBClick();
    void OnFieldLClick();
    void OnlySelCBClick();
    void RotateCBClick();
    void FlipCBClick();

    // --- Solving and browsing (solve_control.cpp) ---------------------------------
    solver::TSolver Solver; // the solver; keeps the solutions of the last solve
    int ShownSolution = 0;  // solution shown while browsing, from 0
    int SolutionCount() const;
    // Owner values of the solution shown while browsing, one per field cell; null when none.
    const std::uint8_t *ShownSolutionCells() const;
    // The millisecond clock of the solve's timing (nullptr: the system's).
    void SetTickSource(solver::TTickSource *ticks);
    // Called by the window's timer during a solve: the labels once a second,
    // from the last snapshot of the solver's counters.
    void SolveProgress();
    // A solve runs on the solver's thread (from the click on "Решить" until
    // its end has been handled).
    bool SolveRunning() const;
    // The solve thread; tests hold the solve through its ProgressProbe.
    TSolveThread &SolveThread() { return *m_solveThread; }
    void ShowSolution(int i);
    void SolveBtClick();
    void FirstSolBtClick();
    void PrevSolBtClick();
    void NextSolBtClick();
    void LastSolBtClick();
    void Edit1BtClick();
    // Shows in SolveEndL why the solve ended before the search was exhausted.
    void ShowSolveEnd(solver::SolveEnd end);

    // --- Continuing a stopped solve (continue_search.cpp) ---------------------------
    // "Стоп" and closing the window pause a solve instead of ending it; it can
    // go on as long as the task stays as it was solved (any edit drops it).
    bool CanContinueSolve() const;
    // Ctrl+R, "Продолжить поиск": goes on with the stopped solve, which then
    // ends with the solutions, their order and the dead ends of a solve that
    // never stopped.
    void ContinueAExecute();
    // The running solve goes on from a stopped one.
    bool ContinuingSolve() const { return m_continuing; }
    // The context menu of a solution counter (SolL, SolNumL); pos in the label.
    void SolutionCountMenu(QLabel *label, QPoint pos);

    // --- Undo, redo and the unsaved mark (file_commands.cpp) ------------------------
    // Refused during a solve; while browsing, return to editing first.
    void UndoAExecute();
    void RedoAExecute();
    // The title's mark follows whether the task differs from its file.
    void UpdateUnsavedMark();
    // Before the task is replaced: with unsaved changes, asks "Сохранить
    // изменения?"; Да saves. False when the user cancels (or the save).
    bool SaveChangesFirst();
    // The title without the unsaved mark, for pictures that carry it.
    QString PlainTitle() const;
    // The window's title, with the file's name (and the unsaved mark) when withName.
    void UpdateTitle(bool withName);

    // --- Task file commands (file_commands.cpp) -----------------------------------
    void OpenBtClick();
    // Saves; under a new standard name when the sender is SaveAsBt.
    void SaveBtClick();
    void ClearAllBtClick();
    // Reads a task file chosen by the user (open or drop); a task that loads
    // replaces the current one as one undoable step and the window returns to
    // editing. False when the file was refused.
    bool OpenTaskFile(const std::string &fileName);

    // --- Sample tasks (sample_commands.cpp) ---------------------------------------
    // Shows the sample chooser and opens the chosen task.
    void SamplesAExecute();
    // Opens a sample like a task file; the title and Save then name a free
    // standard file in the user's folder, never the sample itself.
    void OpenSample(const std::string &fileName);
    // The context menu of the figure list's scroll box (pos in its viewport):
    // "Примеры задач…" where no figure is.
    void ImFContextMenu(QPoint pos);

    // --- Window, keyboard and help (plenix_form.cpp) ------------------------------
    // Reads a file dropped on the window (the first of a drop).
    void DropFile(const std::string &fileName);
    void HelpAExecute();
    void CancelAExecute();
    void CloseWithoutSaveAExecute();
    void HelpBtClick();
    void Is3DBtClick();
    // The 3-D window was closed by the user: its button is released. When the
    // program ends, the 3-D window closes with it and keeps Is3D.
    void Closed3D();

    // Notes the placement before the window hides, while it is still on the screen.
    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class FormExportSource; // export_source.h: what the exports read

    // --- Controls, in the order of the design ---------------------------------
    QWidget *DPanel = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *EditDP1 = nullptr;
    QWidget *Panel3 = nullptr;
    QScrollArea *ImSB = nullptr;
    QWidget *ImP = nullptr;
    PictureView *Im = nullptr; // the layered editor
    QWidget *Panel5 = nullptr;
    QAction *HelpA = nullptr;
    QAction *SaveA = nullptr;
    QAction *OpenA = nullptr;
    QAction *CloseWithoutSaveA = nullptr;
    QScrollArea *ImFSB = nullptr;
    QWidget *ImFP = nullptr;
    PictureView *ImF = nullptr; // the figure list
    SpeedButton *SolveBt = nullptr;
    QWidget *SolP = nullptr;
    SpeedButton *FirstSolBt = nullptr;
    SpeedButton *PrevSolBt = nullptr;
    SpeedButton *NextSolBt = nullptr;
    SpeedButton *LastSolBt = nullptr;
    QWidget *Panel6 = nullptr;
    QLabel *SolL = nullptr;
    QWidget *ResP = nullptr;
    QLabel *TimePastL = nullptr;
    QLabel *SolNumL = nullptr;
    QLabel *DeadL = nullptr;
    QLabel *TimeRestL = nullptr;
    QWidget *ColP = nullptr;
    SpeedButton *EditBt = nullptr; // invisible: holds the picture of SolveBt while browsing
    SpeedButton *OkBt = nullptr;   // invisible: holds the picture of SolveBt while editing
    QWidget *ShowModeP = nullptr;
    SpeedButton *PrevLayerBt = nullptr;
    SpeedButton *NextLayerBt = nullptr;
    SpeedButton *ChooseColBt = nullptr;
    PictureView *ImC = nullptr; // the colour strip
    SpeedButton *NormCol = nullptr;
    QWidget *EditDP = nullptr;
    SpeedButton *ClearBt = nullptr;
    SpeedButton *PrarllepBt = nullptr;
    SpeedButton *Move0Bt = nullptr;
    SpeedButton *MoveX0Bt = nullptr;
    SpeedButton *MoveX1Bt = nullptr;
    SpeedButton *MoveY0Bt = nullptr;
    SpeedButton *MoveY2Bt = nullptr;
    SpeedButton *MoveZ0Bt = nullptr;
    SpeedButton *MoveZ1Bt = nullptr;
    SpinEdit *ZSE = nullptr;
    QLabel *Label3 = nullptr;
    SpinEdit *YSE = nullptr;
    QLabel *Label1 = nullptr;
    SpinEdit *XSE = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *OperP = nullptr;
    QWidget *OrientP = nullptr;
    QCheckBox *RotateCB = nullptr;
    QCheckBox *FlipCB = nullptr;
    SpeedButton *SaveAsBt = nullptr;
    SpeedButton *SaveBt = nullptr;
    SpeedButton *OpenBt = nullptr;
    SpeedButton *ClearAllBt = nullptr;
    SpeedButton *HelpBt = nullptr;
    QWidget *EditFP = nullptr;
    SpeedButton *PlusBt = nullptr;
    SpeedButton *CopyBt = nullptr;
    SpeedButton *Copy1Bt = nullptr;
    SpeedButton *MinusBt = nullptr;
    SpeedButton *FirstBt = nullptr;
    SpeedButton *PrevBt = nullptr;
    SpeedButton *NextBt = nullptr;
    SpeedButton *LastBt = nullptr;
    SpeedButton *Edit1Bt = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *ErL = nullptr; // message of the feasibility check
    QCheckBox *OnFieldCB = nullptr;
    ClickLabel *OnFieldL = nullptr;
    QCheckBox *OnlySelCB = nullptr;
    SpeedButton *MoveAll0Bt = nullptr;
    QAction *CancelA = nullptr;
    SpeedButton *Is3DBt = nullptr;
    QLabel *SolveEndL = nullptr; // while browsing: why the list of solutions is not complete
    QAction *SamplesA = nullptr; // F4 and the figure list's context menu: the sample chooser
    QAction *UndoA = nullptr;    // Ctrl+Z
    QAction *RedoA = nullptr;    // Ctrl+Y, Ctrl+Shift+Z
    QAction *ContinueA =
        nullptr; // Ctrl+R and the solution counters' menu: go on with a stopped solve

    // plenix_form_controls.cpp: the controls with their places, texts and hints,
    // the handlers connected to them, and the docking of the panels.
    void CreateControls();
    void CreateEditorPanel();
    void CreateTopPanel();
    void CreateColourPanel();
    void CreateActions();
    void CreateSampleCommands(); // sample_commands.cpp
    void ConnectHandlers();
    void ArrangePanels();

    void FormShow();
    void FormDestroy();
    // Reads a task file into a fresh task. Only a task that loads replaces the
    // current one (and then returns the window to editing, shows the task and
    // names the file in the title); a refused file leaves the task, the edit
    // area, the modes, every control and the title as they were.
    bool ReadTaskFile(const std::string &fileName, bool setName);
    // The task just loaded: check boxes, spin edits, views.
    void ShowLoadedTask();
    // Writes the task; with setName the file becomes the current file. The title
    // then shows the file's name when setName, else the program's name alone. A
    // failure is said (kCannotWriteFile, with the system's reason); false then.
    bool WriteTaskFile(const std::string &fileName, bool setName);
    // The box for a task file that was not read or written.
    void ShowFileError(const model::FileError &error);
    void Redraw3D();
    // Shifts the selection by one move button's step when the cells stay inside.
    void MoveSelection(int tag);
    // One cell of the running stroke.
    void PaintCell(int code);

    // file_commands.cpp
    // True when the task was written.
    bool SaveTask(bool saveAs);
    // Opens a file as one step; `named` may rename the task's file before the
    // step ends (a sample).
    bool OpenAsStep(const std::string &fileName, const std::function<void()> &named);
    // After an undo or redo: controls, views and title show the task.
    void HistoryApplied();
    // The content the start-up task counts as saved.
    std::vector<std::uint8_t> StartupSavedContent(bool loaded) const;
    // solve_control.cpp: the solve has returned; the window browses its solutions.
    void EndSolve(solver::SolveEnd end);
    // The first steps of every solve: the solving state, the result labels and
    // the timing; a solve that goes on from a stopped one starts from the time
    // of its earlier runs and the solutions they kept.
    void BeginSolve(std::uint32_t earlierMs, int keptSolutions);
    // Milliseconds searched by the running solve, earlier runs included.
    std::uint32_t SolveElapsed();

    // continue_search.cpp
    void CreateContinueCommands();
    // After a solve has returned: keeps a paused one to go on with; else drops
    // what was kept.
    void KeepStoppedSolve(std::uint32_t elapsedMs);
    // After an edit: drops the stopped solve when the task is no longer its task.
    void TaskEdited();
    void UpdateContinueA();
    // Start-up, after the autosave was read: the solve stopped at the last exit.
    void TakeCheckpointAtStart();
    // Exit, after the autosave was written: the stopped solve of its task, or
    // no checkpoint at all.
    void WriteCheckpointAtExit();

    // Start-up: says so when the previous autosave will be kept beside the new one.
    void TellAboutKeptAutosave();

    std::unique_ptr<settings::IniFile> m_settingsFile;
    dialogs::Messages &m_messages;
    model::TAutosaveGuard m_autosaveGuard; // keeps the previous run's autosave
    int m_dPanelWidth = 266;               // DPanel, from the edit area
    int m_imSBWidth = 235;                 // ImSB, from the edit area
    CompanionWindows m_companions;
    bool m_shown = false;
    solver::TSystemTicks m_systemTicks;
    solver::TTickSource *m_ticks = &m_systemTicks;
    std::unique_ptr<solver::TSolveProgress> m_solveProgress; // timing of the running solve
    std::unique_ptr<TSolveThread> m_solveThread;             // runs the solves
    QTimer *m_solveTimer = nullptr;                          // reads the progress every 100 ms
    std::optional<quint64> m_solvePress;      // last press on SolveBt, until its click is handled
    std::optional<quint64> m_solveStartPress; // the press whose click started the last solve
    std::vector<std::uint8_t>
        m_solveTaskBytes;          // the task of the running solve (TaskBytes without selection)
    std::uint32_t m_earlierMs = 0; // the running solve's time before this run
    bool m_continuing = false;     // the running solve goes on from a stopped one
    std::optional<StoppedSearch> m_stopped; // the solve that Ctrl+R continues
    bool m_ending = false;                  // the window has closed: the program ends
    settings::ShownPlacement m_placement;   // where the window stood when last shown
    std::string m_lastSample; // file name of the sample chosen last, selected in the chooser
};

// Raises the Updating flag while the program itself sets controls.
using UpdatingGuard = support::ScopedFlag;

} // namespace ui
