// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes on the screen: what they show, their buttons and their answers.
#include "support/system_error_text.h"
#include "support/whole_file.h"
#include "test_suites.h"
#include "ui/dialogs/qt_message_sink.h"

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <thread>

using dialogs::MessageButtons;
using dialogs::MessageIcon;
using dialogs::MessageResult;

// Registering these enum types lets QTest::addColumn and QFETCH carry them in the data rows of the
// tests below.
Q_DECLARE_METATYPE(dialogs::MessageIcon)
Q_DECLARE_METATYPE(dialogs::MessageButtons)
Q_DECLARE_METATYPE(dialogs::MessageResult)

namespace {

// Collects every button's text and sorts it, so the comparison does not depend on the order in
// which the box lays out its buttons.
QStringList ButtonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *b : box.buttons())
        texts.append(b->text());
    // QString sorts by code point, so the expected lists in the data rows must be written in that
    // order, e.g. {"Да", "Нет", "Отмена"}.
    texts.sort();
    return texts;
}

// Clicks the button with the given text on the modal box once it is open.
void AnswerWith(const QString &buttonText)
{
    // A zero-delay timer runs only once an event loop turns, and the first one is the modal loop
    // of the box the caller opens next; so AnswerWith must be called before the call that shows
    // the box.
    QTimer::singleShot(0, [buttonText] {
        // qobject_cast yields null when there is no modal widget or it is not a QMessageBox;
        // QVERIFY then records the failure and returns from the lambda only.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == buttonText) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // Reached only when no button carries the wanted text, e.g. when a label differs from the
        // expected translation.
        QFAIL(qPrintable(QStringLiteral("no button ") + buttonText));
    });
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class MessageSinkTest : public QObject
{
    Q_OBJECT

  private slots:
    void boxShowsCaptionAndText_data();
    void boxShowsCaptionAndText();
    void fileNamesAreNeverMarkup();
    void boxesAreWideEnoughForTheirTitle_data();
    void boxesAreWideEnoughForTheirTitle();
    void answersMapToResults_data();
    void answersMapToResults();
    void fileErrorsReachTheScreen();
    void messagesOfAnotherThreadShowOnTheWindowsThread();
};

// The first four columns are the sink's input, the rest the expected state of the QMessageBox;
// qtIcon is an int because QMessageBox::Icon is not registered as a metatype here.
void MessageSinkTest::boxShowsCaptionAndText_data()
{
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QStringList>("buttonTexts");

    // A non-empty caption becomes both the window title and the main text, and the text moves to
    // the informative line: here the path ends up as informative text.
    QTest::newRow("file error") << MessageIcon::Error << MessageButtons::Ok
                                << "Невозможно считать файл"
                                << "/tmp/a.f3d" << int(QMessageBox::Critical)
                                << "Невозможно считать файл"
                                << "/tmp/a.f3d" << QStringList{"ОК"};
    QTest::newRow("write warning")
        << MessageIcon::Warning << MessageButtons::Ok << "Невозможно записать файл"
        << "C:\\a.f3d" << int(QMessageBox::Warning) << "Невозможно записать файл"
        << "C:\\a.f3d" << QStringList{"ОК"};
    // With an empty caption the text itself becomes the main text and the informative text stays
    // empty.
    QTest::newRow("question without title")
        << MessageIcon::Question << MessageButtons::YesNo << ""
        << "Очистить условия задачи?" << int(QMessageBox::Question) << "Очистить условия задачи?"
        << "" << QStringList{"Да", "Нет"};
    // MessageIcon::None maps to QMessageBox::NoIcon.
    QTest::newRow("ok or cancel") << MessageIcon::None << MessageButtons::OkCancel << ""
                                  << "Продолжить?" << int(QMessageBox::NoIcon) << "Продолжить?"
                                  << "" << QStringList{"ОК", "Отмена"};
    QTest::newRow("overwrite question")
        << MessageIcon::Question << MessageButtons::YesNo << "Файл уже существует"
        << "Сохранять?" << int(QMessageBox::Question) << "Файл уже существует"
        << "Сохранять?" << QStringList{"Да", "Нет"};
    QTest::newRow("three answers") << MessageIcon::Question << MessageButtons::YesNoCancel << ""
                                   << "?" << int(QMessageBox::Question) << "?"
                                   << "" << QStringList{"Да", "Нет", "Отмена"};
}

void MessageSinkTest::boxShowsCaptionAndText()
{
    QFETCH(MessageIcon, icon);
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, qtIcon);
    QFETCH(QString, mainText);
    QFETCH(QString, informative);
    QFETCH(QStringList, buttonTexts);

    // The box is only built, never shown or executed, so its properties can be read directly; the
    // result is used through -> and .get(), as an owning pointer.
    const auto box =
        dialogs::BuildMessageBox(icon, buttons, caption.toStdString(), text.toStdString(), nullptr);
    QCOMPARE(int(box->icon()), qtIcon);
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->text(), mainText);
    QCOMPARE(box->informativeText(), informative);
    QCOMPARE(ButtonTexts(*box), buttonTexts);
    // No reason is passed, so there must be no details button text.
    QVERIFY(box->detailedText().isEmpty());
    // Each box must stay above other windows and block the whole application, not just one window.
    QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

