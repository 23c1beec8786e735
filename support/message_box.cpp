#include "message_box.h"

#include <cstdio>
#include <cstring>
#include <system_error>

namespace support {
namespace {

class StderrSink final : public MessageSink
{
public:
    MessageResult Show(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                       const std::string &text) override
    {
        return ShowWithReason(icon, buttons, caption, text, std::string());
    }

    MessageResult ShowWithReason(MessageIcon, MessageButtons buttons, const std::string &caption,
                                 const std::string &text, const std::string &reason) override
    {
        std::string line;
        if (caption == "!") {
            line = m_program.empty() ? text : m_program + ": " + text;
        } else {
            line = caption + ": " + text;
            if (!reason.empty())
                line += ": " + reason;
        }
        line += '\n';
        // One write per line, so that lines of several threads never mix.
        std::fputs(line.c_str(), stderr);
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageResult::Ok
                   : MessageResult::Yes;
    }

    void SetProgram(const std::string &program) { m_program = program; }

private:
    std::string m_program; // set once at the start of main()
};

StderrSink g_defaultSink;
MessageSink *g_sink = &g_defaultSink;

// strerror_r comes in two forms: the GNU one returns the text, which may or may
// not be in the buffer; the POSIX one fills the buffer and returns 0.
[[maybe_unused]] const char *ErrorText(const char *result, const char *)
{
    return result;
}

[[maybe_unused]] const char *ErrorText(int result, const char *buffer)
{
    return result == 0 ? buffer : nullptr;
}

} // namespace

MessageSink *SetMessageSink(MessageSink *sink)
{
    MessageSink *previous = g_sink;
    g_sink = sink ? sink : &g_defaultSink;
    return previous == &g_defaultSink ? nullptr : previous;
}

MessageSink &CurrentMessageSink()
{
    return *g_sink;
}

MessageResult ShowMessage(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                          const std::string &text)
{
    return g_sink->Show(icon, buttons, caption, text);
}

MessageResult ShowMessage(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                          const std::string &text, const std::string &reason)
{
    return g_sink->ShowWithReason(icon, buttons, caption, text, reason);
}

void SetStderrProgramName(const std::string &program)
{
    g_defaultSink.SetProgram(program);
}

std::string SystemErrorText(int code)
{
    if (code == 0)
        return std::string();
#ifdef _WIN32
    return std::generic_category().message(code);
#else
    char buffer[512] = {};
    const char *text = ErrorText(::strerror_r(code, buffer, sizeof buffer), buffer);
    return text && *text ? std::string(text) : std::generic_category().message(code);
#endif
}

} // namespace support
