#include "qt_message_sink.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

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

} // namespace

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
