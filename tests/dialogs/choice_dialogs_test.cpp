// SPDX-License-Identifier: GPL-3.0-or-later
// File and colour dialogs: how the real dialogs are set up, the default suffix,
// colour values, and the scripted answers that tests of the main window use.
#include "test_suites.h"
#include "ui/dialogs/color_ref.h"
#include "ui/dialogs/qt_choice_dialogs.h"
#include "ui/dialogs/scripted_choice_dialogs.h"

#include <QtTest>

#include <QColorDialog>
#include <QFileDialog>
#include <QTemporaryDir>

// Qt Test suite: each private slot is one test, and a slot ending in _data supplies the rows its
// namesake runs once per row.
class ChoiceDialogsTest : public QObject
{
    Q_OBJECT

  private slots:
    void fileDialogTakesTheRequest_data();
    void fileDialogTakesTheRequest();
    void defaultSuffix_data();
    void defaultSuffix();
    void colorValuesAreBlueGreenRed();
    void colorDialogOffersTheFieldColour();
    void scriptedAnswersComeInOrder();
};

void ChoiceDialogsTest::fileDialogTakesTheRequest_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void ChoiceDialogsTest::fileDialogTakesTheRequest()
{
    QFETCH(bool, save);
    // QTemporaryDir gives a real, existing folder that is removed when the test ends, so the
    // dialog has a directory it can actually enter.
    QTemporaryDir dir;
    dialogs::FileDialogRequest request;
    request.title = save ? "Сохранить задачу" : "Открыть задачу";
    request.directory = dir.path().toStdString();
    request.fileName = "6x10_60-12";
    QFileDialog dialog;
    // The widget-based dialog is forced so that its properties can be read and key clicks sent to
    // it on any platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogs::SetUpFileDialog(dialog, request, save);
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(request.title));
    QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("*.f3d")});
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("f3d"));
    // Both sides are canonicalised because two spellings of one folder can differ, for example
    // through a symbolic link.
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QCOMPARE(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.isSizeGripEnabled());

    // The proposed name, with the suffix added, is what a save returns on Enter.
    if (save) {
        // exec() blocks in its own event loop, so the Return press is queued beforehand and fires
        // once that loop is running.
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(),
                 QStringLiteral("6x10_60-12.f3d"));
    }
}

void ChoiceDialogsTest::defaultSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The rows add the suffix only when the last path part has no dot; a dot in a folder name does
    // not count, backslashes also separate parts, and a path ending in a separator has no file
    // name and stays as it is.
    QTest::newRow("bare name") << "/home/u/task"
                               << "/home/u/task.f3d";
    QTest::newRow("has suffix") << "/home/u/task.f3d"
                                << "/home/u/task.f3d";
    QTest::newRow("other suffix") << "/home/u/task.txt"
                                  << "/home/u/task.txt";
    QTest::newRow("dot in folder only") << "/home/u.v/task"
                                        << "/home/u.v/task.f3d";
    QTest::newRow("windows path") << "C:\\a.b\\task"
                                  << "C:\\a.b\\task.f3d";
    QTest::newRow("folder itself") << "/home/u/"
                                   << "/home/u/";
}

void ChoiceDialogsTest::defaultSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(dialogs::WithDefaultSuffix(path.toStdString(), "f3d")),
             expected);
}

void ChoiceDialogsTest::colorValuesAreBlueGreenRed()
{
    // The low byte is red: 0x00123456 gives red 0x56, green 0x34, blue 0x12, and converting back
    // restores the same value.
    QCOMPARE(dialogs::ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
    QCOMPARE(dialogs::FromQColor(QColor(0x56, 0x34, 0x12)), std::uint32_t{0x00123456});
    // The top byte is not kept, so 0xFFE6E6E6 comes back as 0x00E6E6E6.
    QCOMPARE(dialogs::FromQColor(dialogs::ToQColor(0xFFE6E6E6)), std::uint32_t{0x00E6E6E6});
}

void ChoiceDialogsTest::colorDialogOffersTheFieldColour()
{
    dialogs::QtChoiceDialogs choices;
    dialogs::ColorDialogRequest request;
    request.initial = 0x00FFFF00; // cyan in blue-green-red order
    request.customColors = {0x00E6E6E6};
    QColor offered, firstCustom;
    // The timer fires inside ChooseColor's modal loop; it reads what the dialog offers, then
    // accepts 0x11,0x22,0x33, which ChooseColor returns as 0x00332211.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->currentColor();
        // customColor is static, so slot 0 shows that the first entry of customColors was placed
        // there.
        firstCustom = QColorDialog::customColor(0);
        dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog->accept();
    });
    QCOMPARE(choices.ChooseColor(request), std::optional<std::uint32_t>(0x00332211));
    QCOMPARE(offered, QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(firstCustom, QColor(0xE6, 0xE6, 0xE6));

    // Rejecting the dialog makes ChooseColor return an empty optional; the if leaves the timer
    // harmless if no dialog is up.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QCOMPARE(choices.ChooseColor(request), std::optional<std::uint32_t>());
}

void ChoiceDialogsTest::scriptedAnswersComeInOrder()
{
    dialogs::ScriptedChoiceDialogs script;
    // Answers are used up in order; once a list is empty each further call returns an empty
    // optional, yet every call is still recorded with its request.
    script.saveAnswers = {std::string("/t/a.f3d"), std::nullopt};
    script.colorAnswers = {0x00FF0000u};
    // The calls go through the base reference, so the scripted object is exercised as any
    // ChoiceDialogs user would see it.
    dialogs::ChoiceDialogs &choices = script;
    dialogs::FileDialogRequest request;
    request.title = "Сохранить задачу";
    request.fileName = "a";
    QCOMPARE(choices.ChooseSaveFile(request), std::optional<std::string>("/t/a.f3d"));
    QCOMPARE(choices.ChooseSaveFile(request), std::optional<std::string>());
    QCOMPARE(choices.ChooseSaveFile(request), std::optional<std::string>()); // script ran out
    // No open answers were scripted, so this returns empty but still adds to openRequests.
    QCOMPARE(choices.ChooseOpenFile(request), std::optional<std::string>());
    QCOMPARE(choices.ChooseColor({}), std::optional<std::uint32_t>(0x00FF0000u));
    QCOMPARE(script.saveRequests.size(), std::size_t{3});
    QCOMPARE(script.saveRequests[0].fileName, std::string("a"));
    QCOMPARE(script.openRequests.size(), std::size_t{1});
    QCOMPARE(script.colorRequests.size(), std::size_t{1});
}

// qExec returns non-zero when any test of this suite failed; main adds these results together.
int RunChoiceDialogsTests(int argc, char **argv)
{
    ChoiceDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "choice_dialogs_test.moc"
