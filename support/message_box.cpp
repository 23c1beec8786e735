/*
 * Keeps one process-wide pointer to the current message sink, starting at a built-in sink that
 * writes each message as a single line to standard error. SetMessageSink swaps that pointer, and
 * FileMessage sends an error with an Ok button through whichever sink is current.
 * SetStderrProgramName only changes the prefix the built-in sink puts before texts captioned "!".
 */
#include "message_box.h"

#include <cstdio>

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
        // The "!" caption is dropped and so is the reason: the line is "program: text", or the
        // text alone before a name is set.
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
        // Without a user to ask, OkCancel answers Ok and YesNo or YesNoCancel answer Yes.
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

} // namespace

MessageSink *SetMessageSink(MessageSink *sink)
{
    MessageSink *previous = g_sink;
    g_sink = sink ? sink : &g_defaultSink;
    // The default is reported as nullptr, so passing the returned value back to SetMessageSink
    // restores whatever was installed before, including the default.
    return previous == &g_defaultSink ? nullptr : previous;
}

MessageSink &CurrentMessageSink()
{
    return *g_sink;
}

MessageResult FileMessage(const std::string &message, const std::string &text)
{
    // The message becomes the caption and the text the body.
    return g_sink->Show(MessageIcon::Error, MessageButtons::Ok, message, text);
}

void SetStderrProgramName(const std::string &program)
{
    g_defaultSink.SetProgram(program);
}

} // namespace support
