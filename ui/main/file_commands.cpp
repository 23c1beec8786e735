// SPDX-License-Identifier: GPL-3.0-or-later
// The task file commands of the main window: open, save, save under a proposed
// standard name, and clear the task, with undo and redo of the task's edits and
// the mark of unsaved changes. None of them may replace or free the task while
// a solve reads it.
#include "model/task_file.h"
#include "support/paths.h"
#include "ui/dialogs/choice_dialogs.h"
#include "ui/dialogs/file_folders.h"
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

// The controller refuses this during a solve and returns to editing first when browsing.
void TPlenixForm::UndoAExecute()
{
    m_ctl.Undo();
}

void TPlenixForm::RedoAExecute()
{
    m_ctl.Redo();
}

void TPlenixForm::TaskLoaded()
{
    PaintValue = -1;
    ShowLoadedTask();
}

// The title without the unsaved mark, since TitleText(false) never marks it.
QString TPlenixForm::PlainTitle() const
{
    return QString::fromStdString(m_ctl.TitleText(false));
}

// True means the caller may go on: there is nothing unsaved, the answer was No, or the answer was
// Yes and the save succeeded. Cancel, a failed save and the Ok case all stop the calling command.
bool TPlenixForm::SaveChangesFirst()
{
    if (!m_ctl.History->Unsaved())
        return true;
    // The question names the task it is about.
    const std::string text = std::string(kSaveChangesQuestion) + "\n\n" +
                             model::TaskName(m_ctl.Files, m_ctl.Files.TitleNamesFile);
    switch (m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNoCancel,
                            "", text)) {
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
    // Solving and a missing choices companion are checked first, so the save question is asked
    // only when opening could go on.
    if (m_ctl.MainState == TMainState::msSolve || !m_companions.choices || !SaveChangesFirst())
        return;
    dialogs::FileDialogRequest request;
    request.title = kOpenTitle;
    request.directory = dialogs::ProposedFolder(*m_settingsFile, m_ctl.Files.CurrentFileName);
    request.fileName = support::NamePart(m_ctl.Files.CurrentFileName);
    const std::optional<std::string> chosen = m_companions.choices->ChooseOpenFile(request);
    if (!chosen)
        return;
    dialogs::RememberFolder(*m_settingsFile, *chosen);
    OpenTaskFile(*chosen);
}

// The recent list gets the name only after the open has succeeded.
bool TPlenixForm::OpenTaskFile(const std::string &fileName)
{
    if (!OpenAsStep(fileName, {}))
        return false;
    AddRecentFile(fileName);
    return true;
}

// The controller opens the file as one undoable step; a refused file leaves the task as it was,
// and its error is shown here.
bool TPlenixForm::OpenAsStep(const std::string &fileName, const std::function<void()> &named)
{
    model::FileError error;
    if (m_ctl.OpenAsStep(fileName, named, &error))
        return true;
    ShowFileError(error);
    return false;
}

void TPlenixForm::SaveBtClick()
{
    // One slot serves both buttons. A sender other than SaveAsBt, or none, as with a direct call,
    // means a plain save.
    const auto *button = qobject_cast<const SpeedButton *>(sender());
    SaveTask(button && button == SaveAsBt);
}

bool TPlenixForm::SaveTask(bool saveAs)
{
    if (m_ctl.MainState == TMainState::msSolve || !m_companions.choices)
        return false;
    // The program's own folder (settings, autosave) is never proposed.
    const std::string dir = dialogs::ProposedFolder(*m_settingsFile, m_ctl.Files.CurrentFileName);
    std::string name = support::NamePart(m_ctl.Files.CurrentFileName);
    // Save-as proposes a standard name that is free in the folder. A plain save switches to the
    // standard name only when the current name looks standard and NeedsStandardName asks for it;
    // otherwise it keeps the current name.
    if (saveAs)
        name = FreeStandardName(dir, model::StandardName(m_ctl.Task));
    else if (model::LooksStandard(m_ctl.Files) && model::NeedsStandardName(m_ctl.Files, m_ctl.Task))
        name = model::StandardName(m_ctl.Task);

    dialogs::FileDialogRequest request;
    request.title = kSaveTitle;
    request.directory = dir;
    request.fileName = name;
    const std::optional<std::string> chosen = m_companions.choices->ChooseSaveFile(request);
    if (!chosen)
        return false;
    dialogs::RememberFolder(*m_settingsFile, *chosen);
    // Overwriting an existing file needs an explicit Yes; any other answer cancels the save before
    // anything is written.
    if (support::FileExists(*chosen) &&
        m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo,
                        kOverwriteCaption, kOverwriteQuestion) != dialogs::MessageResult::Yes)
        return false;
    if (!WriteTaskFile(*chosen, true))
        return false;
    // The task is marked saved and added to the recent list only after the write succeeded, so a
    // failed write keeps the unsaved mark.
    m_ctl.MarkSaved();
    AddRecentFile(*chosen);
    return true;
}

void TPlenixForm::ClearAllBtClick()
{
    if (m_ctl.MainState == TMainState::msSolve)
        return;
    if (m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo, "",
                        kClearQuestion) != dialogs::MessageResult::Yes)
        return;
    // The step object is held across FreeAll and Reset so that the whole clearing is recorded as a
    // single ClearAll step of the history.
    const EditStep step(*m_ctl.History, EditKind::ClearAll);
    m_ctl.Task.FreeAll();
    m_ctl.Task.Reset();
    // Editing state also clears SolutionMode, so clearing while browsing leaves browsing.
    m_ctl.SetMainState(TMainState::msEdit);
    RefreshViews(false);
}

} // namespace ui
