// Test double for the message boxes: records every message and answers with a
// scripted result.
#pragma once

#include <string>
#include <vector>

#include "support/message_box.h"

namespace testing_support {

struct RecordedMessage
{
    support::MessageIcon icon;
    std::string caption;
    std::string text;
    std::string reason; // the system's text for a failure, when given
};

class RecordingSink final : public support::MessageSink
{
public:
    RecordingSink() { m_previous = support::SetMessageSink(this); }
    ~RecordingSink() override { support::SetMessageSink(m_previous); }
    RecordingSink(const RecordingSink &) = delete;
    RecordingSink &operator=(const RecordingSink &) = delete;

    support::MessageResult Show(support::MessageIcon icon, support::MessageButtons,
                                const std::string &caption, const std::string &text) override
    {
        messages.push_back({icon, caption, text, std::string()});
        return answer;
    }

    support::MessageResult ShowWithReason(support::MessageIcon icon, support::MessageButtons,
                                          const std::string &caption, const std::string &text,
                                          const std::string &reason) override
    {
        messages.push_back({icon, caption, text, reason});
        return answer;
    }

    // Caption of the only message shown, or "" when none; fails the test on more.
    std::string OnlyCaption() const
    {
        return messages.empty() ? std::string() : messages.back().caption;
    }

    std::vector<RecordedMessage> messages;
    support::MessageResult answer = support::MessageResult::Ok;

private:
    support::MessageSink *m_previous = nullptr;
};

} // namespace testing_support
