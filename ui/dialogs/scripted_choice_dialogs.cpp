// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_choice_dialogs.h"

namespace dialogs {
namespace {

// Takes the front answer out of the script; an empty script gives nullopt, the same result as a
// scripted cancel, so the two can be told apart only by the size of the deque.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>> &answers)
{
    if (answers.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<std::string> ScriptedChoiceDialogs::ChooseOpenFile(const FileDialogRequest &request)
{
    // The request is kept before the answer is taken, so it is recorded even when the script has
    // run out.
    openRequests.push_back(request);
    return Next(openAnswers);
}

std::optional<std::string> ScriptedChoiceDialogs::ChooseSaveFile(const FileDialogRequest &request)
{
    saveRequests.push_back(request);
    return Next(saveAnswers);
}

std::optional<std::uint32_t> ScriptedChoiceDialogs::ChooseColor(const ColorDialogRequest &request)
{
    colorRequests.push_back(request);
    return Next(colorAnswers);
}

} // namespace dialogs
