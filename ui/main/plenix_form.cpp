// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the main window, the refresh hub, the editor's size,
// the keyboard actions, dropped files and the 3-D window's button.
#include "ui/main/plenix_form.h"

#include "model/edit_state.h"
#include "model/task_file.h"
#include "model/thumbnail.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"
#include "support/settings/window_placement.h"
#include "support/whole_file.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/ui_font.h"
#include "ui/main/dropped_files.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace ui {
namespace {

int ScrollBarWidth(const QWidget *w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

} // namespace

TPlenixForm::TPlenixForm(const StartOptions &options, dialogs::Messages &messages, QWidget *parent)
    : QWidget(parent)
    , m_messages(messages)
{
    CreateControls();
    ConnectHandlers();
    ArrangePanels();
    setWindowTitle(QString::fromUtf8(model::kTitle));

    m_ctl.Files.ProgramDir = options.programDir;
    m_settingsFile =
        std::make_unique<settings::IniFile>(m_ctl.Files.ProgramDir + settings::kSettingsFileName);
    MainSettings stored{PrevLayer, NextLayer, m_ctl.Edit.ShowOnlySelected, Is3D, View3D};
    ReadMainSettings(*m_settingsFile, stored);
    m_recentFiles = ReadRecentFiles(*m_settingsFile);
    // The stored placement is that of the client area, whether the bar shows or not.
    BuildMenuBar(stored.MenuBar);
    settings::RestorePlacement(*this, *m_settingsFile, settings::kMainSection,
                               settings::kWinPositionKey, MenuBarHeight());

    PrevLayer = stored.PrevLayer;
    NextLayer = stored.NextLayer;
    m_ctl.Edit.ShowOnlySelected = stored.OnlySel;
    Is3D = stored.Is3D;
    View3D = stored.view;
    m_zoom = ReadZoomSetting(*m_settingsFile);
    m_ctl.Solver.SetThreads(solver::UsableThreads(stored.Threads));
    m_ctl.Solver.SetPausable(true);
    view3d::SetReference(View3D.view);
    {
        UpdatingGuard guard(Updating);
        PrevLayerBt->setChecked(PrevLayer);
        NextLayerBt->setChecked(NextLayer);
        Is3DBt->setChecked(Is3D);
        OnlySelCB->setChecked(m_ctl.Edit.ShowOnlySelected);
    }
    ImFSBResize(false);

    m_ctl.Files.AutosaveFileName = m_ctl.Files.ProgramDir + "Current.f3d";
    const StartFiles start = DecideStartFiles(options.arguments, m_ctl.Files.AutosaveFileName);
    m_ctl.Files.StartFileName = start.startFile;
    m_ctl.Files.CurrentFileName = start.currentFile;
    if (m_ctl.Files.CurrentFileName.empty())
        m_ctl.Files.CurrentFileName =
            ReadTaskFileName(*m_settingsFile, m_ctl.Files.AutosaveFileName);
    setAcceptDrops(true);
    SolveBt->setIcon(OkBt->icon());

    m_ctl.Task.Reset();
    m_ctl.Task.listAreaW = UnzoomLength(ImF->width(), m_zoom);
    // Looked at before anything is read: what the previous run left there.
    m_ctl.AutosaveGuard().Inspect(m_ctl.Files.AutosaveFileName,
                                  ReadTaskFileName(*m_settingsFile, m_ctl.Files.AutosaveFileName));
    const bool loaded =
        !m_ctl.Files.StartFileName.empty() && ReadTaskFile(m_ctl.Files.StartFileName, false);
    const bool fromAutosave =
        loaded && support::SameFile(m_ctl.Files.StartFileName, m_ctl.Files.AutosaveFileName);
    if (fromAutosave)
        m_ctl.AutosaveGuard().TakenOver();
    if (loaded && !start.currentFile.empty())
        AddRecentFile(start.currentFile);
    // A newcomer starts with a puzzle instead of the empty task.
    m_offerSamples = options.offerSamples && !loaded;
    // A mistyped name on the command line is said, as any file that cannot be read.
    if (!start.currentFile.empty() && !support::FileExists(start.currentFile))
        m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok,
                        support::kCannotReadFile, start.currentFile);
    if (!loaded) {
        // A file named on the command line that was refused does not become the
        // file that Save proposes to overwrite with the empty task.
        if (!start.currentFile.empty() && support::FileExists(start.currentFile))
            m_ctl.Files.CurrentFileName =
                ReadTaskFileName(*m_settingsFile, m_ctl.Files.AutosaveFileName);
        ResizeEditor(true);
        DrawListAndStrip(true);
    }
    m_ctl.SetSavedContent(m_ctl.StartupSavedContent(loaded));
    // The checkpoint beside the autosave belongs to the task the autosave holds.
    if (fromAutosave)
        m_ctl.TakeCheckpointAtStart();
    TellAboutKeptAutosave();
}

