// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/export/export_commands.h"

#include "export/solution_list.h"
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/solver.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "ui/dialogs/choice_dialogs.h"
#include "ui/dialogs/file_folders.h"
#include "ui/dialogs/messages.h"
#include "ui/export/export_run.h"
#include "ui/export/pdf_sheet.h"
#include "ui/export/picture_export.h"
#include "ui/export/window_pictures.h"
#include "ui/main/export_source.h"
#include "ui/view3d/d3_form.h"
#include "ui/view3d/picture_view.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressDialog>

#include <optional>

namespace ui {
namespace {

constexpr const char *kPictureTitle = "Сохранить рисунок по слоям";
constexpr const char *kView3DTitle = "Сохранить 3-мерную картинку";
constexpr const char *kSheetTitle = "Сохранить лист решений";
constexpr const char *kTextTitle = "Сохранить решения текстом";
constexpr const char *kPictureFilter = "Рисунок PNG (*.png);;Рисунок SVG (*.svg)";
constexpr const char *kPngFilter = "Рисунок PNG (*.png)";
constexpr const char *kSheetFilter = "Лист PDF (*.pdf);;Лист SVG (*.svg)";
constexpr const char *kTextFilter = "Текст (*.txt)";
constexpr const char *kOverwriteCaption = "Файл уже существует";
constexpr const char *kOverwriteQuestion = "Сохранять?";
constexpr const char *kNoSolutions = "Сохранять нечего: решения есть только при их просмотре.";

// Case-insensitive, so "Sheet.SVG" counts as an SVG file.
bool EndsWith(const std::string &name, const char *suffix)
{
    return QString::fromStdString(name).endsWith(QString::fromUtf8(suffix), Qt::CaseInsensitive);
}

} // namespace

// Parented to the main window, so it is deleted with that window at the latest.
TExportCommands::TExportCommands(ExportSource &source, view3d::TD3Form &view3D,
                                 dialogs::ChoiceDialogs &choices)
    : QObject(&source.Window())
    , m_source(source)
    , m_view3D(view3D)
    , m_choices(choices)
{
    // The default shows the menu modally: exec returns only when the menu has closed.
    showMenu = [](QMenu &menu, const QPoint &globalPos) { menu.exec(globalPos); };
    CreateActions();
    ConnectMenus();
    FillExportMenu();
}

TExportCommands::~TExportCommands()
{
    // Any running export is destroyed first, before the actions are taken back from the window.
    m_run.reset();
    // The actions were added to the main window in CreateActions; removing them there stops their
    // application-wide shortcuts.
    for (QAction *a : AllActions())
        m_source.Window().removeAction(a);
}

std::vector<QAction *> TExportCommands::AllActions() const
{
    // The eight export actions; ShowMenu, EnableForState and the key filter go over exactly these,
    // so a new action must be added here as well.
    return {SavePictureA, SavePicture2xA, CopyPictureA, Save3DA,
            Save3D2xA,    Copy3DA,        SaveSheetA,   SaveTextA};
}

void TExportCommands::CreateActions()
{
    // Each action is owned by this object but added to the main window, which is what makes its
    // shortcut work.
    const auto action = [this](const char *text, QKeySequence key) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setShortcut(key);
        // Like the main window's own actions, they answer in every window.
        a->setShortcutContext(Qt::ApplicationShortcut);
        // The context menus show the keys too, whatever the desktop prefers.
        a->setShortcutVisibleInContextMenu(true);
        m_source.Window().addAction(a);
        return a;
    };
    SavePictureA = action("Сохранить рисунок по слоям (PNG, SVG)…", Qt::CTRL | Qt::Key_E);
    SavePicture2xA =
        action("Сохранить рисунок по слоям вдвое крупнее (PNG)…", Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    CopyPictureA = action("Копировать рисунок по слоям", Qt::CTRL | Qt::Key_C);
    Save3DA = action("Сохранить 3-мерную картинку (PNG, SVG)…", Qt::CTRL | Qt::Key_D);
    Save3D2xA = action("Сохранить 3-мерную картинку вдвое крупнее (PNG)…",
                       Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    Copy3DA = action("Копировать 3-мерную картинку", Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    SaveSheetA = action("Сохранить лист всех решений (PDF, SVG)…", Qt::CTRL | Qt::Key_P);
    SaveTextA = action("Сохранить все решения текстом…", Qt::CTRL | Qt::Key_T);

    // The two flags are (view3D, doubled): the first pair saves the layered picture, the next pair
    // the 3-D picture.
    connect(SavePictureA, &QAction::triggered, this, [this] { SavePictureExecute(false, false); });
    connect(SavePicture2xA, &QAction::triggered, this, [this] { SavePictureExecute(false, true); });
    connect(CopyPictureA, &QAction::triggered, this, [this] { CopyPictureExecute(false); });
    connect(Save3DA, &QAction::triggered, this, [this] { SavePictureExecute(true, false); });
    connect(Save3D2xA, &QAction::triggered, this, [this] { SavePictureExecute(true, true); });
    connect(Copy3DA, &QAction::triggered, this, [this] { CopyPictureExecute(true); });
    connect(SaveSheetA, &QAction::triggered, this, &TExportCommands::SaveSheetExecute);
    connect(SaveTextA, &QAction::triggered, this, &TExportCommands::SaveTextExecute);
}

void TExportCommands::ConnectMenus()
{
    // The counter, the navigation buttons (even disabled ones) and their panel.
    QWidget &browsePanel = m_source.BrowsePanel();
    // Only the widgets present at this moment get the filter; a child added to the panel later
    // gets no filter installed on it.
    browsePanel.installEventFilter(this);
    for (QWidget *child : browsePanel.findChildren<QWidget *>())
        child->installEventFilter(this);
    // The number fields of both windows would take some of the keys as moves
    // of their cursor (Ctrl+E, Ctrl+D on X11); the exports come first, except
    // Ctrl+C, which copies the field's selection.
    for (QWidget *window : {&m_source.Window(), static_cast<QWidget *>(&m_view3D)})
        for (QAbstractSpinBox *field : window->findChildren<QAbstractSpinBox *>())
            field->installEventFilter(this);

    // Both mouse buttons drag in the 3-D picture: only a right click that left
    // the projection as it was opens the menu.
    connect(m_view3D.Im, &view3d::PictureView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                // Every press is recorded, so a left press clears a pending right press.
                m_rightPressed = button == Qt::RightButton;
                m_pressedView = m_source.View3DProjection();
            });
    connect(m_view3D.Im, &view3d::PictureView::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                // A right press followed by a right release with the same projection counts as a
                // click; a right drag that turned the projection opens no menu. The pending press
                // is cleared on every release.
                const bool click = m_rightPressed && button == Qt::RightButton &&
                                   m_source.View3DProjection() == m_pressedView;
                m_rightPressed = false;
                if (click)
                    ShowMenu(View3DMenu(), m_view3D.Im->mapToGlobal(pos));
            });
}

bool TExportCommands::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // A context menu anywhere in the browse panel opens BrowseMenu and is consumed, so the child
    // widget's own menu never shows.
    if (event->type() == QEvent::ContextMenu && widget &&
        (widget == &m_source.BrowsePanel() || m_source.BrowsePanel().isAncestorOf(widget))) {
        ShowMenu(BrowseMenu(), static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QAbstractSpinBox *>(watched)) {
        // Kept from the field, the key reaches the action.
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        // A number field's ShortcutOverride is swallowed when its key combination equals the
        // primary shortcut of any export action other than CopyPictureA; every other key goes to
        // the field as usual.
        for (const QAction *a : AllActions())
            if (a != CopyPictureA && a->shortcut() == key)
                return true;
    }
    return QObject::eventFilter(watched, event);
}

void TExportCommands::FillExportMenu()
{
    QMenu *menu = m_source.ExportMenu();
    // Without that menu the actions still work through their shortcuts and the context menus.
    if (!menu)
        return;
    menu->addActions({SavePictureA, SavePicture2xA, CopyPictureA});
    menu->addSeparator();
    menu->addActions({Save3DA, Save3D2xA, Copy3DA});
    menu->addSeparator();
    menu->addActions({SaveSheetA, SaveTextA});
    // As in the context menus, what the state does not allow is disabled while
    // the menu is open, and every action enabled again for the keys after it.
    connect(menu, &QMenu::aboutToShow, this, &TExportCommands::EnableForState);
    // After the menu closes every action is enabled again, because the handlers check the state
    // themselves when reached by a key.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        for (QAction *a : AllActions())
            a->setEnabled(true);
    });
}

