// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_message_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>

#include <algorithm>

namespace dialogs {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QString FromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What a title bar holds besides the title: the window's icon and its buttons
// on a typical desktop, with their gaps.
constexpr int kTitleBarExtras = 120;

// Keeps the box at least as wide as its title bar needs, so that a window
// manager shows the title whole; never wider than the screen.
void FitTitle(QMessageBox &box, QWidget *parent)
{
    if (box.windowTitle().isEmpty())
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true); // title bars often are, and bold is the wider
    int width = MessageTitleWidth(box.windowTitle(), font);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        width = std::min(width, screen->availableGeometry().width());
    // The box sizes itself from its layout when shown; a spacer across the
    // whole layout makes it that wide.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int MessageTitleWidth(const QString &title, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

std::unique_ptr<QMessageBox> BuildMessageBox(MessageIcon icon, MessageButtons buttons,
                                             const std::string &caption, const std::string &text,
                                             QWidget *parent, const std::string &reason)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(ToQtIcon(icon));
    box->setWindowTitle(FromUtf8(caption));
    box->setTextFormat(Qt::PlainText);
    if (caption.empty()) {
        box->setText(FromUtf8(text));
    } else {
        box->setText(FromUtf8(caption));
        box->setInformativeText(FromUtf8(text));
        // A file name is shown as it is, never read as markup.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    box->setStandardButtons(ToQtButtons(buttons));
    if (!reason.empty())
        box->setDetailedText(FromUtf8(reason));
    // The buttons speak the program's language whatever translations are loaded.
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Ok, "ОК"},
        {QMessageBox::Cancel, "Отмена"},
        {QMessageBox::Yes, "Да"},
        {QMessageBox::No, "Нет"},
    };
    for (const auto &[which, label] : captions) {
        if (QAbstractButton *b = box->button(which))
            b->setText(QString::fromUtf8(label));
    }
    box->setEscapeButton(
        box->button(QMessageBox::Cancel)
            ? box->button(QMessageBox::Cancel)
            : box->button(buttons == MessageButtons::YesNo ? QMessageBox::No : QMessageBox::Ok));
    // Nothing else of the program reacts while the question is open. (The
    // modality is set first: setting it clears the stay-on-top hint.)
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FitTitle(*box, parent);
    return box;
}

QtMessageSink::QtMessageSink(QWidget *parent)
    : m_parent(parent)
{}

MessageResult QtMessageSink::Show(MessageIcon icon, MessageButtons buttons,
                                  const std::string &caption, const std::string &text,
                                  const std::string &reason)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // A worker (the solver's thread running out of memory) reports: the box
        // is shown on the window's thread, and the worker goes on without
        // waiting, since the window's thread may itself be waiting for it.
        QMetaObject::invokeMethod(
            app,
            [icon, buttons, caption, text, reason, parent = m_parent] {
                BuildMessageBox(icon, buttons, caption, text, parent.data(), reason)->exec();
            },
            Qt::QueuedConnection);
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageResult::Ok
                   : MessageResult::Yes;
    }
    const auto box = BuildMessageBox(icon, buttons, caption, text, m_parent.data(), reason);
    switch (box->exec()) {
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    default:
        return MessageResult::Ok;
    }
}

} // namespace dialogs