void TPlenixForm::TellAboutKeptAutosave()
{
    const model::TAutosaveGuard &guard = m_ctl.AutosaveGuard();
    if (!guard.KeepsPrevious())
        return;
    const std::string backup = support::NamePart(guard.BackupName(1)) + ".f3d";
    const std::string why =
        guard.AtStart() == model::TAutosaveGuard::Holds::Unreadable
            ? "Файл автосохранения не удалось прочитать: он повреждён или записан более "
              "новой версией программы."
            : "В файле автосохранения осталась работа, которая сейчас не открыта и не "
              "сохранена ни в каком другом файле.";
    m_messages.Show(dialogs::MessageIcon::Information, dialogs::MessageButtons::Ok,
                    "Предыдущее автосохранение будет сохранено",
                    why + " При выходе он не будет перезаписан: его переименуют в «" + backup +
                        "» (хранятся " + std::to_string(model::TAutosaveGuard::kBackups) +
                        " последних копий).\n\n" + m_ctl.Files.AutosaveFileName);
}

TPlenixForm::~TPlenixForm()
{
    m_ctl.PauseForExit();
    FormDestroy();
}

void TPlenixForm::FormDestroy()
{
    if (!NoSaveOnExit) {
        NarrowToChosenWidth();
        m_placement.Save(*this, *m_settingsFile, settings::kMainSection, settings::kWinPositionKey,
                         MenuBarHeight());
        WriteTaskFileName(*m_settingsFile, m_ctl.Files.CurrentFileName);
        const bool onlySel = m_ctl.Edit.ShowOnlySelected && m_ctl.MainState == TMainState::msEdit;
        MainSettings kept{PrevLayer, NextLayer, onlySel, Is3D, View3D};
        kept.MenuBar = m_menuBarShown;
        WriteMainSettings(*m_settingsFile, kept);
        WriteZoomSetting(*m_settingsFile, m_zoom);
        WriteAutosave();
    }
    // Closed last: the other windows have written their keys into it by now.
    m_settingsFile.reset();
}

bool TPlenixForm::ReadTaskFile(const std::string &fileName, bool setName)
{
    model::FileError error;
    if (m_ctl.ReadTaskFile(fileName, setName, &error))
        return true;
    ShowFileError(error);
    return false;
}

bool TPlenixForm::WriteTaskFile(const std::string &fileName, bool setName)
{
    model::FileError error;
    if (m_ctl.WriteTaskFile(fileName, setName, &error))
        return true;
    ShowFileError(error);
    return false;
}

void TPlenixForm::ShowFileError(const model::FileError &error)
{
    if (error.caption.empty())
        return;
    const bool written = error.kind == model::ReadFailure::CannotWrite;
    m_messages.Show(written ? dialogs::MessageIcon::Warning : dialogs::MessageIcon::Error,
                    dialogs::MessageButtons::Ok, error.caption, error.text, error.reason);
}

void TPlenixForm::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(m_ctl.TitleText(true)));
}

void TPlenixForm::ShowLoadedTask()
{
    {
        UpdatingGuard guard(Updating);
        RotateCB->setChecked(m_ctl.Task.rotation >= 1);
        FlipCB->setChecked(m_ctl.Task.rotation >= 2);
        OnFieldCB->setChecked(m_ctl.Edit.OnField);
        UpdateOnlySelCB();
    }
    ShowAreaSize();
    RefreshViews(false);
}

void TPlenixForm::RefreshViews(bool gridReady)
{
    if (m_ctl.SolutionMode) {
        m_ctl.Task.UpdateSelection();
        m_ctl.Task.PaintSolutionIntoGrid(m_ctl.Edit, m_ctl.ShownSolutionCells());
        DrawListAndStrip(true);
        DrawEditor();
        return;
    }
    if (!gridReady) {
        m_ctl.Task.UpdateSelection();
        if (m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit))
            ShowAreaSize();
        ImSB->setVisible(m_ctl.Edit.OnField || m_ctl.Task.single);
    }
    const bool showEditor = m_ctl.Edit.OnField || m_ctl.Task.single;
    LayoutList();
    if (showEditor) {
        DrawEditor();
    } else {
        // The editor is hidden, but the buttons that depend on the selection
        // must not keep the state of the last drawing.
        UpdateEditButtons();
        Redraw3D();
    }
    DrawListAndStrip(false);
}

void TPlenixForm::ResizeEditor(bool refresh)
{
    LayerPitch = m_ctl.Edit.AreaY * 20 + 10;
    const QSize used = ShownEditorGeometry().ImageSize();
    ImP->resize(used);
    // The picture covers the whole edit area, however many layers it has.
    Im->SetPictureSize(used);
    // At 100 %: 266 up to 10 cells across, else AreaX * 20 + 66.
    const EditorPanelWidths panel =
        EditorPanelFor(used.width(), ScrollBarWidth(ImSB), MaxClientWidth());
    m_dPanelWidth = panel.panel;
    m_imSBWidth = panel.scrollBox;
    FitWindowWidth();
    if (refresh)
        RefreshViews(true);
}

