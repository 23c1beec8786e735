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
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QStyle>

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
    History = std::make_unique<EditHistory>(Task, Edit, Files, [this] { HistoryApplied(); });
    connect(History.get(), &EditHistory::stepsChanged, this, &TPlenixForm::UpdateUnsavedMark);

    CreateControls();
    ConnectHandlers();
    ArrangePanels();
    setWindowTitle(QString::fromUtf8(model::kTitle));

    Files.ProgramDir = options.programDir;
    m_settingsFile =
        std::make_unique<settings::IniFile>(Files.ProgramDir + settings::kSettingsFileName);
    settings::RestorePlacement(*this, *m_settingsFile, settings::kMainSection,
                               settings::kWinPositionKey);

    MainSettings stored{PrevLayer, NextLayer, Edit.ShowOnlySelected, Is3D, View3D};
    ReadMainSettings(*m_settingsFile, stored);
    PrevLayer = stored.PrevLayer;
    NextLayer = stored.NextLayer;
    Edit.ShowOnlySelected = stored.OnlySel;
    Is3D = stored.Is3D;
    View3D = stored.view;
    Solver.SetThreads(solver::UsableThreads(stored.Threads));
    Solver.SetPausable(true);
    view3d::SetReference(View3D.view);
    {
        UpdatingGuard guard(Updating);
        PrevLayerBt->setChecked(PrevLayer);
        NextLayerBt->setChecked(NextLayer);
        Is3DBt->setChecked(Is3D);
        OnlySelCB->setChecked(Edit.ShowOnlySelected);
    }
    ImFSBResize(false);

    Files.AutosaveFileName = Files.ProgramDir + "Current.f3d";
    const StartFiles start = DecideStartFiles(options.arguments, Files.AutosaveFileName);
    Files.StartFileName = start.startFile;
    Files.CurrentFileName = start.currentFile;
    if (Files.CurrentFileName.empty())
        Files.CurrentFileName = ReadTaskFileName(*m_settingsFile, Files.AutosaveFileName);
    setAcceptDrops(true);
    SolveBt->setIcon(OkBt->icon());

    Task.Reset();
    Task.listAreaW = ImF->width();
    // Looked at before anything is read: what the previous run left there.
    m_autosaveGuard.Inspect(Files.AutosaveFileName,
                            ReadTaskFileName(*m_settingsFile, Files.AutosaveFileName));
    const bool loaded = !Files.StartFileName.empty() && ReadTaskFile(Files.StartFileName, false);
    const bool fromAutosave =
        loaded && support::SameFile(Files.StartFileName, Files.AutosaveFileName);
    if (fromAutosave)
        m_autosaveGuard.TakenOver();
    // A mistyped name on the command line is said, as any file that cannot be read.
    if (!start.currentFile.empty() && !support::FileExists(start.currentFile))
        m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok,
                        support::kCannotReadFile, start.currentFile);
    if (!loaded) {
        // A file named on the command line that was refused does not become the
        // file that Save proposes to overwrite with the empty task.
        if (!start.currentFile.empty() && support::FileExists(start.currentFile))
            Files.CurrentFileName = ReadTaskFileName(*m_settingsFile, Files.AutosaveFileName);
        ResizeEditor(true);
        DrawListAndStrip(true);
    }
    History->SetSaved(StartupSavedContent(loaded));
    UpdateUnsavedMark();
    // The checkpoint beside the autosave belongs to the task the autosave holds.
    if (fromAutosave)
        TakeCheckpointAtStart();
    TellAboutKeptAutosave();
}

void TPlenixForm::TellAboutKeptAutosave()
{
    if (!m_autosaveGuard.KeepsPrevious())
        return;
    const std::string backup = support::NamePart(m_autosaveGuard.BackupName(1)) + ".f3d";
    const std::string why =
        m_autosaveGuard.AtStart() == model::TAutosaveGuard::Holds::Unreadable
            ? "Файл автосохранения не удалось прочитать: он повреждён или записан более "
              "новой версией программы."
            : "В файле автосохранения осталась работа, которая сейчас не открыта и не "
              "сохранена ни в каком другом файле.";
    m_messages.Show(dialogs::MessageIcon::Information, dialogs::MessageButtons::Ok,
                    "Предыдущее автосохранение будет сохранено",
                    why + " При выходе он не будет перезаписан: его переименуют в «" + backup +
                        "» (хранятся " + std::to_string(model::TAutosaveGuard::kBackups) +
                        " последних копий).\n\n" + Files.AutosaveFileName);
}

std::vector<std::uint8_t> TPlenixForm::StartupSavedContent(bool loaded) const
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

TPlenixForm::~TPlenixForm()
{
    // A solve still running is paused so that the next start can go on with it.
    if (SolveRunning()) {
        m_solveThread->RequestPause();
        m_solveThread->Wait();
        KeepStoppedSolve(SolveElapsed());
    }
    FormDestroy();
}

