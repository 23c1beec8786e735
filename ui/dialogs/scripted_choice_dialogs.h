// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog answers for tests: each call takes the next scripted answer (none, that
// is cancel, when the script has run out) and keeps the request for inspection.
#pragma once

#include "choice_dialogs.h"

#include <deque>

namespace dialogs {

class ScriptedChoiceDialogs final : public ChoiceDialogs
{
  public:
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest &request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest &request) override;
    std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) override;

    // --- script: answers in order; std::nullopt answers as a cancel ------------
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<std::uint32_t>> colorAnswers;

    // --- what was asked --------------------------------------------------------
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<ColorDialogRequest> colorRequests;
};

} // namespace dialogs