void TExportCommands::EnableForState()
{
    // While solving, every action is disabled; otherwise the pictures are allowed, and the sheet
    // and the text also need exportable solutions and no running export. For example, browsing
    // with two solutions during a running export leaves only the six picture actions enabled.
    const bool pictures = !m_source.Solving();
    for (QAction *a : AllActions())
        a->setEnabled(pictures);
    SaveSheetA->setEnabled(CanExportSolutions() && !Exporting());
    SaveTextA->setEnabled(CanExportSolutions() && !Exporting());
}

std::unique_ptr<QMenu> TExportCommands::BrowseMenu()
{
    // A fresh menu without a parent for each showing; the unique_ptr deletes it when ShowMenu
    // returns. Unlike the "Экспорт" menu, the sheet and the text come before the 3-D picture.
    auto menu = std::make_unique<QMenu>();
    menu->addActions({SavePictureA, SavePicture2xA, CopyPictureA});
    menu->addSeparator();
    menu->addActions({SaveSheetA, SaveTextA});
    menu->addSeparator();
    menu->addActions({Save3DA, Save3D2xA, Copy3DA});
    // The panel holds the solution counter, whose menu goes on with a stopped solve.
    menu->addSeparator();
    // The continue action belongs to the source and is not among AllActions, so its enabled state
    // is left alone here.
    menu->addAction(&m_source.ContinueAction());
    return menu;
}

