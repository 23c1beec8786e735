// The task file commands of the main window: open, save, save under a proposed
// standard name, and clear the task, with undo and redo of the task's edits and
// the mark of unsaved changes. None of them may replace or free the task while
// a solve reads it.
#include "model/task_file.h"
#include "support/paths.h"
#include "ui/dialogs/choice_dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main/plenix_form.h"
#include "ui/main/speed_button.h"
#include "ui/main/task_file_names.h"

namespace ui {
namespace {

constexpr const char *kOpenTitle = "Открыть задачу";
constexpr const char *kSaveTitle = "Сохранить задачу";
constexpr const char *kOverwriteCaption = "Файл уже существует";
constexpr const char *kOverwriteQuestion = "Сохранять?";
constexpr const char *kClearQuestion = "Очистить условия задачи?";
constexpr const char *kSaveChangesQuestion = "Сохранить изменения?";

} // namespace

void TPlenixForm::UndoAExecute()
{
    if (MainState == TMainState::msSolve || !(History->CanUndo() || History->InStroke()))
        return;
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    History->Undo();
}

void TPlenixForm::RedoAExecute()
{
    if (MainState == TMainState::msSolve || !(History->CanRedo() || History->InStroke()))
        return;
    if (SolutionMode)
        SetMainState(TMainState::msEdit);
    History->Redo();
}

void TPlenixForm::HistoryApplied()
{
    PaintValue = -1;
    ShowLoadedTask();
}

void TPlenixForm::UpdateUnsavedMark()
{
    Files.TaskUnsaved = History->Unsaved();
    UpdateTitle(Files.TitleNamesFile);
}

QString TPlenixForm::PlainTitle() const
{
    return QString::fromStdString(model::TitleText(Files, Files.TitleNamesFile, false));
}

bool TPlenixForm::SaveChangesFirst()
{
    if (!History->Unsaved())
        return true;
    switch (m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNoCancel,
                            "", kSaveChangesQuestion)) {
    case dialogs::MessageResult::Yes:
        return SaveTask(false);
    case dialogs::MessageResult::No:
        return true;
    case dialogs::MessageResult::Ok:
    case dialogs::MessageResult::Cancel:
        break;
    }
    return false;
}

void TPlenixForm::OpenBtClick()
{
    if (MainState == TMainState::msSolve || !m_companions.choices || !SaveChangesFirst())
        return;
    dialogs::FileDialogRequest request;
    request.title = kOpenTitle;
    request.directory = support::DirPart(Files.CurrentFileName, false);
    request.fileName = support::NamePart(Files.CurrentFileName);
    const std::optional<std::string> chosen = m_companions.choices->ChooseOpenFile(request);
    if (chosen)
        OpenTaskFile(*chosen);
}

bool TPlenixForm::OpenTaskFile(const std::string &fileName)
{
    return OpenAsStep(fileName, {});
}

bool TPlenixForm::OpenAsStep(const std::string &fileName, const std::function<void()> &named)
{
    // The task must not change under a running solve.
    if (MainState == TMainState::msSolve)
        return false;
    const FileState before = History->CurrentFile();
    History->Begin(EditKind::Open);
    if (!ReadTaskFile(fileName, true)) {
        History->Cancel();
        return false;
    }
    if (named)
        named();
    History->SetSaved(model::TaskBytes(Task, Edit, false));
    History->FinishOpen(before, History->CurrentFile());
    return true;
}

void TPlenixForm::SaveBtClick()
{
    const auto *button = qobject_cast<const SpeedButton *>(sender());
    SaveTask(button && button == SaveAsBt);
}

bool TPlenixForm::SaveTask(bool saveAs)
{
    if (MainState == TMainState::msSolve || !m_companions.choices)
        return false;
    const std::string dir = support::DirPart(Files.CurrentFileName, false);
    std::string name = support::NamePart(Files.CurrentFileName);
    if (saveAs)
        name = FreeStandardName(dir, model::StandardName(Task));
    else if (model::LooksStandard(Files) && model::NeedsStandardName(Files, Task))
        name = model::StandardName(Task);

    dialogs::FileDialogRequest request;
    request.title = kSaveTitle;
    request.directory = dir;
    request.fileName = name;
    const std::optional<std::string> chosen = m_companions.choices->ChooseSaveFile(request);
    if (!chosen)
        return false;
    if (support::FileExists(*chosen) &&
        m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo,
                        kOverwriteCaption, kOverwriteQuestion) != dialogs::MessageResult::Yes)
        return false;
    if (!WriteTaskFile(*chosen, true))
        return false;
    History->SetSaved(model::TaskBytes(Task, Edit, false));
    UpdateUnsavedMark();
    return true;
}

void TPlenixForm::ClearAllBtClick()
{
    if (MainState == TMainState::msSolve)
        return;
    if (m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo, "",
                        kClearQuestion) != dialogs::MessageResult::Yes)
        return;
    const EditStep step(*History, EditKind::ClearAll);
    Task.FreeAll();
    Task.Reset();
    SetMainState(TMainState::msEdit);
    RefreshViews(false);
}

} // namespace ui
