// SPDX-License-Identifier: GPL-3.0-or-later
// What the exports read of the main window, and nothing more: the task and the
// solutions of its last solve, the solution browsed, the layered picture as it
// is drawn now, the projection of the 3-D view, and the window, panel and
// action their commands and menus attach to. The main window gives one through
// MakeExportSource; tests may give one of their own.
#pragma once

#include "ui/main/editor_drawing.h"
#include "ui/view3d/view_state.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace dialogs {
class Messages;
}

namespace model {
class TTask;
}
namespace settings {
class IniFile;
}
namespace solver {
class TSolver;
}

namespace ui {

class ExportSource
{
  public:
    virtual ~ExportSource() = default;

    // --- Where the commands attach ------------------------------------------------
    // The main window: it carries the export actions, and its number fields
    // leave their keys to them.
    virtual QWidget &Window() const = 0;
    // The browse panel (solution counter and navigation buttons): a right
    // click on it or anything in it opens the browse menu.
    virtual QWidget &BrowsePanel() const = 0;
    // "Продолжить поиск", the last entry of the browse menu.
    virtual QAction &ContinueAction() const = 0;
    // The window's "Экспорт" menu, which takes every export action; none when
    // the window has no menu bar.
    virtual QMenu *ExportMenu() const { return nullptr; }
    // Where the commands' questions and messages go.
    virtual dialogs::Messages &Messages() const = 0;
    // The settings file: the exports keep the last folder used in it.
    virtual settings::IniFile &Settings() const = 0;

    // --- The task and its solutions -----------------------------------------------
    virtual bool Solving() const = 0;  // a solve runs: no picture is taken
    virtual bool Browsing() const = 0; // the solutions of the last solve are shown
    virtual int SolutionCount() const = 0;
    virtual const model::TTask &Task() const = 0;
    virtual const solver::TSolver &Solver() const = 0;
    // The task's file (the folder and name the exports start from); empty when none.
    virtual std::string CurrentFileName() const = 0;
    // The solution shown while browsing, from 0; none while editing or when
    // the solutions no longer fit the task.
    virtual std::optional<int> ShownSolution() const = 0;

    // --- Pictures -------------------------------------------------------------------
    virtual EditorScene CurrentEditorScene() const = 0;
    virtual QFont EditorFont() const = 0;
    // The window's title without the unsaved mark.
    virtual QString PlainTitle() const = 0;
    virtual view3d::ViewState View3DProjection() const = 0;
};

} // namespace ui
