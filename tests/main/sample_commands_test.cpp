// SPDX-License-Identifier: GPL-3.0-or-later
// The sample tasks in the real window: F4 and the context menu of the figure
// list's background open the chooser, the chosen sample loads like an opened
// file, and saving it proposes a standard name in the user's folder while the
// sample itself stays untouched; the real chooser opens samples of every group.
#include "form_fixture.h"
#include "support/paths.h"
#include "test_suites.h"
#include "ui/dialogs/sample_chooser.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/main/task_file_names.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <set>

using namespace testing_support;

namespace {

const std::string kExamples = PLENIX_EXAMPLES;

std::string Sample(const std::string &file)
{
    return kExamples + "/" + file;
}

} // namespace

class SampleCommandsTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each test gets a fresh FormRun and empty scripted dialogs. The sample chooser is replaced by
    // a stub that counts its calls in m_asked and returns m_chosen, or nullopt while m_chosen is
    // empty, which is how a cancelled chooser is played. m_choices is reset before its address is
    // handed over, so requests recorded by an earlier test never show up in a later one.
    void init()
    {
        m_run = std::make_unique<FormRun>();
        m_choices = {};
        m_chosen.clear();
        m_asked = 0;
        m_run->companions.choices = &m_choices;
        m_run->companions.chooseSample = [this]() -> std::optional<std::string> {
            ++m_asked;
            if (m_chosen.empty())
                return std::nullopt;
            return m_chosen;
        };
    }
    void cleanup() { m_run.reset(); }

    void f4OpensTheSampleAndSaveProposesAStandardName()
    {
        const std::string tasks = m_run->UserFolder();
        ui::TPlenixForm &f = m_run->Start({"-"});
        // A file under the plain standard name already exists, so the form has to pick the next
        // free name: 3x3x3_27-7 is taken, so the sample becomes 3x3x3_27-7_1, as the checks below
        // expect.
        std::ofstream(tasks + "/3x3x3_27-7.f3d") << '\1'; // the plain standard name is taken
        // The sample's bytes are read before anything else runs, so two things can be checked
        // afterwards: the saved copy matches them, and the sample file itself was not rewritten.
        const auto sampleBytes = TempDir::Load(Sample("soma_3x3x3.f3d"));
        m_chosen = Sample("soma_3x3x3.f3d");
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // F4 must ask the chooser exactly once. The loaded task then carries the sample's measures
        // and settings (eight records, 27 field cells, rotation 2 with its check box ticked), just
        // as an opened file would.
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(m_asked, 1);
        QCOMPARE(f.Controller().Task.count, 8);
        QCOMPARE(f.Controller().Task.field().cellCount, 27);
        QCOMPARE(f.Controller().Task.rotation, 2);
        QVERIFY(Widget<QCheckBox>(f, "RotateCB").isChecked());
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());
        // The current file is a free standard name in the user's folder.
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, tasks + "/3x3x3_27-7_1.f3d");
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("(3x3x3_27-7_1)")));

        const std::string saved = tasks + "/3x3x3_27-7_1.f3d";
        // The save dialog is scripted to answer with the free name. The recorded request shows
        // what the form proposed: the user's folder, and the standard name without its extension.
        m_choices.saveAnswers = {saved};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        QCOMPARE(m_choices.saveRequests.size(), std::size_t{1});
        QCOMPARE(m_choices.saveRequests[0].directory, tasks);
        QCOMPARE(m_choices.saveRequests[0].fileName, std::string("3x3x3_27-7_1"));
        QCOMPARE(TempDir::Load(saved), sampleBytes);
        QCOMPARE(TempDir::Load(Sample("soma_3x3x3.f3d")), sampleBytes);
    }

    // Neither a cancelled chooser nor a chosen path with no file behind it may touch the loaded
    // one-figure task, its current file name or the window title; both attempts still ask the
    // chooser, so m_asked ends at 2.
    void cancelledOrMissingSampleChangesNothing()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"###"}, {CellsFromRows({"###"})});
        const std::string before = m_run->form().Controller().Files.CurrentFileName;
        const QString title = f.windowTitle();
        // m_chosen is still empty here, so this first trigger plays a cancel.
        Widget<QAction>(f, "SamplesA").trigger();
        m_chosen = Sample("no_such_task.f3d");
        Widget<QAction>(f, "SamplesA").trigger();
        QCOMPARE(m_asked, 2);
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, before);
        QCOMPARE(f.windowTitle(), title);
    }

    void contextMenuOnTheListBackground()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"###"}, {CellsFromRows({"###"})});
        // records[1] is the first figure of the one-row task; listX and listY place it in the
        // list, so 3 pixels in from that corner lands on the figure.
        const model::TFigure &figure = f.Controller().Task.records[1];
        QVERIFY(ContextMenuAt(&Widget<PictureView>(f, "ImF"),
                              QPoint(figure.listX + 3, figure.listY + 3))
                    .isEmpty());
        QCOMPARE(m_asked, 0);

        // Beside the figures, and in the empty space below the list.
        QWidget *viewport = Widget<QScrollArea>(f, "ImFSB").viewport();
        QVERIFY(Widget<QWidget>(f, "ImFP").height() + 20 < viewport->height());
        const QString entry = QStringLiteral("Примеры задач…");
        // This point is 5 pixels in from the right edge of the list picture and 5 above the
        // panel's bottom, so beside the figures rather than on one; only opening the menu must not
        // ask for a sample.
        QCOMPARE(ContextMenuAt(&Widget<PictureView>(f, "ImF"),
                               QPoint(Widget<PictureView>(f, "ImF").width() - 5,
                                      Widget<QWidget>(f, "ImFP").height() - 5)),
                 QStringList{entry});
        QCOMPARE(m_asked, 0);
        m_chosen = Sample("pentominoes_20x3.f3d");
        QCOMPARE(ContextMenuAt(viewport, QPoint(10, viewport->height() - 10), entry),
                 QStringList{entry});
        QCOMPARE(m_asked, 1);
        // The pentomino sample replaces the one-row task: 13 records and 60 field cells.
        QCOMPARE(f.Controller().Task.count, 13);
        QCOMPARE(f.Controller().Task.field().cellCount, 60);
    }

    // Every shortcut of every action in the window may be registered only once; QVERIFY2 names the
    // key that turns up twice. F4 must be among them, and the sample action must take none of the
    // keys in the loop's list.
    void shortcutsDoNotClash()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        std::set<QString> keys;
        for (const QAction *a : f.actions()) {
            for (const QKeySequence &k : a->shortcuts())
                QVERIFY2(keys.insert(k.toString()).second, qPrintable(k.toString()));
        }
        QVERIFY(keys.count(QStringLiteral("F4")));
        for (const char *planned : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+E"})
            QVERIFY2(!Widget<QAction>(f, "SamplesA")
                          .shortcuts()
                          .contains(QKeySequence(QString::fromLatin1(planned))),
                     planned);
    }

    void saveFolderOfASample_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("userFolder");
        // current is a file path relative to a fresh temporary root; userFolder says whether the
        // proposed folder should survive or give way to the data folder.
        QTest::newRow("last folder used") << "user/task.f3d" << true;
        QTest::newRow("in the samples folder") << "samples/soma.f3d" << false;
        QTest::newRow("folder gone") << "gone/task.f3d" << false;
        QTest::newRow("no current file") << "" << false;
    }
    void saveFolderOfASample()
    {
        QFETCH(QString, current);
        QFETCH(bool, userFolder);
        TempDir root;
        std::filesystem::create_directories(root.path() / "user");
        std::filesystem::create_directories(root.path() / "samples");
        std::filesystem::create_directories(root.path() / "data");
        // The proposed folder is the folder part of the current file, or empty when there is none.
        // The gone folder is never created, so that row tests a folder that does not exist.
        const std::string proposed =
            current.isEmpty() ? "" : support::DirPart(root.File(current.toStdString()), false);
        // The folder the current file lies in is kept only when it exists and is not the samples
        // folder; otherwise the data folder comes back. The data folder is passed with a trailing
        // slash, but the expected result has none.
        const std::string folder =
            ui::SampleSaveFolder(proposed, root.File("samples"), root.File("data") + "/");
        QCOMPARE(folder, userFolder ? root.File("user") : root.File("data"));
    }

    // The real chooser, driven like a user: one sample of each group.
    void realChooserOpensEveryGroup_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("figures");
        QTest::newRow("flat") << "pentominoes_8x8_hole.f3d" << 12;
        QTest::newRow("space") << "slothouber_graatsma_3x3x3.f3d" << 9;
        QTest::newRow("over the limit") << "tetris_type_4x4x4.f3d" << 16;
    }
    void realChooserOpensEveryGroup()
    {
        QFETCH(QString, file);
        QFETCH(int, figures);
        // With no stub for the chooser, the form opens the real sample chooser as a modal dialog.
        m_run->companions.chooseSample = nullptr;
        ui::TPlenixForm &f = m_run->Start({"-"});
        QString title;
        // Waits for the chooser to come up, then picks the task like a user.
        QTimer poll;
        // F4 blocks inside the chooser's own event loop, so a 20 ms poll looks for the modal
        // chooser from within that loop. It stops at the first sighting, keeps the title, then
        // selects the file and clicks the open button as a user would.
        connect(&poll, &QTimer::timeout, [&] {
            auto *chooser =
                qobject_cast<dialogs::TSampleChooser *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            poll.stop();
            title = chooser->windowTitle();
            chooser->SelectFile(file.toStdString());
            QTest::mouseClick(chooser->OpenBt, Qt::LeftButton);
        });
        poll.start(20);
        QTimer guard; // a failure, not a hang
        guard.setSingleShot(true);
        // After 10 s any modal window still open is closed, so a chooser that was never answered
        // lets keyClick return and the checks fail.
        connect(&guard, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(10000);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(title, QStringLiteral("Примеры задач"));
        QCOMPARE(f.Controller().Task.count, figures + 1);
        // rfind with position 0 tests for a prefix: the current file name has to start with the
        // run's folder.
        QVERIFY(m_run->form().Controller().Files.CurrentFileName.rfind(m_run->Dir(), 0) == 0);
    }

  private:
    std::unique_ptr<FormRun> m_run;
    // m_choices records the open and save requests of the window and hands out the scripted
    // answers; m_chosen is the path the chooser stub returns, and m_asked counts how often the
    // stub was asked.
    dialogs::ScriptedChoiceDialogs m_choices;
    std::string m_chosen;
    int m_asked = 0;
};

// Runs every test slot of the class through QTest::qExec with the given arguments and returns its
// result.
int RunSampleCommandsTests(int argc, char **argv)
{
    SampleCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sample_commands_test.moc"
