// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes and questions of the windows behind one small interface,
// owned by the program and given to each window, so that tests can record what
// was said and answer the questions with scripted results.
#pragma once

#include <string>

namespace dialogs {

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

class Messages
{
  public:
    virtual ~Messages() = default;
    // Shows a message and returns the answer. The caption is the message itself
    // (a file error names the file in the text); a question has no caption. The
    // reason is the system's text for a failure ("No space left on device"),
    // empty when there is none.
    virtual MessageResult Show(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                               const std::string &text, const std::string &reason = {}) = 0;
};

} // namespace dialogs