void TPlenixForm::FormDestroy()
{
    if (!NoSaveOnExit) {
        m_placement.Save(*this, *m_settingsFile, settings::kMainSection, settings::kWinPositionKey);
        WriteTaskFileName(*m_settingsFile, Files.CurrentFileName);
        const bool onlySel = Edit.ShowOnlySelected && MainState == TMainState::msEdit;
        WriteMainSettings(*m_settingsFile, {PrevLayer, NextLayer, onlySel, Is3D, View3D});
        // The previous autosave is moved aside first when it holds work of its own.
        // The checkpoint of a stopped solve follows the autosave it belongs to.
        if (m_autosaveGuard.MakeRoom(model::TaskBytes(Task, Edit, false))) {
            if (WriteTaskFile(Files.AutosaveFileName, false))
                WriteCheckpointAtExit();
        } else
            m_messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok,
                            support::kCannotWriteFile, Files.AutosaveFileName);
    }
    // Closed last: the other windows have written their keys into it by now.
    m_settingsFile.reset();
}

bool TPlenixForm::ReadTaskFile(const std::string &fileName, bool setName)
{
    model::FileError error;
    std::optional<model::TaskFileData> read = model::ReadTask(fileName, &error);
    if (!read) {
        ShowFileError(error);
        return false;
    }
    Edit.OnField = read->values.onField;
    if (read->values.areaValid) {
        Edit.AreaX = read->values.areaX;
        Edit.AreaY = read->values.areaY;
        Edit.AreaZ = read->values.areaZ;
    }
    if (setName)
        Files.CurrentFileName = fileName;
    std::swap(Task.records, read->task->records);
    std::swap(Task.count, read->task->count);
    Task.rotation = read->task->rotation;
    Task.UpdateSelection();
    SetMainState(TMainState::msEdit);
    ShowLoadedTask();
    UpdateTitle(true);
    return true;
}

bool TPlenixForm::WriteTaskFile(const std::string &fileName, bool setName)
{
    model::FileError error;
    if (!model::WriteTaskFile(Task, Edit, fileName, &error, FileWriteFault)) {
        ShowFileError(error);
        return false;
    }
    if (setName)
        Files.CurrentFileName = fileName;
    UpdateTitle(setName);
    return true;
}

void TPlenixForm::ShowFileError(const model::FileError &error)
{
    if (error.caption.empty())
        return;
    const bool written = error.kind == model::ReadFailure::CannotWrite;
    m_messages.Show(written ? dialogs::MessageIcon::Warning : dialogs::MessageIcon::Error,
                    dialogs::MessageButtons::Ok, error.caption, error.text, error.reason);
}

void TPlenixForm::UpdateTitle(bool withName)
{
    Files.TitleNamesFile = withName;
    setWindowTitle(QString::fromStdString(model::TitleText(Files, withName, Files.TaskUnsaved)));
}

void TPlenixForm::ShowLoadedTask()
{
    {
        UpdatingGuard guard(Updating);
        RotateCB->setChecked(Task.rotation >= 1);
        FlipCB->setChecked(Task.rotation >= 2);
        OnFieldCB->setChecked(Edit.OnField);
        UpdateOnlySelCB();
    }
    ShowAreaSize();
    RefreshViews(false);
}

void TPlenixForm::RefreshViews(bool gridReady)
{
    if (SolutionMode) {
        Task.UpdateSelection();
        Task.PaintSolutionIntoGrid(Edit, ShownSolutionCells());
        DrawListAndStrip(true);
        DrawEditor();
        return;
    }
    if (!gridReady) {
        Task.UpdateSelection();
        if (Task.PaintAllIntoGrid(Edit))
            ShowAreaSize();
        ImSB->setVisible(Edit.OnField || Task.single);
    }
    const bool showEditor = Edit.OnField || Task.single;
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
    LayerPitch = Edit.AreaY * 20 + 10;
    m_dPanelWidth = Edit.AreaX <= 10 ? 266 : Edit.AreaX * 20 + 66;
    const QSize used(Edit.AreaX * 20 + 30, Edit.AreaZ * LayerPitch + 10);
    ImP->resize(used);
    // The picture covers the whole edit area, however many layers it has.
    Im->SetPictureSize(used);
    m_imSBWidth = used.width() + ScrollBarWidth(ImSB);
    ArrangePanels();
    if (refresh)
        RefreshViews(true);
}

void TPlenixForm::ShowAreaSize()
{
    {
        UpdatingGuard guard(Updating);
        XSE->setValue(Edit.AreaX);
        YSE->setValue(Edit.AreaY);
        ZSE->setValue(Edit.AreaZ);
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
}

void TPlenixForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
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
    if (SolveRunning()) {
        m_solveThread->RequestPause();
        EndSolve(m_solveThread->Wait());
    }
    // The program ends with its main window, whatever other window is open.
    event->accept();
    m_ending = true;
    QCoreApplication::quit();
}

void TPlenixForm::setVisible(bool visible)
{
    if (!visible)
        m_placement.Note(*this);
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
    if (MainState == TMainState::msSolve || !SaveChangesFirst())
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
