// SPDX-License-Identifier: GPL-3.0-or-later
// The sample chooser on the real catalogue: three groups, the row texts, the
// details of the selected task, opening with Enter or a double click, no
// choice on a group title or on cancel, a size that fits the screen, the
// message for a folder without a catalogue, and which samples folder the
// program takes.
#include "model/sample_index.h"
#include "recording_messages.h"
#include "temp_dir.h"
#include "test_suites.h"
#include "ui/dialogs/sample_chooser.h"
#include "ui/dialogs/sample_folder.h"

#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <filesystem>

// Registered so that whole catalogue entries can travel through QFETCH.
Q_DECLARE_METATYPE(model::SampleEntry)

namespace {

// The examples folder comes from a compile-time definition, so these tests read the real catalogue
// shipped with the program.
const std::string kExamples = PLENIX_EXAMPLES;

// Finds a task's row by selecting it, which makes it the tree's current item; returns null when
// SelectFile knows no such file.
QTreeWidgetItem *RowOf(dialogs::TSampleChooser &chooser, const std::string &file)
{
    if (!chooser.SelectFile(file))
        return nullptr;
    return chooser.ListTV->currentItem();
}

// Builds an entry without reading any catalogue; cells is the product of the sizes, e.g. Entry(5,
// 4, 3, …) gives 60.
model::SampleEntry Entry(int x, int y, int z, model::SampleResult result, int solutions,
                         model::SampleSpeed speed)
{
    model::SampleEntry e;
    e.sizeX = x;
    e.sizeY = y;
    e.sizeZ = z;
    e.cells = x * y * z;
    e.result = result;
    e.solutions = solutions;
    e.speed = speed;
    return e;
}

} // namespace

class SampleChooserTest : public QObject
{
    Q_OBJECT

  private slots:
    void listsTheCatalogueInThreeGroups()
    {
        dialogs::TSampleChooser chooser;
        // LoadFolder fills the tree from the folder's index.tsv.
        QVERIFY(chooser.LoadFolder(kExamples));
        std::vector<model::SampleEntry> entries;
        std::string error;
        // The catalogue is read a second time on its own so the number of rows can be checked
        // against the number of entries.
        QVERIFY(model::ReadSampleIndex(kExamples + "/index.tsv", &entries, &error));
        QCOMPARE(chooser.ListTV->topLevelItemCount(), 3);
        QCOMPARE(chooser.ListTV->topLevelItem(0)->text(0), QStringLiteral("Плоские задачи"));
        QCOMPARE(chooser.ListTV->topLevelItem(1)->text(0), QStringLiteral("Задачи в пространстве"));
        QCOMPARE(chooser.ListTV->topLevelItem(2)->text(0),
                 QStringLiteral("Решений больше предела (10000)"));
        int rows = 0;
        for (int g = 0; g < 3; ++g) {
            QVERIFY(chooser.ListTV->topLevelItem(g)->childCount() > 0);
            rows += chooser.ListTV->topLevelItem(g)->childCount();
        }
        // Since every group is non-empty and the children add up to the entry count, each entry
        // appears in exactly one group.
        QCOMPARE(rows, static_cast<int>(entries.size()));
        QCOMPARE(chooser.ListTV->headerItem()->text(dialogs::TSampleChooser::DifficultyCol),
                 QStringLiteral("Сложность"));

        const QTreeWidgetItem *row = RowOf(chooser, "pentominoes_10x6.f3d");
        QVERIFY(row);
        QCOMPARE(row->parent(), chooser.ListTV->topLevelItem(0));
        // A flat task shows only width × height, e.g. 10×6 and 60 cells, leaving out the depth of
        // 1.
        QCOMPARE(row->text(dialogs::TSampleChooser::NameCol), QStringLiteral("Пентамино 10×6"));
        QCOMPARE(row->text(dialogs::TSampleChooser::FieldCol), QStringLiteral("10×6, 60 клеток"));
        QCOMPARE(row->text(dialogs::TSampleChooser::FiguresCol), QStringLiteral("12"));
        QCOMPARE(row->text(dialogs::TSampleChooser::SolutionsCol), QStringLiteral("2339"));
        QVERIFY(!row->text(dialogs::TSampleChooser::DescriptionCol).isEmpty());
        row = RowOf(chooser, "soma_3x3x3.f3d");
        QVERIFY(row);
        QCOMPARE(row->parent(), chooser.ListTV->topLevelItem(1));
        row = RowOf(chooser, "bedlam_type_4x4x4.f3d");
        QVERIFY(row);
        QCOMPARE(row->parent(), chooser.ListTV->topLevelItem(2));
        // A task stopped at the limit shows a bound, not an exact count.
        QCOMPARE(row->text(dialogs::TSampleChooser::SolutionsCol), QStringLiteral("≥ 10000"));
    }

