// The memory pools' notice that memory ran out (mem_pool.h), routed through one
// replaceable sink: standard error by default, a test's recorder in the tests.
// The windows' own messages go through dialogs::Messages instead.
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
    // A message with the system's reason for a failure ("No space left on device").
    // A sink that has no place for the reason shows the message alone.
    virtual MessageResult ShowWithReason(MessageIcon icon, MessageButtons buttons,
                                         const std::string &caption, const std::string &text,
                                         const std::string &reason)
    {
        static_cast<void>(reason);
        return Show(icon, buttons, caption, text);
    }
};

// Installs a sink (nullptr restores the default); returns the previous one.
MessageSink *SetMessageSink(MessageSink *sink);
MessageSink &CurrentMessageSink();

// Error box with the message as caption and the text as body.
MessageResult FileMessage(const std::string &message, const std::string &text);

// The default sink writes one line per message: "caption: text", followed by
// ": reason" when there is one. The caption "!" (memory ran out) is no message
// of its own: the text stands alone, after "program: " once the program has
// given its name here.
void SetStderrProgramName(const std::string &program);

} // namespace support