int TPlenixForm::MaxClientWidth() const
{
    const QScreen *s = screen();
    if (!s)
        return std::numeric_limits<int>::max() / 2;
    // The frame is known once the window is shown; before, the client area counts alone.
    return s->availableGeometry().width() - (frameGeometry().width() - width());
}

void TPlenixForm::FitWindowWidth()
{
    if (isMaximized() || isFullScreen()) {
        ArrangePanels();
        return;
    }
    const int before = width();
    const int target = m_widthRule.Decide(before, m_dPanelWidth + kListPanelMinWidth);
    // Sets the least size first, which may widen the window already.
    ArrangePanels();
    if (width() != target) {
        resize(target, height());
        ArrangePanels();
    }
    // A window the program widened stays on the screen.
    if (target > before && isVisible() && screen()) {
        const QRect frame = frameGeometry();
        const QRect avail = screen()->availableGeometry();
        const int left = FittedLeft(frame.x(), frame.width(), avail.x(), avail.width());
        if (left != frame.x())
            move(left, pos().y());
    }
}

void TPlenixForm::NarrowToChosenWidth()
{
    if (isMaximized() || isFullScreen() || !m_widthRule.Widened(width()))
        return;
    const int chosen = m_widthRule.Chosen();
    // The editor panel gives up what the chosen width does not hold; the
    // window is about to hide or end.
    m_dPanelWidth = std::max(kEditorPanelMinWidth, chosen - kListPanelMinWidth);
    ArrangePanels();
    resize(chosen, height());
}

void TPlenixForm::ShowAreaSize()
{
    {
        UpdatingGuard guard(Updating);
        XSE->setValue(m_ctl.Edit.AreaX);
        YSE->setValue(m_ctl.Edit.AreaY);
        ZSE->setValue(m_ctl.Edit.AreaZ);
    }
    ResizeEditor(false);
}

void TPlenixForm::Redraw3D()
{
    if (Is3D && m_companions.redraw3D)
        m_companions.redraw3D();
}

void TPlenixForm::FormShow()
{
    if (m_companions.show3D)
        m_companions.show3D(Is3D);
    Redraw3D();
    if (std::exchange(m_offerSamples, false))
        QMetaObject::invokeMethod(this, &TPlenixForm::SamplesAExecute, Qt::QueuedConnection);
}

void TPlenixForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
        // The window's frame is known once the window system has shown it: the
        // editor panel is measured again against the screen, frame included.
        QTimer::singleShot(0, this, [this] { ResizeEditor(false); });
    }
}

void TPlenixForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangePanels();
}

void TPlenixForm::closeEvent(QCloseEvent *event)
{
    // A running solve is paused, as "Стоп" does; once its thread has ended (at
    // the solver's next check of the flag) the window closes as usual.
    m_ctl.EndSolveNow();
    // The program ends with its main window, whatever other window is open.
    event->accept();
    m_ending = true;
    QCoreApplication::quit();
}

void TPlenixForm::setVisible(bool visible)
{
    if (!visible) {
        NarrowToChosenWidth();
        m_placement.Note(*this, MenuBarHeight());
    }
    QWidget::setVisible(visible);
}

void TPlenixForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && HasDroppedFiles(*event->mimeData()))
        event->acceptProposedAction();
}

void TPlenixForm::dropEvent(QDropEvent *event)
{
    const auto file = event->mimeData() ? FirstDroppedFile(*event->mimeData()) : std::nullopt;
    if (!file)
        return;
    event->acceptProposedAction();
    DropFile(*file);
}

void TPlenixForm::DropFile(const std::string &fileName)
{
    if (m_ctl.MainState == TMainState::msSolve || !SaveChangesFirst())
        return;
    OpenTaskFile(fileName);
}

void TPlenixForm::HelpAExecute()
{
    const bool view3dActive =
        !isActiveWindow() && m_companions.is3DActive && m_companions.is3DActive();
    if (m_companions.showHelp)
        m_companions.showHelp(view3dActive ? dialogs::HelpKind::View3D
                                           : dialogs::HelpKind::Program);
}

void TPlenixForm::CancelAExecute()
{
    if (m_companions.hideHelp)
        m_companions.hideHelp();
}

void TPlenixForm::CloseWithoutSaveAExecute()
{
    NoSaveOnExit = true;
    close();
}

void TPlenixForm::HelpBtClick()
{
    if (m_companions.showHelp)
        m_companions.showHelp(dialogs::HelpKind::Program);
}

void TPlenixForm::Is3DBtClick()
{
    if (Updating)
        return;
    Is3D = Is3DBt->isChecked();
    if (m_companions.show3D)
        m_companions.show3D(Is3D);
    Redraw3D();
}

void TPlenixForm::Closed3D()
{
    // The end of the program closes every window; that is no choice of the user.
    if (m_ending)
        return;
    Is3D = false;
    UpdatingGuard guard(Updating);
    Is3DBt->setChecked(false);
}

} // namespace ui
