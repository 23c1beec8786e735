// Start-up and shutdown of the main window, the refresh hub, the editor's size,
// the keyboard actions, dropped files and the 3-D window's button.
#include "ui/main/plenix_form.h"

#include "model/edit_state.h"
#include "model/task_file.h"
#include "support/file_io.h"
#include "support/message_box.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"
#include "support/settings/window_placement.h"
#include "ui/main/dropped_files.h"
#include "ui/view3d/picture_view.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"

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

// The program-wide file names start from their initial values with every main
// window.
void ResetProgramState()
{
    model::ProgramDir.clear();
    model::AutosaveFileName.clear();
    model::CurrentFileName.clear();
    model::StartFileName.clear();
    model::TaskUnsaved = false;
    model::TitleNamesFile = false;
}

int ScrollBarWidth(const QWidget *w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

// The values that the reader takes from a file's header into the editing state
// before the records prove good or bad, and the current file name.
struct ReaderGlobals
{
    explicit ReaderGlobals(const model::EditState &edit)
        : areaX(edit.AreaX)
        , areaY(edit.AreaY)
        , areaZ(edit.AreaZ)
        , onField(edit.OnField)
    {
    }

    int areaX;
    int areaY;
    int areaZ;
    bool onField;
    std::string currentFile = model::CurrentFileName;
    bool titleNamesFile = model::TitleNamesFile;

    void Restore(model::EditState &edit) const
    {
        edit.AreaX = areaX;
        edit.AreaY = areaY;
        edit.AreaZ = areaZ;
        edit.OnField = onField;
        model::CurrentFileName = currentFile;
        model::TitleNamesFile = titleNamesFile;
    }
};

// While it lives, the reader leaves the window alone (title, loaded-task display):
// it reads into a task that is not the window's yet.
class DetachedReader
{
  public:
    DetachedReader()
        : m_hooks(std::exchange(model::TaskFileEvents, {}))
    {
    }
    ~DetachedReader() { model::TaskFileEvents = std::move(m_hooks); }
    DetachedReader(const DetachedReader &) = delete;
    DetachedReader &operator=(const DetachedReader &) = delete;

  private:
    model::TaskFileHooks m_hooks;
};

// Takes every message and answers no question.
class SilentSink final : public support::MessageSink
{
  public:
    SilentSink()
        : m_previous(support::SetMessageSink(this))
    {
    }
    ~SilentSink() override { support::SetMessageSink(m_previous); }
    SilentSink(const SilentSink &) = delete;
    SilentSink &operator=(const SilentSink &) = delete;
    support::MessageResult Show(support::MessageIcon, support::MessageButtons, const std::string &,
                                const std::string &) override
    {
        return support::MessageResult::Cancel;
    }

  private:
    support::MessageSink *m_previous;
};

// What a task file holds (task bytes without selection), read without a
// message and without touching the window; empty when it cannot be read. The
// header's values go into a copy of the window's state: a file without a valid
// edit area is written with the window's.
std::vector<std::uint8_t> QuietFileContent(const std::string &fileName,
                                           const model::EditState &current)
{
    auto edit = std::make_unique<model::EditState>(current);
    const ReaderGlobals before(*edit);
    std::vector<std::uint8_t> content;
    {
        const DetachedReader detached;
        const SilentSink silent;
        auto task = std::make_unique<model::TTask>();
        if (model::Read(*task, *edit, fileName, false))
            content = model::TaskBytes(*task, *edit, false);
    }
    before.Restore(*edit);
    return content;
}

} // namespace

