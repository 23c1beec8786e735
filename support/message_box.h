// Modal messages and questions, routed through one replaceable sink so that the
// toolkit-free code can report errors and the tests can answer questions.
#pragma once

#include <string>

namespace support {

enum class MessageIcon
{
    None,
    Information,
    Question,
    Warning,
    Error,
};

enum class MessageButtons
{
    Ok,
    YesNo,
    YesNoCancel,
    OkCancel,
};

enum class MessageResult
{
    Ok,
    Cancel,
    Yes,
    No,
};

// A place where messages go. The window installs one that shows real boxes;
// the default writes to standard error and answers Ok / Yes.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual MessageResult Show(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                               const std::string &text) = 0;
};

// Installs a sink (nullptr restores the default); returns the previous one.
MessageSink *SetMessageSink(MessageSink *sink);
MessageSink &CurrentMessageSink();

MessageResult ShowMessage(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                          const std::string &text);

} // namespace support
