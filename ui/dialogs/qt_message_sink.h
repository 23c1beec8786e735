// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes on the screen: the Qt implementation of the windows' messages
// (messages.h). The caption is the message itself (a file error names the file in the
// text), so it heads the box as well as its title bar; questions have no caption
// and show their text alone. Boxes stay on top of the other windows.
#pragma once

#include "ui/dialogs/messages.h"

#include <QPointer>

#include <memory>

class QFont;
class QMessageBox;
class QString;
class QWidget;

namespace dialogs {

// The width a box needs for its title in a title bar of the font: the text
// and what a title bar holds besides it (icon, buttons).
int MessageTitleWidth(const QString &title, const QFont &font);

// The box for one message, built but not shown. A system's reason for a failure
// is the box's detailed text, shown on request. The box is wide enough for its
// title (MessageTitleWidth), up to the width of the screen.
std::unique_ptr<QMessageBox> BuildMessageBox(MessageIcon icon, MessageButtons buttons,
                                             const std::string &caption, const std::string &text,
                                             QWidget *parent, const std::string &reason = {});

class QtMessageSink final : public Messages
{
  public:
    // Boxes are centred over parent (the main window) and application-modal.
    // A message from another thread is shown later on the application's thread;
    // the caller gets the default answer at once (Ok, or Yes for a question).
    explicit QtMessageSink(QWidget *parent = nullptr);

    MessageResult Show(MessageIcon icon, MessageButtons buttons, const std::string &caption,
                       const std::string &text, const std::string &reason = {}) override;

  private:
    QPointer<QWidget> m_parent;
};

} // namespace dialogs
