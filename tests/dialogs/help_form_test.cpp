// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its two texts, the sizes for each, hiding, and the footer that
// opens the project's documentation.
#include "recording_messages.h"
#include "test_suites.h"
#include "ui/dialogs/help_form.h"
#include "ui/dialogs/help_texts.h"

#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

using dialogs::HelpKind;
using dialogs::THelpForm;

namespace {

// Lines of a help text, without the line ends.
QStringList Lines(const char *text)
{
    // Splitting on every newline keeps blank lines as empty strings, which the tests use as
    // paragraph breaks.
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// Counts the pixels in area that pass test; right() and bottom() are the last pixels inside a
// QRect, hence the inclusive loops.
int CountPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y)))
                ++n;
        }
    }
    return n;
}

} // namespace

class HelpFormTest : public QObject
{
    Q_OBJECT

  private slots:
    void programTextHasItsSections();
    void viewTextIsPlainParagraphs();
    void sizesAndTextPerRequest();
    void widthStaysAsTheUserLeftIt();
    void escapeAndCloseOnlyHide();
    void footerOpensTheDocumentation();
    void footerLooksAsDesigned();
};

void HelpFormTest::programTextHasItsSections()
{
    const QStringList lines = Lines(dialogs::ProgramHelpText);
    struct Section
    {
        const char *heading;
        int hyphens;
    };
    // Each heading is paired with the exact number of hyphens on the line under it.
    const Section sections[] = {
        {"Добавление фигурок, рисование.", 39},
        {"Выделение фигурок.", 24},
        {"Изменение цвета фигурок.", 31},
        {"\"Фигурки на поле\".", 22},
        {"Сохранение в файл.", 23},
        {"Отмена и повтор.", 21},
        {"Примеры задач.", 19},
        {"Алгоритм решения.", 23},
        {"Сохранение решений и картинок.", 30},
    };
    int previous = 0;
    for (const Section &s : sections) {
        const int at = lines.indexOf(QString::fromUtf8(s.heading));
        QVERIFY2(at > previous, s.heading);
        QVERIFY2(lines[at - 1].isEmpty(), s.heading); // a paragraph of its own
        QCOMPARE(lines[at + 1], QString(s.hyphens, QLatin1Char('-')));
        // The line right after the underline must hold text, so a section never opens with a blank
        // line.
        QVERIFY(!lines[at + 2].isEmpty());
        previous = at;
    }
    // The untitled introduction comes first and names the limit of solutions.
    QVERIFY(lines.first().contains(QStringLiteral("10000")));
    const int length = QString::fromUtf8(dialogs::ProgramHelpText).size();
    // The bounds catch a cut-off or doubled text while leaving room for edits.
    QVERIFY2(length > 3500 && length < 5500, qPrintable(QString::number(length)));
    for (const char *fact : {"Можно поворачивать",
                             "Можно переворачивать",
                             "Подряд",
                             "Ост. на поле",
                             "Current.f3d",
                             "Shift+F11",
                             "Ctrl",
                             "Shift",
                             "Ctrl+E",
                             "Ctrl+Shift+E",
                             "Ctrl+C",
                             "Ctrl+D",
                             "Ctrl+Shift+D",
                             "Ctrl+Shift+C",
                             "Ctrl+P",
                             "Ctrl+T",
                             "F4",
                             "Примеры задач…",
                             "Ctrl+Z",
                             "Ctrl+Y",
                             "Ctrl+Shift+Z"})
        QVERIFY2(QString::fromUtf8(dialogs::ProgramHelpText).contains(QString::fromUtf8(fact)),
                 fact);
}

