// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands in the running windows: each shortcut proposes its file
// name in the task's folder and writes what it names, copying fills the
// clipboard, an existing file is replaced only after asking, the two context
// menus show the commands the state allows, and the 3-D picture's menu opens
// only on a right click that did not drag.
#include "export/solutions_text.h"
#include "export_fixture.h"
#include "model/task_file.h"
#include "recording_messages.h"
#include "support/settings/ini_file.h"
#include "test_suites.h"
#include "ui/dialogs/help_texts.h"
#include "ui/export/picture_export.h"
#include "ui/export/window_pictures.h"
#include "ui/view3d/picture_view.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <filesystem>

using namespace testing_support;

namespace {

// An unreadable or missing file yields an empty array, so it compares unequal to any written
// content instead of stopping the test here.
QByteArray Contents(const std::string &name)
{
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Key clicks reach the window's shortcuts only once it is active; a failed wait is recorded, but
// since this is a helper the calling test goes on.
void Activate(QWidget &w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Texts of a menu's commands, separators as "-".
QStringList Texts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Sends the context-menu event straight to the widget, as if from the mouse, with the global
// position mapped from the local one.
void RightClick(QWidget *w, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &event);
}

// `button` is the button that changed and `buttons` those held after the event: a press has the
// right button in both, a move holds it without changing it, and a release holds none.
void Mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, {});
    QApplication::sendEvent(w, &event);
}

// The text of the first title element of an SVG, and whether the whole of it
// reads as XML without error.
struct SvgTitle
{
    QString title;
    QString error;
};

// Only the first title element is kept, through `found`, but reading goes on to the end so that an
// error later in the document is still reported; empty input is reported as "no SVG", replacing
// whatever the reader said.
SvgTitle ReadSvgTitle(const QByteArray &svg)
{
    SvgTitle read;
    bool found = false;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"title" && !found) {
            read.title = xml.readElementText();
            found = true;
        }
    }
    if (xml.hasError())
        read.error = xml.errorString();
    if (svg.isEmpty())
        read.error = QStringLiteral("no SVG");
    return read;
}

// Selects which check applies to the file a shortcut wrote.
enum class Written
{
    EditorPng,
    EditorPng2x,
    EditorSvg,
    View3DPng,
    View3DPng2x,
    SheetPdf,
    SheetSvg,
    Text,
};

} // namespace

// Lets Written be used as a column type of the data-driven test below.
Q_DECLARE_METATYPE(Written)

class ExportCommandsTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each test gets a fresh ExportRun, and cleanup drops it, so windows, answers and files of one
    // test never reach the next.
    void init() { m_run = std::make_unique<ExportRun>(); }
    void cleanup() { m_run.reset(); }

    // One row per shortcut; Ctrl+Shift gives the double-size variants. An empty answer accepts the
    // proposed name; "mine.SVG" and "sheet.svg" show that the answered name's extension, whatever
    // its case, picks the format, not the proposed one.
    void shortcutsWriteTheFilesTheyPropose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("answer"); // empty: the proposed name
        QTest::addColumn<Written>("written");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("picture") << int(Qt::Key_E) << ctrl << "3x2_6-2_solution_1.png"
                                 << "" << Written::EditorPng;
        QTest::newRow("picture as SVG") << int(Qt::Key_E) << ctrl << "3x2_6-2_solution_1.png"
                                        << "mine.SVG" << Written::EditorSvg;
        QTest::newRow("picture 2x") << int(Qt::Key_E) << shift << "3x2_6-2_solution_1_2x.png"
                                    << "" << Written::EditorPng2x;
        QTest::newRow("3-D") << int(Qt::Key_D) << ctrl << "3x2_6-2_solution_1_3d.png"
                             << "" << Written::View3DPng;
        QTest::newRow("3-D 2x") << int(Qt::Key_D) << shift << "3x2_6-2_solution_1_3d_2x.png"
                                << "" << Written::View3DPng2x;
        QTest::newRow("sheet") << int(Qt::Key_P) << ctrl << "3x2_6-2_solutions.pdf"
                               << "" << Written::SheetPdf;
        QTest::newRow("sheet as SVG") << int(Qt::Key_P) << ctrl << "3x2_6-2_solutions.pdf"
                                      << "sheet.svg" << Written::SheetSvg;
        QTest::newRow("text") << int(Qt::Key_T) << ctrl << "3x2_6-2_solutions.txt"
                              << "" << Written::Text;
    }
    void shortcutsWriteTheFilesTheyPropose()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, proposed);
        QFETCH(QString, answer);
        QFETCH(Written, written);
        ui::TPlenixForm &f = m_run->StartBrowsing("tasks.f3d");
        // The answer must be queued before the key press, since the save dialog takes its reply
        // from saveAnswers.
        const std::string file = m_run->File((answer.isEmpty() ? proposed : answer).toStdString());
        m_run->choices.saveAnswers.push_back(file);
        Activate(f);
        QTest::keyClick(&f, Qt::Key(key), modifiers);
        // The export may still be writing after the key press returns, so every check of the file
        // waits for it first.
        QVERIFY(m_run->WaitForExport());

        QCOMPARE(m_run->choices.saveRequests.size(), std::size_t{1});
        const dialogs::FileDialogRequest &request = m_run->choices.saveRequests[0];
        QCOMPARE(QString::fromStdString(request.fileName), proposed);
        QCOMPARE(request.directory, m_run->TaskFolder());
        const QByteArray bytes = Contents(file);
        const QImage image = QImage::fromData(bytes);
        // Expected images are rendered from the same picture sources, and the written image is
        // converted to RGB32 so only pixels are compared.
        const ui::Picture editor = ui::EditorPicture(*m_run->source);
        const ui::Picture view = ui::View3DPicture(*m_run->view);
        switch (written) {
        case Written::EditorPng:
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), ui::RenderPicture(editor, 1));
            break;
        case Written::EditorPng2x:
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), ui::RenderPicture(editor, 2));
            break;
        case Written::View3DPng:
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), ui::RenderPicture(view, 1));
            break;
        case Written::View3DPng2x:
            // For the double-size 3-D picture only the size is compared, twice the view's size.
            QCOMPARE(image.size(), view.size * 2);
            break;
        case Written::EditorSvg:
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(!bytes.contains("<image"));
            break;
        case Written::SheetPdf:
            QVERIFY(bytes.startsWith("%PDF-"));
            break;
        case Written::SheetSvg:
            QVERIFY(bytes.contains("<g id=\"solution-1\" class=\"solution\""));
            QVERIFY(bytes.contains(">1 из 1</text>"));
            QVERIFY(bytes.contains("<title>tasks</title>"));
            break;
        case Written::Text:
            // With one solution browsed, the text file is exactly the block numbered 1 of that
            // solution.
            QCOMPARE(
                bytes.toStdString(),
                exports::SolutionBlock(f.Controller().Task, 1, f.Controller().Solver.Solution(0)));
            break;
        }
    }

    // The same byte cases as the sheet's own test, now as the task file's name; the reserved
    // characters are shown as themselves because the XML reader decodes the title text.
    void fileNamesOfAnyBytesGiveValidExports_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        const QString r(QChar(0xFFFD));
        QTest::newRow("russian") << QByteArray("задача") << QStringLiteral("задача");
        QTest::newRow("latin-1") << QByteArray("caf\xE9") << "caf" + r;
        QTest::newRow("UTF-16 byte order mark") << QByteArray("\xFF\xFE") << r + r;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << r + r;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << r + r + r;
        QTest::newRow("U+FFFF") << QByteArray("a\xEF\xBF\xBF") << "a" + r;
        QTest::newRow("control characters") << QByteArray("a\x01z\x1B") << "a" + r + "z" + r;
        QTest::newRow("reserved characters") << QByteArray("<&>\"'") << QStringLiteral("<&>\"'");
    }
    void fileNamesOfAnyBytesGiveValidExports()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        ui::TPlenixForm &f = m_run->StartBrowsing(name.toStdString() + ".f3d");
        // Makes the window title carry the file name, which the picture SVGs then take as their
        // title.
        f.Controller().SetTitleNamesFile(true);
        RecordingMessages &sink = m_run->Messages();
        const std::string picture = m_run->File("picture.svg"), view = m_run->File("view.svg");
        const std::string sheet = m_run->File("sheet.svg"), pdf = m_run->File("sheet.pdf");
        // Answers are consumed in call order: the layered picture, the 3-D picture, the SVG sheet,
        // then the PDF sheet.
        m_run->choices.saveAnswers = {picture, view, sheet, pdf};
        m_run->commands->SavePictureExecute(false, false);
        m_run->commands->SavePictureExecute(true, false);
        // Each sheet export is waited for before the next one starts, while the two picture saves
        // need no wait.
        m_run->commands->SaveSheetExecute();
        QVERIFY(m_run->WaitForExport());
        m_run->commands->SaveSheetExecute();
        QVERIFY(m_run->WaitForExport());
        QVERIFY(sink.messages.empty());

        // The expected title of the picture SVGs: the program title followed by the shown name in
        // parentheses.
        const QString windowTitle = QString::fromUtf8(model::kTitle) + " (" + shown + ")";
        // Cleared first so that the SVG read back comes from this copy and not an earlier one.
        QGuiApplication::clipboard()->clear();
        m_run->commands->CopyPictureExecute(false);
        const QByteArray copied =
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
        struct Svg
        {
            const char *what;
            QByteArray bytes;
            QString title;
        };
        const Svg svgs[] = {
            {"picture", Contents(picture), windowTitle},
            {"clipboard", copied, windowTitle},
            {"3-D picture", Contents(view), m_run->view->windowTitle()},
            {"sheet", Contents(sheet), shown},
        };
        for (const Svg &svg : svgs) {
            const SvgTitle read = ReadSvgTitle(svg.bytes);
            QVERIFY2(read.error.isEmpty(), qPrintable(svg.what + (": " + read.error)));
            QCOMPARE(read.title, svg.title);
        }
        QVERIFY(Contents(pdf).startsWith("%PDF-"));
        // The exports leave the solver's list as it was: still one solution.
        QCOMPARE(f.Controller().SolutionCount(), 1);
    }

    void shortcutsAreInTheHelpAndClashWithNoOther()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Each command's shortcut, written in portable text, must appear in the program's help
        // text.
        const QString help = QString::fromUtf8(dialogs::ProgramHelpText);
        for (const QAction *a : m_run->commands->AllActions())
            QVERIFY2(help.contains(a->shortcut().toString(QKeySequence::PortableText)),
                     qPrintable(a->text()));
        // Every key of the window's actions once, and the exports leave the
        // undo keys free.
        QList<QKeySequence> keys;
        // All shortcuts of the window's actions are gathered, so any key bound twice counts more
        // than once.
        for (const QAction *a : f.actions())
            keys << a->shortcuts();
        for (const QKeySequence &key : keys)
            QCOMPARE(keys.count(key), 1);
        // None of the export commands may take Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z.
        for (const QAction *a : m_run->commands->AllActions())
            for (const QKeySequence &undo :
                 {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
                QVERIFY(a->shortcut() != undo);
    }

    void exportMenuOffersEveryExportAsTheStateAllows()
    {
        ui::TPlenixForm &f = m_run->Start();
        QMenu &menu = *f.ExportMenu();
        QList<QAction *> listed;
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                listed << a;
        // Same count and each command contained, so the menu lists exactly the command set, with
        // no extra item.
        QCOMPARE(listed.size(), int(m_run->commands->AllActions().size()));
        for (QAction *a : m_run->commands->AllActions())
            QVERIFY2(listed.contains(a), qPrintable(a->text()));

        // While editing there are no solutions to write: those items are
        // disabled while the menu is open, and their keys work again after.
        RecordingMessages &said = m_run->Messages();
        // Opened while editing, the solution exports are disabled; Return on the text item then
        // produces no message, since a disabled item runs nothing, and closing the menu enables it
        // again for its shortcut.
        menu.popup(QPoint(0, 0));
        QVERIFY(m_run->commands->SavePictureA->isEnabled());
        QVERIFY(!m_run->commands->SaveTextA->isEnabled());
        menu.setActiveAction(m_run->commands->SaveTextA);
        QTest::keyClick(&menu, Qt::Key_Return);
        QVERIFY(said.messages.empty());
        menu.close();
        QVERIFY(m_run->commands->SaveTextA->isEnabled());

        // An item chosen in the menu runs its command.
        m_run->choices.saveAnswers.push_back(std::nullopt);
        menu.popup(QPoint(0, 0));
        menu.setActiveAction(m_run->commands->SavePictureA);
        QTest::keyClick(&menu, Qt::Key_Return);
        QCOMPARE(m_run->choices.saveRequests.size(), std::size_t{1});
        QVERIFY(m_run->commands->SaveTextA->isEnabled());
    }

    void numberFieldsLeaveTheExportKeysToTheCommands()
    {
        ui::TPlenixForm &f = m_run->Start();
        Activate(f);
        // Both the editor's X spin field and the 3-D view's width field are checked.
        for (QWidget *field : {static_cast<QWidget *>(&Widget<SpinEdit>(f, "XSE")),
                               static_cast<QWidget *>(m_run->view->WidthCE)}) {
            // A field that took Ctrl+E or Ctrl+D as a cursor move would swallow it.
            QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier);
            // The event starts unaccepted; a field that accepts a ShortcutOverride keeps the key
            // for itself, so staying unaccepted lets the window's shortcut run.
            override.ignore();
            QApplication::sendEvent(field, &override);
            QVERIFY(!override.isAccepted());
            // Ctrl+C copies the field's own selection.
            QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
            copy.ignore();
            QApplication::sendEvent(field, &copy);
            QVERIFY(copy.isAccepted());
        }
        Widget<SpinEdit>(f, "XSE").setFocus();
        m_run->choices.saveAnswers.push_back(std::nullopt);
        // With the number field focused, Ctrl+E still reaches the export command and opens its
        // save dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_run->choices.saveRequests.size(), std::size_t{1});
    }

    void copyShortcutsFillTheClipboard()
    {
        // Ctrl+C copies the layered picture and Ctrl+Shift+C the 3-D one, each straight to the
        // clipboard with no save dialog.
        ui::TPlenixForm &f = m_run->StartBrowsing();
        Activate(f);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData())
                     .convertToFormat(QImage::Format_RGB32),
                 ui::RenderPicture(ui::EditorPicture(*m_run->source), 1));
        QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData())
                     .convertToFormat(QImage::Format_RGB32),
                 ui::RenderPicture(ui::View3DPicture(*m_run->view), 1));
        QVERIFY(m_run->choices.saveRequests.empty());
    }

    // The task's folder first; with the autosaved task (in the program's own
    // folder, beside the settings) the last folder an export went to, kept in
    // the settings file, else the documents folder; never the program's folder.
    void exportsProposeTheTasksFolderElseTheLastOne()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        const std::string documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
        const std::string out = m_run->File("out");
        QVERIFY(std::filesystem::create_directory(out));
        // Only the first dialog gets a file, inside `out`; the other three are cancelled but still
        // record the folder they proposed.
        m_run->choices.saveAnswers = {out + "/a.png", std::nullopt, std::nullopt, std::nullopt};

        m_run->commands->SavePictureExecute(false, false); // from the task's folder into out
        // Naming the task as the autosaved one switches the proposal from the task's folder to the
        // last export folder.
        f.Controller().Files.CurrentFileName = m_run->File("Current.f3d"); // the autosaved task
        m_run->commands->SavePictureExecute(true, false);
        m_run->commands->SaveTextExecute();
        std::filesystem::remove(out + "/a.png");
        // With `out` removed, the fourth proposal falls back to the documents folder.
        std::filesystem::remove(out); // a last folder that is gone counts no more
        m_run->commands->SaveSheetExecute();

        const std::vector<dialogs::FileDialogRequest> &r = m_run->choices.saveRequests;
        QCOMPARE(r.size(), std::size_t{4});
        QCOMPARE(r[0].directory, m_run->TaskFolder());
        QCOMPARE(r[1].directory, out);
        QCOMPARE(r[2].directory, out);
        QCOMPARE(r[3].directory, documents);
        // The settings still hold `out` as the last folder even after the folder was removed.
        QCOMPARE(f.SettingsFile().Find("Opt", "LastFolder"), std::optional<std::string>(out));
        // No export is left running after the cancelled and finished commands.
        QVERIFY(!m_run->commands->Exporting());
    }

    void anExistingFileIsReplacedOnlyWhenConfirmed()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        const std::string file = m_run->File("list.txt");
        m_run->Folder().Write("list.txt", {'o', 'l', 'd'});
        RecordingMessages &sink = m_run->Messages();
        // Answering No to the replace question leaves the old bytes; the second attempt, answered
        // Yes, writes the list.
        sink.answer = dialogs::MessageResult::No;
        m_run->choices.saveAnswers = {file, file};
        m_run->commands->SaveTextExecute();
        QCOMPARE(sink.OnlyCaption(), std::string("Файл уже существует"));
        QCOMPARE(Contents(file), QByteArray("old"));
        sink.answer = dialogs::MessageResult::Yes;
        m_run->commands->SaveTextExecute();
        QVERIFY(m_run->WaitForExport());
        QVERIFY(Contents(file).startsWith("Solution 1\n"));
        QCOMPARE(f.Controller().SolutionCount(), 1);
    }

    void aPictureThatCannotBeWrittenIsReported()
    {
        m_run->StartBrowsing();
        RecordingMessages &sink = m_run->Messages();
        // The subfolder does not exist, so the write fails; the message's text is the file name
        // and no partial file is left.
        const std::string file = m_run->File("missing/picture.png");
        m_run->choices.saveAnswers = {file};
        m_run->commands->SavePictureExecute(false, false);
        QCOMPARE(sink.OnlyCaption(), std::string("Невозможно записать файл"));
        QCOMPARE(sink.messages.back().text, file);
        QVERIFY(!QFile::exists(QString::fromStdString(file)));
    }

    void solutionsAreExportedOnlyWhileBrowsed()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        // Going back to editing makes the sheet and text commands answer with information messages
        // instead of save dialogs.
        Click(Widget<SpeedButton>(f, "SolveBt")); // back to editing
        RecordingMessages &sink = m_run->Messages();
        m_run->commands->SaveSheetExecute();
        m_run->commands->SaveTextExecute();
        QCOMPARE(sink.messages.size(), std::size_t{2});
        QCOMPARE(sink.messages[0].icon, dialogs::MessageIcon::Information);
        QVERIFY(m_run->choices.saveRequests.empty());
        // A picture of the editor is still taken, named without a solution.
        m_run->choices.saveAnswers = {std::nullopt};
        m_run->commands->SavePictureExecute(false, false);
        // The proposed name then lacks the "_solution_1" part that browsing adds.
        QCOMPARE(m_run->choices.saveRequests.back().fileName, std::string("3x2_6-2.png"));
    }

    void browsePanelMenuHoldsEveryCommand()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        QStringList shown;
        bool sheetEnabled = false;
        // The showMenu hook replaces the popup, so the test reads the texts and the enabled state
        // at the moment the menu is shown.
        m_run->commands->showMenu = [&](QMenu &menu, const QPoint &) {
            shown = Texts(menu);
            sheetEnabled = m_run->commands->SaveSheetA->isEnabled();
        };
        // A right click on the solution label, and below on the disabled next button, must show
        // the same menu.
        RightClick(&Widget<QLabel>(f, "SolL"), QPoint(5, 5));
        const QStringList expected = {
            "Сохранить рисунок по слоям (PNG, SVG)…",
            "Сохранить рисунок по слоям вдвое крупнее (PNG)…",
            "Копировать рисунок по слоям",
            "-",
            "Сохранить лист всех решений (PDF, SVG)…",
            "Сохранить все решения текстом…",
            "-",
            "Сохранить 3-мерную картинку (PNG, SVG)…",
            "Сохранить 3-мерную картинку вдвое крупнее (PNG)…",
            "Копировать 3-мерную картинку",
            "-",
            "Продолжить поиск",
        };
        QCOMPARE(shown, expected);
        QVERIFY(sheetEnabled);
        // The window's own command: nothing stopped, nothing to go on with.
        QVERIFY(
            m_run->commands->BrowseMenu()->actions().contains(&Widget<QAction>(f, "ContinueA")));
        // With solving finished and nothing stopped, the continue command is shown but disabled.
        QVERIFY(!Widget<QAction>(f, "ContinueA").isEnabled());
        shown.clear();
        QVERIFY(!Widget<SpeedButton>(f, "NextSolBt").isEnabled()); // one solution: nowhere to go
        RightClick(&Widget<SpeedButton>(f, "NextSolBt"), QPoint(3, 3));
        QCOMPARE(shown, expected);
        QCOMPARE(m_run->commands->SavePictureA->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    }

    void view3DMenuOpensOnARightClickThatDidNotDrag()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        Click(Widget<SpeedButton>(f, "SolveBt")); // editing: the solutions are not offered
        int shown = 0;
        QStringList texts;
        bool sheetEnabled = true, pictureEnabled = false;
        m_run->commands->showMenu = [&](QMenu &menu, const QPoint &) {
            ++shown;
            texts = Texts(menu);
            sheetEnabled = m_run->commands->SaveSheetA->isEnabled();
            pictureEnabled = m_run->commands->Save3DA->isEnabled();
        };
        QWidget *im = m_run->view->Im;
        const QPoint at(150, 120);
        // A right press and release at the same point opens the menu once, with six entries; while
        // editing, the sheet command is disabled only while the menu is shown.
        Mouse(im, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        Mouse(im, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QCOMPARE(shown, 1);
        QCOMPARE(texts.first(), QStringLiteral("Сохранить 3-мерную картинку (PNG, SVG)…"));
        QCOMPARE(texts.size(), 6);
        QVERIFY(pictureEnabled);
        QVERIFY(!sheetEnabled);
        QVERIFY(m_run->commands->SaveSheetA->isEnabled()); // back for the shortcut

        // A right drag turns the slope and opens no menu.
        const view3d::ViewState before = f.View3D.view;
        Mouse(im, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        Mouse(im, QEvent::MouseMove, at + QPoint(60, 40), Qt::NoButton, Qt::RightButton);
        Mouse(im, QEvent::MouseButtonRelease, at + QPoint(60, 40), Qt::RightButton, Qt::NoButton);
        // The drag changes the view state and still opens no menu.
        QVERIFY(!(f.View3D.view == before));
        QCOMPARE(shown, 1);
        // A left click opens none either.
        Mouse(im, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(im, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(shown, 1);
    }

  private:
    std::unique_ptr<ExportRun> m_run;
};

// Runs every private slot of the test object, with its data rows, and returns QTest's result for
// the caller.
int RunExportCommandsTests(int argc, char **argv)
{
    ExportCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "commands_test.moc"