std::unique_ptr<QMenu> TExportCommands::View3DMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->addActions({Save3DA, Save3D2xA, Copy3DA});
    menu->addSeparator();
    menu->addActions({SaveSheetA, SaveTextA});
    return menu;
}

void TExportCommands::ShowMenu(std::unique_ptr<QMenu> menu, const QPoint &globalPos)
{
    // With the default showMenu the re-enabling below happens only after the menu has closed; a
    // replaced showMenu sees the actions as the state allows.
    EnableForState();
    showMenu(*menu, globalPos);
    for (QAction *a : AllActions())
        a->setEnabled(true);
}

bool TExportCommands::CanExportSolutions() const
{
    // The cell count check ties the solver's solutions to the current task: after the field is
    // changed to another number of cells, the solutions no longer fit and nothing is exported.
    return m_source.Browsing() && m_source.SolutionCount() > 0 &&
           m_source.Solver().CellCount() == m_source.Task().field().cellCount;
}

std::string TExportCommands::ChooseFile(const char *title, const std::string &name,
                                        const char *filter, const char *defaultSuffix)
{
    dialogs::FileDialogRequest request;
    request.title = title;
    // The dialog starts in the folder proposed from the settings and the current file's name.
    request.directory = dialogs::ProposedFolder(m_source.Settings(), m_source.CurrentFileName());
    request.fileName = name;
    request.filter = filter;
    request.defaultSuffix = defaultSuffix;
    const std::optional<std::string> chosen = m_choices.ChooseSaveFile(request);
    if (!chosen)
        return {};
    // The question is asked only for an existing file; any answer but Yes cancels, and then the
    // folder is not remembered.
    if (support::FileExists(*chosen) &&
        m_source.Messages().Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo,
                                 kOverwriteCaption,
                                 kOverwriteQuestion) != dialogs::MessageResult::Yes)
        return {};
    dialogs::RememberFolder(m_source.Settings(), *chosen);
    return *chosen;
}

void TExportCommands::SayNotWritten(const std::string &file, int error)
{
    m_source.Messages().Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok,
                             support::kCannotWriteFile, file, support::SystemErrorText(error));
}

std::string TExportCommands::ChooseSolutionsFile(const char *title, const char *suffix,
                                                 const char *filter)
{
    if (!CanExportSolutions()) {
        // An information box with an empty caption.
        m_source.Messages().Show(dialogs::MessageIcon::Information, dialogs::MessageButtons::Ok, "",
                                 kNoSolutions);
        return {};
    }
    // For example, the sheet is proposed as the task's standard name followed by "_solutions.pdf";
    // the same suffix is the dialog's default suffix.
    return ChooseFile(title, model::StandardName(m_source.Task()) + "_solutions." + suffix, filter,
                      suffix);
}

