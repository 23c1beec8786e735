// SPDX-License-Identifier: GPL-3.0-or-later
// Test double for the windows' messages: records every message and answers with
// a scripted result.
#pragma once

#include "ui/dialogs/messages.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedMessage
{
    dialogs::MessageIcon icon;
    std::string caption;
    std::string text;
    std::string reason; // the system's text for a failure, when given
};

class RecordingMessages final : public dialogs::Messages
{
  public:
    dialogs::MessageResult Show(dialogs::MessageIcon icon, dialogs::MessageButtons buttons,
                                const std::string &caption, const std::string &text,
                                const std::string &reason = {}) override
    {
        messages.push_back({icon, caption, text, reason});
        if (answer)
            return *answer;
        // Unscripted, a question is answered as a terminal would: Ok or Yes.
        return buttons == dialogs::MessageButtons::Ok ||
                       buttons == dialogs::MessageButtons::OkCancel
                   ? dialogs::MessageResult::Ok
                   : dialogs::MessageResult::Yes;
    }

    // Forgets what was said and answers Ok from now on.
    RecordingMessages &Fresh()
    {
        messages.clear();
        answer = dialogs::MessageResult::Ok;
        return *this;
    }

    // Caption of the last message shown, or "" when none.
    std::string OnlyCaption() const
    {
        return messages.empty() ? std::string() : messages.back().caption;
    }

    std::vector<RecordedMessage> messages;
    std::optional<dialogs::MessageResult> answer; // none: Ok or Yes
};

} // namespace testing_support