void HelpFormTest::viewTextIsPlainParagraphs()
{
    const QStringList lines = Lines(dialogs::ViewHelpText);
    // No line starts with a hyphen, so unlike the program text this one has no underlined
    // headings.
    QCOMPARE(lines.count(QString()), 3); // three paragraphs, each ending a line
    for (const QString &line : lines)
        QVERIFY(!line.startsWith(QLatin1Char('-')));
    const QString text = QString::fromUtf8(dialogs::ViewHelpText);
    for (const char *fact : {"Показ только выделенных", "Наклонная проекция на верхнюю грань",
                             "Изометрическая проекция", "Ctrl", "Alt", "Shift"})
        QVERIFY2(text.contains(QString::fromUtf8(fact)), fact);
    QVERIFY(text.size() > 700 && text.size() < 1400);
}

void HelpFormTest::sizesAndTextPerRequest()
{
    testing_support::RecordingMessages said;
    // RecordingMessages collects what the form would tell the user, so tests can read the captions
    // and texts instead of seeing message boxes.
    THelpForm help(said);
    // Building the form does not show it; only ShowHelp does.
    QVERIFY(help.isHidden());
    QCOMPARE(help.windowTitle(), QStringLiteral("Справка по программе"));
    QCOMPARE(help.frameGeometry().width(), THelpForm::kWidth);

    struct Step
    {
        HelpKind kind;
        const char *text;
        int height;
    };
    // Program comes again after View3D to prove that switching back restores both its text and its
    // height.
    const Step steps[] = {
        {HelpKind::Program, dialogs::ProgramHelpText, THelpForm::kProgramHeight},
        {HelpKind::View3D, dialogs::ViewHelpText, THelpForm::kViewHeight},
        {HelpKind::Program, dialogs::ProgramHelpText, THelpForm::kProgramHeight},
    };
    for (const Step &step : steps) {
        help.ShowHelp(step.kind);
        // Frame geometry is only reliable once the window is really shown, hence the wait before
        // each comparison.
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.E->toPlainText(), QString::fromUtf8(step.text));
        QCOMPARE(help.frameGeometry().height(), step.height);
        QCOMPARE(help.frameGeometry().width(), THelpForm::kWidth);
        QCOMPARE(help.windowTitle(), QStringLiteral("Справка по программе"));
        QVERIFY(help.isVisible());
        // The text area fills the window above the footer.
        QCOMPARE(help.E->geometry(), QRect(0, 0, help.width(), help.height() - 14));
    }
    QVERIFY(help.E->isReadOnly());
    QCOMPARE(help.E->font().pixelSize(), 13);
    QCOMPARE(help.E->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help.E->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A positive maximum means the content is taller than the view; the last step showed the
    // program text.
    QVERIFY(help.E->verticalScrollBar()->maximum() > 0); // the program help scrolls
}

void HelpFormTest::widthStaysAsTheUserLeftIt()
{
    testing_support::RecordingMessages said;
    THelpForm help(said);
    help.ShowHelp(HelpKind::View3D);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The user narrows the window; the next ShowHelp sets the height for its text but keeps this
    // width.
    help.resize(500, help.height());
    const int frameWidth = help.frameGeometry().width();
    help.ShowHelp(HelpKind::Program);
    QCOMPARE(help.frameGeometry().width(), frameWidth);
    QCOMPARE(help.frameGeometry().height(), THelpForm::kProgramHeight);
}

void HelpFormTest::escapeAndCloseOnlyHide()
{
    testing_support::RecordingMessages said;
    // QPointer becomes null if the form is deleted, and new is used so that a delete-on-close
    // could happen without a double free.
    QPointer<THelpForm> help = new THelpForm(said);
    help->ShowHelp(HelpKind::Program);
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Escape goes to the text area, so it must act even when the child has focus.
    QTest::keyClick(help->E, Qt::Key_Escape);
    QVERIFY(help->isHidden());

    help->ShowHelp(HelpKind::View3D);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(help->close());
    // Events are processed so that a deferred deletion, if any, would run before the pointer is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(help); // not deleted
    QVERIFY(help->isHidden());
    QCOMPARE(help->E->toPlainText(), QString::fromUtf8(dialogs::ViewHelpText));
    delete help;
}