// The file name contains tag-like text and an ampersand; the label holding it must use PlainText,
// or Qt's rich-text detection could render <b> as bold and hide the name as typed.
void MessageSinkTest::fileNamesAreNeverMarkup()
{
    const std::string name = "/tmp/<b>a & b</b>.f3d";
    const auto box = dialogs::BuildMessageBox(MessageIcon::Error, MessageButtons::Ok,
                                              "Невозможно считать файл", name, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    bool found = false;
    // QMessageBox gives no direct access to its labels, so every child label is searched; found
    // ensures that at least one label holds the name verbatim.
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text() == QString::fromStdString(name)) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            found = true;
        }
    }
    QVERIFY(found);
}

void MessageSinkTest::boxesAreWideEnoughForTheirTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text") << QStringLiteral("Неправильный заголовок файла задачи")
                                << QStringLiteral("/tmp/a.f3d");
    QTest::newRow("short caption") << QStringLiteral("Ошибка") << QStringLiteral("/tmp/a.f3d");
    // Thirty repetitions make the caption wider than any screen, so the lower bound falls back to
    // the screen width and the upper bound at the end is the one that matters.
    QTest::newRow("wider than the screen")
        << QStringLiteral("Невозможно записать файл ").repeated(30) << QStringLiteral("x");
}

void MessageSinkTest::boxesAreWideEnoughForTheirTitle()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const auto box = dialogs::BuildMessageBox(MessageIcon::Error, MessageButtons::Ok,
                                              caption.toStdString(), text.toStdString(), nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // The window manager's title font is not available through Qt, so the bold MDI title-bar font
    // stands in as the measure.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // availableGeometry leaves out panels and taskbars, which is the room the box can actually
    // take.
    const int screen = box->screen()->availableGeometry().width();
    QCOMPARE(box->windowTitle(), caption);
    // The box must be at least as wide as the caption in that font, clamped to the screen; on
    // failure the message prints the actual width.
    QVERIFY2(box->width() >= std::min(QFontMetrics(font).horizontalAdvance(caption), screen),
             qPrintable(QStringLiteral("%1 px").arg(box->width())));
    // The same bound, computed with the width function the sink itself uses for titles.
    QVERIFY(box->width() >= std::min(dialogs::MessageTitleWidth(caption, font), screen));
    QVERIFY(box->width() <= screen);
}

// Each row gives the buttons offered, the text of the button to click and the result Show must
// return; Cancel is checked both next to OK and next to Yes and No.
void MessageSinkTest::answersMapToResults_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<MessageResult>("result");

    QTest::newRow("ОК") << MessageButtons::Ok << "ОК" << MessageResult::Ok;
    QTest::newRow("Да") << MessageButtons::YesNo << "Да" << MessageResult::Yes;
    QTest::newRow("Нет") << MessageButtons::YesNo << "Нет" << MessageResult::No;
    QTest::newRow("OK of two") << MessageButtons::OkCancel << "ОК" << MessageResult::Ok;
    QTest::newRow("Отмена") << MessageButtons::OkCancel << "Отмена" << MessageResult::Cancel;
    QTest::newRow("Отмена of three")
        << MessageButtons::YesNoCancel << "Отмена" << MessageResult::Cancel;
}