exports::SolutionList TExportCommands::Solutions() const
{
    // The list is built from the solver, the task and the name part of the current file.
    return exports::ListOf(m_source.Solver(), m_source.Task(),
                           support::NamePart(m_source.CurrentFileName()));
}

std::string TExportCommands::PictureName(const std::string &suffix) const
{
    std::string name = model::StandardName(m_source.Task());
    // The shown solution is counted from zero and named from one: solution 0 gives "_solution_1";
    // with none shown the part is left out.
    if (const std::optional<int> shown = m_source.ShownSolution())
        name += "_solution_" + std::to_string(*shown + 1);
    return name + suffix;
}

Picture TExportCommands::PictureOf(bool view3D) const
{
    return view3D ? View3DPicture(m_view3D) : EditorPicture(m_source);
}

void TExportCommands::SavePictureExecute(bool view3D, bool doubled)
{
    // Reached from a key, the handler checks the state itself, because the actions are re-enabled
    // whenever a menu closes.
    if (m_source.Solving())
        return;
    // For the doubled 3-D picture, for example, the proposed name is the standard name followed by
    // "_3d_2x.png"; PNG is proposed even where SVG may be chosen.
    const std::string name =
        PictureName(std::string(view3D ? "_3d" : "") + (doubled ? "_2x" : "") + ".png");
    // The doubled pictures offer only the PNG filter.
    const std::string file = ChooseFile(view3D ? kView3DTitle : kPictureTitle, name,
                                        doubled ? kPngFilter : kPictureFilter, "png");
    int error = 0;
    // An empty file means the choice was cancelled and nothing is written; SavePicture fills in
    // the system error for the warning.
    if (!file.empty() && !SavePicture(PictureOf(view3D), FormatOfFile(file, doubled), file, &error))
        SayNotWritten(file, error);
}

void TExportCommands::CopyPictureExecute(bool view3D)
{
    if (!m_source.Solving())
        CopyPicture(PictureOf(view3D));
}

void TExportCommands::SaveSheetExecute()
{
    // While an export runs, its progress dialog is brought forward instead of a second export
    // being started.
    if (RaiseRunningExport())
        return;
    const std::string file = ChooseSolutionsFile(kSheetTitle, "pdf", kSheetFilter);
    if (file.empty())
        return;
    // The ".svg" ending, in any letter case, gives the SVG sheet; any other name is written as
    // PDF.
    if (EndsWith(file, ".svg"))
        StartExport(file, [](const exports::SolutionList &list, const std::string &name,
                             int *error) { return exports::WriteSvgSheet(list, name, error); });
    else
        StartExport(file, [](const exports::SolutionList &list, const std::string &name,
                             int *error) { return WritePdfSheet(list, name, error); });
}

void TExportCommands::SaveTextExecute()
{
    if (RaiseRunningExport())
        return;
    const std::string file = ChooseSolutionsFile(kTextTitle, "txt", kTextFilter);
    if (file.empty())
        return;
    StartExport(file, [](const exports::SolutionList &list, const std::string &name, int *error) {
        return exports::WriteSolutionsText(list, name, error);
    });
}

bool TExportCommands::Exporting() const
{
    return m_run != nullptr;
}

TExportRun *TExportCommands::RunningExport() const
{
    return m_run.get();
}

bool TExportCommands::RaiseRunningExport()
{
    if (!m_run)
        return false;
    // The dialog is shown and raised only when the run has one; true is returned even without it,
    // so the caller starts no second export.
    if (QProgressDialog *dialog = m_run->Dialog()) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
    return true;
}

void TExportCommands::StartExport(const std::string &file, WriteSolutions write)
{
    // The solutions are copied into the run when it is created, so the file shows them as they
    // were at the start; exportStep is handed to the run for each solution.
    m_run = std::make_unique<TExportRun>(Solutions(), file, std::move(write), &m_source.Window(),
                                         exportStep);
    connect(m_run.get(), &TExportRun::finished, this,
            [this](bool written, bool cancelled, int error) {
                // The run goes once its signal has returned.
                TExportRun *run = m_run.release();
                run->deleteLater();
                // A written or cancelled export gets no message; only a failure is reported, with
                // the writer's error.
                if (!written && !cancelled)
                    SayNotWritten(run->File(), error);
                emit exportFinished();
            });
}

} // namespace ui
