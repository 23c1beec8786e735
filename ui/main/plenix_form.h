// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, which is the application: it owns the settings file and the
// controller that holds the task, its files and history and the solve; it
// starts the program up and shuts it down, and holds the layered editor, the
// figure list, the colour strip and the controls of solving and of the task
// files. Every command changes the task or EditGrid through the controller and
// then redraws through RefreshViews; the controller's signals update the rest.
#pragma once

#include "model/record_turn.h"
#include "model/task_file.h"
#include "solver/solver.h"
#include "support/recent_files.h"
#include "support/scoped_flag.h"
#include "support/settings/window_placement.h"
#include "ui/dialogs/messages.h"
#include "ui/main/companion_windows.h"
#include "ui/main/export_source.h"
#include "ui/main/main_controller.h"
#include "ui/main/main_settings.h"
#include "ui/main/start_options.h"
#include "ui/main/window_width.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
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
struct EditorGeometry;
struct EditorScene;
class SpeedButton;
class SpinEdit;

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
    // The task, its files and history, the window's state and the solve.
    MainController &Controller() { return m_ctl; }
    const MainController &Controller() const { return m_ctl; }
    // What the exports read of the window; the window must outlive it.
    std::unique_ptr<ExportSource> MakeExportSource();

    bool Updating = false; // the program sets controls: their handlers return at once

    // --- The view's state ---------------------------------------------------------
    int LayerPitch = 150;      // AreaY * 20 + 10
    bool PrevLayer = true;     // hatch over cells of the layer below
    bool NextLayer = true;     // dot under cells of the layer above
    bool Is3D = false;         // the 3-D window is shown
    View3DSettings View3D;     // kept for the 3-D window
    bool NoSaveOnExit = false; // set by Shift+F11
    int PaintValue = -1;       // grid value of the running stroke, -1 when none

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
    // The controls follow the window's state.
    void MainStateChanged(TMainState s);
    void UpdateOnlySelCB();
    void OnFieldCBClick();
    void OnFieldLClick();
    void OnlySelCBClick();
    void RotateCBClick();
    void FlipCBClick();

    // --- Solving and browsing (solve_control.cpp) ---------------------------------
    // The labels of a running solve.
    void ShowProgress(const progresstext::ProgressLabels &labels, bool first);
    // The buttons and the counter of the solution shown, and the editor.
    void ShownSolutionChanged(int i);
    void SolveBtClick();
    void FirstSolBtClick();
    void PrevSolBtClick();
    void NextSolBtClick();
    void LastSolBtClick();
    void Edit1BtClick();
    // Shows in SolveEndL why the solve ended before the search was exhausted.
    void ShowSolveEnd(solver::SolveEnd end);

    // --- Continuing a stopped solve (continue_search.cpp) ---------------------------
    // Ctrl+R, "Продолжить поиск": goes on with the stopped solve.
    void ContinueAExecute();
    // The context menu of a solution counter (SolL, SolNumL); pos in the label.
    void SolutionCountMenu(QLabel *label, QPoint pos);

    // --- Turning and mirroring the selection (turn_commands.cpp) ---------------------
    // F5, F6, F7 (TurnXA, TurnYA, TurnZA) and F8 (MirrorA): one undoable step, or
    // the message line says that the result does not fit the edit area.
    void TurnAExecute(model::TurnKind kind);
    // Enabled while editing with a single selected record or figures on the field.
    void UpdateTurnActions();

    // --- Undo, redo and the unsaved mark (file_commands.cpp) ------------------------
    // Refused during a solve; while browsing, return to editing first.
    void UndoAExecute();
    void RedoAExecute();
    // Before the task is replaced: with unsaved changes, asks "Сохранить
    // изменения?"; Да saves. False when the user cancels (or the save).
    bool SaveChangesFirst();
    // The title without the unsaved mark, for pictures that carry it.
    QString PlainTitle() const;
    // The window's title, as the controller's file state gives it.
    void UpdateTitle();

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

    // --- The menu bar (main_menu.cpp) ---------------------------------------------
    // The bar above the designed client area, absent with "Opt"/"MenuBar"=0. Its
    // items run the window's commands, show their keys and are enabled exactly
    // when their command is, as of the moment a menu opens.
    QMenuBar *MenuBar() const { return MainMenu; }
    // Height of the bar in the window: 0 when it is hidden or a desktop's global menu.
    int MenuBarHeight() const;
    // "Файл" → "Экспорт": the export commands add their actions to it.
    QMenu *ExportMenu() const { return ExportSubmenu; }
    // Every item takes the enabled state, text and tick of its command now.
    void UpdateMenus();
    // "О программе": name, version, licence and where the settings and samples are.
    void AboutAExecute();
    // The recent task files, newest first; kept in the settings file as they change.
    const support::RecentFiles &RecentFiles() const { return m_recentFiles; }
    // A task file was opened or saved: it goes to the front of the list.
    void AddRecentFile(const std::string &fileName);
    // An entry of "Недавние файлы": opens it, or, when the file is gone, offers
    // to take it off the list.
    void OpenRecentFile(const std::string &fileName);

    // Notes the placement before the window hides, while it is still on the screen.
    void setVisible(bool visible) override;

    // --- Zoom of the editor and the figure list (zoom_commands.cpp) ---------------
    // Ctrl+plus or Ctrl+=, Ctrl+minus, Ctrl+0: one step of kZoomSteps up or
    // down, or back to 100 %. Ctrl+wheel over either picture steps too.
    void ZoomInAExecute();
    void ZoomOutAExecute();
    void ZoomResetAExecute();
    // Shows both pictures at the percentage, a step of kZoomSteps. The point
    // `anchor` of the viewport of `anchorBox` keeps showing the same place of
    // its picture; every other view keeps showing the same place at its top left.
    void SetZoom(int percent, const QScrollArea *anchorBox = nullptr, QPoint anchor = {});
    int Zoom() const { return m_zoom; }
    // The editor's geometry as drawn at the zoom (EditorZoom): where the mouse hits.
    EditorGeometry ShownEditorGeometry() const;

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    MainController m_ctl;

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
        nullptr;               // Ctrl+R and the solution counters' menu: go on with a stopped solve
    QAction *TurnXA = nullptr; // F5: a quarter turn about the X axis
    QAction *TurnYA = nullptr; // F6: about the Y axis
    QAction *TurnZA = nullptr; // F7: about the Z axis
    QAction *MirrorA = nullptr; // F8: mirrored left to right

    // --- The menu bar and the keys it adds (main_menu.cpp) -------------------------
    QWidget *ClientP = nullptr;   // the designed client area, below the menu bar
    QMenuBar *MainMenu = nullptr; // hidden with "Opt"/"MenuBar"=0
    QMenu *FileMenu = nullptr;    // "Файл"
    QMenu *RecentMenu = nullptr; // "Файл" → "Недавние файлы", built at each opening
    QMenu *ExportSubmenu = nullptr; // "Файл" → "Экспорт", filled by the export commands
    QMenu *EditMenu = nullptr;      // "Правка"
    QMenu *ViewMenu = nullptr;      // "Вид"
    QMenu *ZoomMenu = nullptr;      // "Вид" → "Масштаб"; disabled while it has no items
    QMenu *SolveMenu = nullptr;     // "Решение"
    QMenu *HelpMenu = nullptr;      // "Справка"
    QAction *SaveAsA = nullptr;     // Ctrl+Shift+S: as SaveAsBt
    QAction *ExitA = nullptr;       // Ctrl+Q: closes the window as its close button does
    QAction *SolveA = nullptr;      // F9: as SolveBt ("Решить", "Стоп", back to editing)
    QAction *FirstSolA = nullptr;   // Ctrl+Home: as FirstSolBt
    QAction *PrevSolA = nullptr;    // Ctrl+PgUp: as PrevSolBt
    QAction *NextSolA = nullptr;    // Ctrl+PgDown: as NextSolBt
    QAction *LastSolA = nullptr;    // Ctrl+End: as LastSolBt
    QAction *Edit1A = nullptr;      // Ctrl+L: as Edit1Bt
    QAction *MenuKeyA = nullptr;    // F10: opens the first menu
    QAction *SolveItem = nullptr;   // "Решение" → its first item, named after the state
    QAction *Show3DItem = nullptr;  // "Вид" → "3-мерный показ", ticked as Is3DBt

    // plenix_form_controls.cpp: the controls with their places, texts and hints,
    // the handlers connected to them, and the docking of the panels.
    void CreateControls();
    void CreateEditorPanel();
    void CreateTopPanel();
    void CreateColourPanel();
    void CreateActions();
    void CreateSampleCommands(); // sample_commands.cpp
    void CreateTurnCommands();   // turn_commands.cpp
    void ConnectHandlers();
    void ArrangePanels();

    // main_menu.cpp
    // The keys of the commands that only the menu bar names.
    void CreateMenuCommands();
    // The bar with its menus, shown or hidden; built once at start-up.
    void BuildMenuBar(bool shown);
    // "Правка": the place of the items that turn and mirror the selected figure.
    void AddTurnItems(QMenu &edit);
    // "Вид" → "Масштаб": the place of the zoom items.
    void AddZoomItems(QMenu &zoom);
    // An item that runs `run`, showing the keys of `keys` (an action of the
    // window with the same command) and enabled while `available` says so.
    QAction *AddMenuItem(QMenu &menu, const QString &text, std::function<void()> run,
                         std::function<bool()> available = {}, const QAction *keys = nullptr);
    // A control's command can be given now: the control is enabled and shown.
    bool CommandAvailable(const QWidget &control) const;
    // A key of a button's command: clicks the button when its command can be given.
    void ClickIfAvailable(QAbstractButton &button);
    void RebuildRecentMenu();
    void StoreRecentFiles();

    void FormShow();
    void FormDestroy();
    // The controller's ReadTaskFile; a refused file is said.
    bool ReadTaskFile(const std::string &fileName, bool setName);
    // The task just loaded: check boxes, spin edits, views.
    void ShowLoadedTask();
    // The controller's WriteTaskFile; a failure is said (kCannotWriteFile, with
    // the system's reason); false then.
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
    // The controller's OpenAsStep; a refused file is said.
    bool OpenAsStep(const std::string &fileName, const std::function<void()> &named);
    // A task was read or an undo or redo applied: controls, views and title show the task.
    void TaskLoaded();
    // solve_control.cpp: the controller's solve began or ended.
    void SolveStarted(const SolveStart &start);
    void SolveEnded(solver::SolveEnd end, std::uint32_t elapsedMs);

    // continue_search.cpp
    void CreateContinueCommands();
    void UpdateContinueA();
    // Exit: the autosave and the checkpoint, with a box for what was not written.
    void WriteAutosave();

    // Start-up: says so when the previous autosave will be kept beside the new one.
    void TellAboutKeptAutosave();

    std::unique_ptr<settings::IniFile> m_settingsFile;
    dialogs::Messages &m_messages;
    int m_dPanelWidth = 266; // DPanel, from the edit area
    int m_imSBWidth = 235;   // ImSB, from the edit area
    CompanionWindows m_companions;
    bool m_shown = false;
    std::optional<quint64> m_solvePress;      // last press on SolveBt, until its click is handled
    std::optional<quint64> m_solveStartPress; // the press whose click started the last solve
    bool m_ending = false;                    // the window has closed: the program ends
    settings::ShownPlacement m_placement;     // where the window stood when last shown
    std::string m_lastSample;    // file name of the sample chosen last, selected in the chooser
    bool m_offerSamples = false; // the very first start: the sample chooser opens once shown
    bool m_menuBarShown = true;  // "Opt"/"MenuBar"
    support::RecentFiles m_recentFiles;
    // A menu item and when it is enabled.
    struct MenuItemRule
    {
        QAction *item;
        std::function<bool()> available;
    };
    std::vector<MenuItemRule> m_menuRules;

    // --- Zoom and the window's width (zoom_commands.cpp, plenix_form.cpp) ----------
    QAction *ZoomInA = nullptr;    // Ctrl+plus, Ctrl+=: "Увеличить"
    QAction *ZoomOutA = nullptr;   // Ctrl+minus: "Уменьшить"
    QAction *ZoomResetA = nullptr; // Ctrl+0: "Исходный масштаб"
    void CreateZoomCommands();
    // Ctrl+wheel over the viewport of ImSB or ImFSB; true when the event was taken.
    bool ZoomWheel(QObject *watched, QEvent *event);
    // The widest client area the screen shows beside the window's frame.
    int MaxClientWidth() const;
    // The window's width follows the editor panel (m_dPanelWidth): wider when it
    // needs more, back to the width the user chose when it needs less.
    void FitWindowWidth();
    // Before the placement is noted or stored: a window widened for the editor
    // panel returns to the width the user chose, which the next start restores.
    void NarrowToChosenWidth();
    int m_zoom = 100;            // percentage of both pictures, "Opt"/"Zoom"
    int m_wheelRest = 0;         // parts of a wheel notch not yet stepped
    WindowWidthRule m_widthRule; // the width the user chose and the width given last
};

// Raises the Updating flag while the program itself sets controls.
using UpdatingGuard = support::ScopedFlag;

} // namespace ui
