// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands of the program: the pictures of the layered editor and
// of the 3-D view as PNG (at the drawn size or twice as large) or SVG and on
// the clipboard, the sheet of all solutions as PDF or SVG, and the solutions
// as text. They are reached through keyboard shortcuts that answer in every
// window, through the main window's menu "Файл" → "Экспорт", and through two
// context menus: a right click on the solution counter and navigation buttons
// while browsing, and a right click (without dragging) on the 3-D picture. No
// control of either window moves.
//
// The program creates one object after both windows (app/main.cpp):
//
//     ui::TExportCommands exportCommands(*source, *view3D, choices);
//
// where the source (ui/main/export_source.h) is the main window's.
#pragma once

#include "ui/export/export_run.h"
#include "ui/view3d/view_state.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;

namespace dialogs {
class ChoiceDialogs;
}
namespace exports {
struct SolutionList;
}
namespace view3d {
class TD3Form;
}

namespace ui {

class ExportSource;
struct Picture;

class TExportCommands : public QObject
{
    Q_OBJECT

  public:
    // Adds the actions to the main window and the menus to both windows; the
    // source, the windows and the dialogs must outlive this object.
    TExportCommands(ExportSource &source, view3d::TD3Form &view3D, dialogs::ChoiceDialogs &choices);
    ~TExportCommands() override;

    // --- Actions, with their shortcuts -----------------------------------------
    QAction *SavePictureA = nullptr;   // Ctrl+E: the layered picture as PNG or SVG
    QAction *SavePicture2xA = nullptr; // Ctrl+Shift+E: the same, twice as large
    QAction *CopyPictureA = nullptr;   // Ctrl+C
    QAction *Save3DA = nullptr;        // Ctrl+D: the 3-D picture as PNG or SVG
    QAction *Save3D2xA = nullptr;      // Ctrl+Shift+D
    QAction *Copy3DA = nullptr;        // Ctrl+Shift+C
    QAction *SaveSheetA = nullptr;     // Ctrl+P: all solutions on a sheet, PDF or SVG
    QAction *SaveTextA = nullptr;      // Ctrl+T: all solutions as text

    std::vector<QAction *> AllActions() const;

    // --- Context menus, built for each showing ------------------------------------
    std::unique_ptr<QMenu> BrowseMenu();
    std::unique_ptr<QMenu> View3DMenu();
    // Shows a menu at a point of the screen; tests replace it to look at the menu.
    std::function<void(QMenu &menu, const QPoint &globalPos)> showMenu;

    // --- Handlers -------------------------------------------------------------------
    void SavePictureExecute(bool view3D, bool doubled);
    void CopyPictureExecute(bool view3D);
    // The sheet and the text run on a thread of their own (TExportRun); while
    // one runs, both commands bring its progress dialog forward instead.
    void SaveSheetExecute();
    void SaveTextExecute();

    // --- A running export of all solutions ------------------------------------------
    bool Exporting() const;
    TExportRun *RunningExport() const; // none when no export runs
    // Called on the export's thread before each solution; tests hold an export there.
    std::function<void(int written)> exportStep;

  signals:
    // An export of all solutions ended: written, stopped, or failed and said so.
    void exportFinished();

  protected:
    // Right clicks on the browse panel and everything in it open BrowseMenu
    // (which ends with the window's "Продолжить поиск");
    // the number fields leave the export keys to the actions.
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void CreateActions();
    void ConnectMenus();
    // Puts every action into the main window's "Экспорт" menu, when it has one.
    void FillExportMenu();
    // Disables the actions that the current state does not allow.
    void EnableForState();
    // Disables what the current state does not allow, shows the menu, then
    // enables every action again for the shortcuts (whose handlers check the
    // state themselves).
    void ShowMenu(std::unique_ptr<QMenu> menu, const QPoint &globalPos);
    // The solutions of the last solve still fit the task and are browsed.
    bool CanExportSolutions() const;
    // Asks for a file name (starting in the folder dialogs::ProposedFolder
    // gives, with the name given) and, when the file exists, whether to replace
    // it; empty when cancelled. The chosen file's folder is remembered.
    std::string ChooseFile(const char *title, const std::string &name, const char *filter,
                           const char *defaultSuffix);
    // The same for a file of all solutions, named after the task; while there
    // are none to export, says so and returns empty.
    std::string ChooseSolutionsFile(const char *title, const char *suffix, const char *filter);
    // The warning for a file that was not written, with the system's reason.
    void SayNotWritten(const std::string &file, int error);
    exports::SolutionList Solutions() const;
    // Copies the solutions and writes the file from the copy on another thread;
    // a failure is said when the writer has ended.
    void StartExport(const std::string &file, WriteSolutions write);
    // Shows the running export's dialog; false when none runs.
    bool RaiseRunningExport();
    // Default name of a picture: the task's standard name, the number of the
    // browsed solution and the suffix.
    std::string PictureName(const std::string &suffix) const;
    Picture PictureOf(bool view3D) const;

    ExportSource &m_source;
    view3d::TD3Form &m_view3D;
    dialogs::ChoiceDialogs &m_choices;
    bool m_rightPressed = false;       // a right press on the 3-D picture is pending
    view3d::ViewState m_pressedView;   // the projection at that press
    std::unique_ptr<TExportRun> m_run; // the export of all solutions that runs
};

} // namespace ui