void MessageSinkTest::answersMapToResults()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, click);
    QFETCH(MessageResult, result);
    // The owner is shown so the sink's box has a visible parent to be modal over.
    QWidget owner;
    owner.show();
    dialogs::QtMessageSink sink(&owner);
    // Queued before Show, because Show blocks in the box's modal loop until a button is clicked.
    AnswerWith(click);
    QCOMPARE(sink.Show(MessageIcon::Question, buttons, "", "Вопрос"), result);
}

// A real failed read supplies the error code, and the test checks where caption, path and system
// reason appear on the box.
void MessageSinkTest::fileErrorsReachTheScreen()
{
    dialogs::QtMessageSink sink;
    QString title, text, informative, detailed;
    // The lambda runs inside the modal loop, copies the box's texts into locals captured by
    // reference and presses Escape so that Show returns; the comparisons follow afterwards.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        detailed = box->detailedText();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const std::string name = "/nonexistent/Задача.f3d";
    // size is only an output of the read and is not checked.
    std::uint32_t size = 0;
    int error = 0;
    // The directory does not exist, so the read must fail and set the error code to ENOENT, which
    // the comparison of the detailed text relies on.
    QVERIFY(!support::ReadWholeFile(name, size, support::kMaxWholeFile, &error));
    // The fifth argument carries the system's reason.
    sink.Show(MessageIcon::Warning, MessageButtons::Ok, support::kCannotReadFile, name,
              support::SystemErrorText(error));
    QCOMPARE(title, QStringLiteral("Невозможно считать файл"));
    QCOMPARE(text, QStringLiteral("Невозможно считать файл"));
    QCOMPARE(informative, QStringLiteral("/nonexistent/Задача.f3d"));
    // The system's reason waits behind the details button.
    QCOMPARE(detailed, QString::fromStdString(support::SystemErrorText(ENOENT)));
    // Guards against both sides being empty, which would make the comparison above pass without
    // showing any reason.
    QVERIFY(!detailed.isEmpty());
}

// The solver reports running out of memory on its own thread, while the
// window's thread may be waiting for it: the worker must neither build a box
// nor wait for one.
void MessageSinkTest::messagesOfAnotherThreadShowOnTheWindowsThread()
{
    dialogs::QtMessageSink sink;
    MessageResult answer = MessageResult::Cancel;
    std::thread worker([&] {
        answer = sink.Show(MessageIcon::Error, MessageButtons::Ok, "Not enough memory", "");
    });
    // No event loop runs before this join, so if Show built a box or waited for an answer on the
    // worker, the test would hang here.
    worker.join(); // returns although nobody answered
    // With nobody to answer, the worker gets Ok, the only button offered.
    QCOMPARE(answer, MessageResult::Ok);
    QString shownText;
    bool onWindowsThread = false;
    // The box appears only once this thread's event loop runs; the 10 ms poll looks for it while
    // QTRY_COMPARE spins that loop.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownText = box->text();
            // The box must belong to the application's main thread, not to the worker that asked
            // for it.
            onWindowsThread = box->thread() == QCoreApplication::instance()->thread();
            // Escape closes the box so its modal loop ends and the poll can see the text already
            // recorded.
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    poll.start();
    // QTRY_COMPARE processes events and retries until the text matches or its timeout expires.
    QTRY_COMPARE(shownText, QStringLiteral("Not enough memory"));
    QVERIFY(onWindowsThread);
}

// Each suite in the dialogs binary is started through one such function and runs its own qExec.
int RunMessageSinkTests(int argc, char **argv)
{
    MessageSinkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_message_sink_test.moc"