    void rowTexts_data()
    {
        using R = model::SampleResult;
        using S = model::SampleSpeed;
        // The three text functions are tested on hand-made entries; the cell word follows Russian
        // agreement: 1 and 21 take "клетка", 64 "клетки", 11 and 60 "клеток".
        QTest::addColumn<model::SampleEntry>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("solutions");
        QTest::addColumn<QString>("difficulty");
        QTest::newRow("flat, quick")
            << Entry(10, 6, 1, R::Exact, 2339, S::Instant) << "10×6, 60 клеток"
            << "2339"
            << "меньше секунды";
        QTest::newRow("space, seconds")
            << Entry(5, 4, 3, R::Exact, 7880, S::Seconds) << "5×4×3, 60 клеток"
            << "7880"
            << "несколько секунд";
        // A Limit result shows its count as a lower bound, and its difficulty refers to reaching
        // the limit.
        QTest::newRow("over the limit")
            << Entry(4, 4, 4, R::Limit, 10000, S::Minute) << "4×4×4, 64 клетки"
            << "≥ 10000"
            << "до предела — около минуты";
        // A Refused task shows no solutions and a difficulty that is plain at once.
        QTest::newRow("refused") << Entry(7, 3, 1, R::Refused, 0, S::Instant) << "7×3, 21 клетка"
                                 << "нет"
                                 << "сразу видно";
        // Exists shows only that at least one solution is known.
        QTest::newRow("a filling exists")
            << Entry(1, 1, 1, R::Exists, 1, S::Instant) << "1×1, 1 клетка"
            << "≥ 1"
            << "первое сразу, все — часы";
        // Eleven ends in 1 but takes the plural of 5 to 20, unlike 21.
        QTest::newRow("eleven cells")
            << Entry(11, 1, 1, R::Exact, 1, S::Instant) << "11×1, 11 клеток"
            << "1"
            << "меньше секунды";
    }
    void rowTexts()
    {
        QFETCH(model::SampleEntry, entry);
        QFETCH(QString, field);
        QFETCH(QString, solutions);
        QFETCH(QString, difficulty);
        QCOMPARE(QString::fromStdString(dialogs::SampleFieldText(entry)), field);
        QCOMPARE(QString::fromStdString(dialogs::SampleSolutionsText(entry)), solutions);
        QCOMPARE(QString::fromStdString(dialogs::SampleDifficultyText(entry)), difficulty);
    }

    void selectionDecidesOpenAndDetails()
    {
        dialogs::TSampleChooser chooser;
        QVERIFY(chooser.LoadFolder(kExamples));
        // Right after loading nothing is selected: Open is disabled and the path is empty.
        QVERIFY(!chooser.OpenBt->isEnabled());
        QVERIFY(chooser.SelectedPath().empty());

        QVERIFY(chooser.SelectFile("soma_3x3x3.f3d"));
        QVERIFY(chooser.OpenBt->isEnabled());
        // SelectedPath joins the folder and the file name with a slash.
        QCOMPARE(chooser.SelectedPath(), kExamples + "/soma_3x3x3.f3d");
        // The details label sums up the selected task: its solutions, field and number of figures.
        const QString details = chooser.InfoL->text();
        QVERIFY2(details.contains(QStringLiteral("Решений: 480")), qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("3×3×3, 27 клеток")));
        QVERIFY(details.contains(QStringLiteral("фигурок: 7")));

        QVERIFY(chooser.SelectFile("onesided_pentominoes_30x3.f3d"));
        QVERIFY(chooser.InfoL->text().contains(
            QStringLiteral("можно поворачивать, но не переворачивать")));