void HelpFormTest::footerOpensTheDocumentation()
{
    testing_support::RecordingMessages said;
    THelpForm help(said);
    QList<QUrl> opened;
    // The opener replaces the system one; it records each URL and reports success by returning
    // true.
    help.SetUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    help.ShowHelp(HelpKind::Program);
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    // A README.md next to the executable is the one opened.
    const QString nextToExe =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("README.md"));
    // existed records whether the test made the file, so that it removes only a file of its own.
    const bool existed = QFile::exists(nextToExe);
    if (!existed) {
        QFile f(nextToExe);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# Plenix3D\n");
    }
    QCOMPARE(dialogs::FindDocumentation(), nextToExe);
    // The click lands in the middle of the footer, where the credit text acts as the link.
    QTest::mouseClick(help.Panel1, Qt::LeftButton, {}, help.Panel1->rect().center());
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(nextToExe)});

    // The version label is not part of the link.
    QTest::mouseClick(help.Label1, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);

    // No program to show files: the file is there, so the user is told that it
    // could not be opened, and where it is.
    {
        // An opener returning false stands for a system with no program to show files.
        help.SetUrlOpener([](const QUrl &) { return false; });
        testing_support::RecordingMessages &sink = said.Fresh();
        QTest::mouseClick(help.Panel1, Qt::LeftButton, {}, help.Panel1->rect().center());
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(sink.messages[0].caption),
                 QStringLiteral("Не удалось открыть описание программы"));
        // The path in the message uses the platform's separators, backslashes on Windows.
        QVERIFY(QString::fromStdString(sink.messages[0].text)
                    .endsWith(QDir::toNativeSeparators(nextToExe)));
        // The recording opener comes back so that any later open would show up in opened.
        help.SetUrlOpener([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    if (!existed)
        QFile::remove(nextToExe);

    // Without any documentation the user is told which file could not be read.
    if (dialogs::FindDocumentation().isEmpty()) {
        testing_support::RecordingMessages &sink = said.Fresh();
        QTest::mouseClick(help.Panel1, Qt::LeftButton, {}, help.Panel1->rect().center());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(sink.messages[0].caption),
                 QStringLiteral("Невозможно считать файл"));
    }
}

void HelpFormTest::footerLooksAsDesigned()
{
    testing_support::RecordingMessages said;
    THelpForm help(said);
    help.ShowHelp(HelpKind::View3D);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.Panel1->geometry(), QRect(0, help.height() - 14, help.width(), 14));
    QVERIFY(help.Panel1->text().contains(QStringLiteral("Plenix3D")));
    QVERIFY(!help.Panel1->toolTip().isEmpty());
    QVERIFY(help.Panel1->font().underline());
    QCOMPARE(help.Label1->text(), QStringLiteral("Версия 1.0"));
    QCOMPARE(help.Label1->parentWidget(), help.Panel1);
    QVERIFY(!help.Label1->font().underline());
    QVERIFY(help.Label1->x() < 10);

    // Blue credit in the middle of the footer, black version text on its left.
    const QImage shot = help.grab().toImage();
    const QRect footer = help.Panel1->geometry();
    // Blue above 150 with red and green below 100 matches the link-coloured credit text.
    const int blue = CountPixels(
        shot, footer, [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; });
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
    // Label1's geometry is relative to Panel1, so it is moved by the footer's top-left corner into
    // the coordinates of the shot.
    const QRect version = help.Label1->geometry().translated(footer.topLeft());
    const int black = CountPixels(shot, version, [](QRgb c) { return qGray(c) < 60; });
    QVERIFY2(black > 30, qPrintable(QString::number(black)));
    // Not one link-blue pixel may fall in the version area, so the credit never runs under the
    // version text.
    QCOMPARE(CountPixels(shot, version,
                         [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }),
             0);
}

int RunHelpFormTests(int argc, char **argv)
{
    HelpFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_form_test.moc"
