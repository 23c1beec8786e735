// The task file commands of the main window: open, save, save under a proposed
// standard name, and clear the task. None of them may replace or free the task
// while a solve reads it.
#include "model/task_file.h"
#include "support/file_io.h"
#include "support/message_box.h"
#include "ui/dialogs/choice_dialogs.h"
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

} // namespace

void TPlenixForm::OpenBtClick()
{
    if (MainState == TMainState::msSolve || !m_companions.choices)
        return;
    dialogs::FileDialogRequest request;
    request.title = kOpenTitle;
    request.directory = support::DirPart(model::CurrentFileName, false);
    request.fileName = support::NamePart(model::CurrentFileName);
    const std::optional<std::string> chosen = m_companions.choices->ChooseOpenFile(request);
    if (chosen)
        OpenTaskFile(*chosen);
}

void TPlenixForm::OpenTaskFile(const std::string &fileName)
{
    // The task must not change under a running solve.
    if (MainState == TMainState::msSolve)
        return;
    ReadTaskFile(fileName, true);
}

void TPlenixForm::SaveBtClick()
{
    const auto *button = qobject_cast<const SpeedButton *>(sender());
    SaveTask(button && button == SaveAsBt);
}

void TPlenixForm::SaveTask(bool saveAs)
{
    if (MainState == TMainState::msSolve || !m_companions.choices)
        return;
    const std::string dir = support::DirPart(model::CurrentFileName, false);
    std::string name = support::NamePart(model::CurrentFileName);
    if (saveAs)
        name = FreeStandardName(dir, model::StandardName(Task));
    else if (model::LooksStandard() && model::NeedsStandardName(Task))
        name = model::StandardName(Task);

    dialogs::FileDialogRequest request;
    request.title = kSaveTitle;
    request.directory = dir;
    request.fileName = name;
    const std::optional<std::string> chosen = m_companions.choices->ChooseSaveFile(request);
    if (!chosen)
        return;
    if (support::FileExists(*chosen) &&
        support::ShowMessage(support::MessageIcon::Question, support::MessageButtons::YesNo,
                             kOverwriteCaption, kOverwriteQuestion) != support::MessageResult::Yes)
        return;
    model::Write(Task, *chosen, true);
}

void TPlenixForm::ClearAllBtClick()
{
    if (MainState == TMainState::msSolve)
        return;
    if (support::ShowMessage(support::MessageIcon::Question, support::MessageButtons::YesNo, "",
                             kClearQuestion) != support::MessageResult::Yes)
        return;
    Task.FreeAll();
    Task.Reset();
    SetMainState(TMainState::msEdit);
    RefreshViews(false);
}

} // namespace ui