TPlenixForm::TPlenixForm(const StartOptions &options, QWidget *parent)
    : QWidget(parent)
{
    ResetProgramState();
    History = std::make_unique<EditHistory>(Task, Edit, [this] { HistoryApplied(); });
    connect(History.get(), &EditHistory::stepsChanged, this, &TPlenixForm::UpdateUnsavedMark);
    model::TaskFileEvents.setTitle = [this](const std::string &caption) {
        setWindowTitle(QString::fromStdString(caption));
    };
    model::TaskFileEvents.showLoadedTask = [this] { ShowLoadedTask(); };

    CreateControls();
    ConnectHandlers();
    ArrangePanels();
    setWindowTitle(QString::fromUtf8(model::kTitle));

    model::ProgramDir = options.programDir;
    m_settingsFile =
        std::make_unique<settings::IniFile>(model::ProgramDir + settings::kSettingsFileName);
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

    model::AutosaveFileName = model::ProgramDir + "Current.f3d";
    const StartFiles start = DecideStartFiles(options.arguments, model::AutosaveFileName);
    model::StartFileName = start.startFile;
    model::CurrentFileName = start.currentFile;
    if (model::CurrentFileName.empty())
        model::CurrentFileName = ReadTaskFileName(*m_settingsFile, model::AutosaveFileName);
    setAcceptDrops(true);
    SolveBt->setIcon(OkBt->icon());

    Task.Reset();
    Task.listAreaW = ImF->width();
    // Looked at before anything is read: what the previous run left there.
    m_autosaveGuard.Inspect(model::AutosaveFileName,
                            ReadTaskFileName(*m_settingsFile, model::AutosaveFileName));
    const bool loaded = !model::StartFileName.empty() && ReadTaskFile(model::StartFileName, false);
    const bool fromAutosave =
        loaded && support::SameFile(model::StartFileName, model::AutosaveFileName);
    if (fromAutosave)
        m_autosaveGuard.TakenOver();
    // A mistyped name on the command line is said, as any file that cannot be read.
    if (!start.currentFile.empty() && !support::FileExists(start.currentFile))
        support::FileMessage(support::kCannotReadFile, start.currentFile);
    if (!loaded) {
        // A file named on the command line that was refused does not become the
        // file that Save proposes to overwrite with the empty task.
        if (!start.currentFile.empty() && support::FileExists(start.currentFile))
            model::CurrentFileName = ReadTaskFileName(*m_settingsFile, model::AutosaveFileName);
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
    support::ShowMessage(support::MessageIcon::Information, support::MessageButtons::Ok,
                         "Предыдущее автосохранение будет сохранено",
                         why + " При выходе он не будет перезаписан: его переименуют в «" +
                             backup + "» (хранятся " + std::to_string(model::TAutosaveGuard::kBackups) +
                             " последних копий).\n\n" + model::AutosaveFileName);
}

std::vector<std::uint8_t> TPlenixForm::StartupSavedContent(bool loaded) const
{
    if (!loaded || model::StartFileName == model::CurrentFileName)
        return model::TaskBytes(Task, Edit, false);
    // Restored from the autosave: saved is what the file named in the title holds.
    return QuietFileContent(model::CurrentFileName, Edit);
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
    model::TaskFileEvents = {};
}

void TPlenixForm::FormDestroy()
{
    if (!NoSaveOnExit) {
        m_placement.Save(*this, *m_settingsFile, settings::kMainSection,
                         settings::kWinPositionKey);
        WriteTaskFileName(*m_settingsFile, model::CurrentFileName);
        const bool onlySel = Edit.ShowOnlySelected && MainState == TMainState::msEdit;
        WriteMainSettings(*m_settingsFile, {PrevLayer, NextLayer, onlySel, Is3D, View3D});
        // The previous autosave is moved aside first when it holds work of its own.
        // The checkpoint of a stopped solve follows the autosave it belongs to.
        if (m_autosaveGuard.MakeRoom(model::TaskBytes(Task, Edit, false))) {
            if (model::Write(Task, Edit, model::AutosaveFileName, false))
                WriteCheckpointAtExit();
        } else
            support::FileMessage(support::kCannotWriteFile, model::AutosaveFileName);
    }
    // Closed last: the other windows have written their keys into it by now.
    m_settingsFile.reset();
}

bool TPlenixForm::ReadTaskFile(const std::string &fileName, bool setName)
{
    const ReaderGlobals before(Edit);
    auto loaded = std::make_unique<model::TTask>();
    loaded->listAreaW = Task.listAreaW;
    bool read = false;
    {
        const DetachedReader detached;
        read = model::Read(*loaded, Edit, fileName, setName);
    }
    if (!read) {
        before.Restore(Edit);
        return false;
    }
    std::swap(Task.records, loaded->records);
    Task.count = loaded->count;
    Task.rotation = loaded->rotation;
    Task.UpdateSelection();
    SetMainState(TMainState::msEdit);
    ShowLoadedTask();
    model::UpdateTitle(true);
    return true;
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
