#include "message_box.h"

#include <cstdio>

namespace support {
namespace {

class StderrSink final : public MessageSink
{
public:
    MessageResult Show(MessageIcon, MessageButtons buttons, const std::string &caption,
                       const std::string &text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageResult::Ok
                   : MessageResult::Yes;
    }
};

StderrSink g_defaultSink;
MessageSink *g_sink = &g_defaultSink;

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

} // namespace support