        // A group's title is no task: the current row passes over it, on to the
        // first task below when coming from above, to the last task above when
        // coming from below.
        const auto selectedFile = [&chooser] {
            // SelectedEntry is null when the current row is a group title or there is no current
            // row.
            const model::SampleEntry *e = chooser.SelectedEntry();
            return e ? e->file : std::string();
        };
        // Down from this task, the last of the first group as the check below expects, must skip
        // the second group's title and land on soma_3x3x3; Home must skip the first group's title.
        QVERIFY(chooser.SelectFile("dominoes_6x6.f3d"));
        QTest::keyClick(chooser.ListTV, Qt::Key_Down);
        // QTRY_COMPARE gives the chooser's reaction to the key time to settle through the event
        // loop.
        QTRY_COMPARE(selectedFile(), std::string("soma_3x3x3.f3d"));
        QTest::keyClick(chooser.ListTV, Qt::Key_Up);
        QTRY_COMPARE(selectedFile(), std::string("dominoes_6x6.f3d"));
        QTest::keyClick(chooser.ListTV, Qt::Key_Home);
        QTRY_COMPARE(selectedFile(), std::string("pentominoes_10x6.f3d"));
        QVERIFY(chooser.OpenBt->isEnabled());
        // An unknown file name is refused instead of leaving a row selected.
        QVERIFY(!chooser.SelectFile("no_such_task.f3d"));
    }

    void fitsTheScreen()
    {
        // The test screen (800 x 600) is smaller than the chooser would like to be.
        QWidget owner;
        // The owner is never shown; it only gives the chooser a screen to measure.
        dialogs::TSampleChooser chooser(&owner);
        const QSize available = owner.screen()->availableGeometry().size();
        // Both sizes must be strictly smaller than the available area, so the whole dialog fits on
        // the screen.
        QVERIFY2(chooser.width() < available.width() && chooser.height() < available.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(chooser.width()).arg(chooser.height())));
    }

    void enterAndDoubleClickOpen_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void enterAndDoubleClickOpen()
    {
        QFETCH(bool, doubleClick);
        dialogs::TSampleChooser chooser;
        QVERIFY(chooser.LoadFolder(kExamples));
        // The timer fires inside exec's event loop, the only place where Enter or a double click
        // can accept the running dialog.
        QTimer::singleShot(0, &chooser, [&] {
            chooser.SelectFile("pentominoes_20x3.f3d");
            // Processing events first lets the selection and scrolling settle, so visualItemRect
            // gives the row's place on screen.
            QApplication::processEvents();
            if (doubleClick) {
                QWidget *viewport = chooser.ListTV->viewport();
                // visualItemRect gives viewport coordinates, which is why the clicks go to the
                // viewport and not to the tree.
                const QPoint at =
                    chooser.ListTV->visualItemRect(chooser.ListTV->currentItem()).center();
                // A double click is a click followed by the second press.
                QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
            } else {
                // Return on the tree must accept the dialog with the selected task.
                QTest::keyClick(chooser.ListTV, Qt::Key_Return);
            }
        });
        // After ten seconds the dialog is rejected, so a missing accept fails the comparison
        // instead of blocking the test run.
        QTimer::singleShot(10000, &chooser, &QDialog::reject); // a failure, not a hang
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.SelectedPath(), kExamples + "/pentominoes_20x3.f3d");
    }

    void escapeChoosesNothing()
    {
        dialogs::TSampleChooser chooser;
        QVERIFY(chooser.LoadFolder(kExamples));
        chooser.SelectFile("pentominoes_20x3.f3d");
        // Escape must reject even though a task was selected beforehand.
        QTimer::singleShot(0, &chooser, [&] { QTest::keyClick(chooser.ListTV, Qt::Key_Escape); });
        // Accepting after ten seconds makes the comparison fail if Escape did nothing.
        QTimer::singleShot(10000, &chooser, &QDialog::accept); // a failure, not a hang
        QCOMPARE(chooser.exec(), int(QDialog::Rejected));
    }

    void folderWithoutCatalogueGivesAMessage()
    {
        testing_support::TempDir empty;
        testing_support::RecordingMessages sink;
        // With no index.tsv, ChooseSample returns false and records one message whose caption is
        // kNoSamples and whose text is the path of the missing catalogue.
        QVERIFY(!dialogs::ChooseSample(nullptr, sink, empty.path().string()));
        QCOMPARE(sink.OnlyCaption(), std::string(dialogs::kNoSamples));
        QCOMPARE(sink.messages.back().text, empty.File("index.tsv"));

        // A damaged catalogue is no better than none.
        empty.Write("index.tsv", {'x', '\n'});
        QVERIFY(!dialogs::ChooseSample(nullptr, sink, empty.path().string()));
        QCOMPARE(sink.messages.size(), std::size_t{2});
    }

    void installedSamplesComeFirst()
    {
        testing_support::TempDir prefix;
        const std::string bin = prefix.File("bin");
        // The installed folder is share/plenix3d/examples beside bin under the same prefix.
        const std::string installed = prefix.File("share/plenix3d/examples");
        testing_support::TempDir source;
        std::filesystem::create_directories(bin);
        QCOMPARE(dialogs::InstalledSamplesDir(bin), installed);
        // A trailing slash on the bin path must give the same folder.
        QCOMPARE(dialogs::InstalledSamplesDir(bin + "/"), installed);

        // Neither folder has an index.tsv yet, so no folder is chosen and the result is empty.
        QCOMPARE(dialogs::ChooseSamplesDir(bin, source.path().string()), std::string());
        // A catalogue holding only a "#" line is enough for the source folder to be taken.
        source.Write("index.tsv", {'#', '\n'});
        QCOMPARE(dialogs::ChooseSamplesDir(bin, source.path().string()), source.path().string());
        std::filesystem::create_directories(installed);
        std::filesystem::copy_file(source.File("index.tsv"), installed + "/index.tsv");
        // Once the installed folder has a catalogue too, it wins over the source folder.
        QCOMPARE(dialogs::ChooseSamplesDir(bin, source.path().string()), installed);
        // A program run from its build tree finds the source tree's samples.
        QVERIFY(!dialogs::SamplesDir().empty());
    }
};

int RunSampleChooserTests(int argc, char **argv)
{
    SampleChooserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sample_chooser_test.moc"
