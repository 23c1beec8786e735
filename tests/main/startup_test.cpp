// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the real window: the first start, the command-line
// forms, the settings and the autosave written at exit and read at the next
// start, Shift+F11, dropped files and the keyboard actions.
#include "form_fixture.h"
#include "support/settings/ini_file.h"
#include "test_suites.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

using namespace testing_support;
using ui::CellPos;

namespace {

// Window title with no file named; TitleWith appends a name in brackets to it.
const QString kPlainTitle = QStringLiteral("Заполнение 2 или 3-мерного поля фигурками");
// Caption of the message that the previous autosave will be kept; previousAutosaveSurvives checks
// that this message names Current-1.f3d.
const std::string kKeptAutosave = "Предыдущее автосохранение будет сохранено";
// Caption shown when a named task file cannot be read, as for a missing file.
const std::string kCannotRead = "Невозможно считать файл";

// Keeps the captions in the order they were recorded, so a comparison checks both which messages
// came and in what order.
std::vector<std::string> Captions(const RecordingMessages &sink)
{
    std::vector<std::string> captions;
    for (const auto &m : sink.messages)
        captions.push_back(m.caption);
    return captions;
}

// For example, TitleWith("a") gives kPlainTitle followed by " (a)". The tests pass the file name
// without its extension.
QString TitleWith(const char *name)
{
    return kPlainTitle + " (" + QString::fromUtf8(name) + ")";
}

// Writes a task file while no window is open.
void WriteTaskFile(const std::string &name, std::initializer_list<const char *> fieldRows,
                   std::initializer_list<std::vector<model::CellCode>> figures = {})
{
    // The task gets the default EditState and nullptr as the last argument. Inside this void
    // helper, a failing QVERIFY returns only from the helper; the test records the failure and
    // carries on.
    model::TTask task;
    BuildTask(task, fieldRows, figures);
    QVERIFY(model::WriteTaskFile(task, model::EditState{}, name, nullptr));
}

std::string ReadText(const std::string &name)
{
    // Converts the loaded bytes to a string so that find can search the settings text.
    const auto bytes = TempDir::Load(name);
    return std::string(bytes.begin(), bytes.end());
}

void Drop(QWidget &target, const QList<QUrl> &urls)
{
    // The mime data lives on the stack for both events, which only hold a pointer to it.
    QMimeData data;
    data.setUrls(urls);
    // The drag-enter must be accepted first, so the check shows that the window takes URL drags
    // before the drop is sent.
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &drop);
}

// Key clicks and window shortcuts only reach an active window, so tests wait for activation before
// QTest::keyClick.
void Activate(QWidget &w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

// Each test function and each data row gets a new FormRun from init, and cleanup destroys it, so
// no window or settings object outlives a test.
class StartupTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    void firstStart()
    {
        RecordingMessages &sink = m_run->Messages();
        // No settings file and no arguments, so the window falls back to its defaults.
        ui::TPlenixForm &f = m_run->Start();
        QCOMPARE(f.windowTitle(), kPlainTitle);
        // The default edit area is 7 x 7 x 7.
        QCOMPARE((std::array<int, 3>{f.Controller().Edit.AreaX, f.Controller().Edit.AreaY,
                                     f.Controller().Edit.AreaZ}),
                 (std::array<int, 3>{7, 7, 7}));
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 7);
        QCOMPARE(Widget<SpinEdit>(f, "YSE").value(), 7);
        QCOMPARE(Widget<SpinEdit>(f, "ZSE").value(), 7);
        // Count 1 is the field record alone. It is empty and selected as the single record.
        QCOMPARE(f.Controller().Task.count, 1);
        QCOMPARE(f.Controller().Task.field().cellCount, 0);
        QVERIFY(f.Controller().Task.single == &f.Controller().Task.field());
        QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
        // With 7 x 7 x 7 the picture is 170 x 1060; autosaveCarriesTheTask shows that the height
        // follows AreaZ at 150 per layer plus 10.
        QCOMPARE(Widget<PictureView>(f, "Im").image().size(), QSize(7 * 20 + 30, 7 * 150 + 10));
        // Seven empty layers: grid lines and white cells, no fill anywhere.
        for (int z = 0; z < 7; ++z) {
            // The middle cell of each layer; 10 pixels to its left must be grid grey.
            const QPoint c = CellPoint(f, 3, 3, z);
            QCOMPARE(Pixel(Widget<PictureView>(f, "Im").image(), c.x(), c.y()), kWhite);
            QCOMPARE(Pixel(Widget<PictureView>(f, "Im").image(), c.x() - 10, c.y()), kGrey);
        }
        QVERIFY(!Widget<SpeedButton>(f, "SolveBt").isEnabled());
        // An empty task has no figures, so solving is off and the message line says why.
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), QStringLiteral("Нулевое количество фигурок"));
        QVERIFY(Widget<QCheckBox>(f, "RotateCB").isChecked());
        QVERIFY(Widget<QCheckBox>(f, "FlipCB").isChecked());
        QVERIFY(Widget<SpeedButton>(f, "PrevLayerBt").isChecked());
        QVERIFY(Widget<SpeedButton>(f, "NextLayerBt").isChecked());
        QVERIFY(!Widget<SpeedButton>(f, "Is3DBt").isChecked());
        QVERIFY(!Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        QVERIFY(!Widget<QWidget>(f, "SolP").isVisible());
        QVERIFY(!Widget<QWidget>(f, "ResP").isVisible());
        QVERIFY(sink.messages.empty());
        // With no settings the current file is the autosave in the run's folder.
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, m_run->Dir() + "Current.f3d");

        // Stop closes the window, which writes the settings and the autosave that the checks below
        // read back.
        m_run->Stop();
        const std::string ini = ReadText(m_run->File("Plenix3D.ini"));
        for (const char *section : {"[0]", "[Opt]", "[3D]"})
            QVERIFY2(ini.find(section) != std::string::npos, section);
        QVERIFY(ini.find("WinPosition=") != std::string::npos);
        // Pins the exact size of the autosave of the empty default task.
        QCOMPARE(TempDir::Load(m_run->File("Current.f3d")).size(), std::size_t{27});
    }

    void settingsWrittenAtExitAndReadAtStart()
    {
        ui::TPlenixForm &f = m_run->Start();
        // PrevLayerBt starts checked, so this click turns it off; Is3DBt starts unchecked, so its
        // click turns it on.
        Click(Widget<SpeedButton>(f, "PrevLayerBt"));
        Click(Widget<SpeedButton>(f, "Is3DBt"));
        f.View3D.view.CellWidth = 40;
        m_run->Stop();
        // The default "?" marks a missing key, so each comparison also shows that the key was
        // written.
        settings::IniFile written(m_run->File("Plenix3D.ini"));
        QCOMPARE(written.ReadString("Opt", "PrevLayer", "?"), std::string("0"));
        QCOMPARE(written.ReadString("Opt", "NextLayer", "?"), std::string("1"));
        QCOMPARE(written.ReadString("Opt", "Is3D", "?"), std::string("1"));
        QCOMPARE(written.ReadString("Opt", "OnlySel", "?"), std::string("0"));
        QCOMPARE(written.ReadString("3D", "CellWidth", "?"), std::string("40"));
        // CellWidth0 was still 25 when written, although CellWidth had been set to 40.
        QCOMPARE(written.ReadString("3D", "CellWidth0", "?"), std::string("25"));

        bool shown3D = false;
        // Set before the second Start so that the callback sees the 3-D window being shown from
        // the setting read.
        m_run->companions.show3D = [&shown3D](bool shown) { shown3D = shown; };
        // A second start in the same FormRun reads the settings that the first run wrote.
        ui::TPlenixForm &g = m_run->Start();
        QVERIFY(!Widget<SpeedButton>(g, "PrevLayerBt").isChecked());
        QVERIFY(!g.PrevLayer);
        QVERIFY(g.NextLayer);
        QVERIFY(Widget<SpeedButton>(g, "Is3DBt").isChecked());
        QVERIFY(shown3D);
        QCOMPARE(g.View3D.view.CellWidth, 40);
        // The reference values follow the width read.
        QCOMPARE(g.View3D.view.CellWidth0, 40);
    }

    // Closing the 3-D window itself releases the toggle, and the next start
    // keeps it closed.
    void closingThe3DWindowReleasesItsButton()
    {
        bool shown3D = false;
        m_run->companions.show3D = [&shown3D](bool shown) { shown3D = shown; };
        ui::TPlenixForm &f = m_run->Start();
        Click(Widget<SpeedButton>(f, "Is3DBt"));
        QVERIFY(f.Is3D);
        QVERIFY(shown3D);
        // Called directly, standing in for the 3-D window reporting that it closed.
        f.Closed3D();
        QVERIFY(!f.Is3D);
        QVERIFY(!Widget<SpeedButton>(f, "Is3DBt").isChecked());
        m_run->Stop();
        settings::IniFile written(m_run->File("Plenix3D.ini"));
        // The released toggle is what gets saved, so the next start leaves the 3-D window closed.
        QCOMPARE(written.ReadString("Opt", "Is3D", "?"), std::string("0"));
    }

    // A file as the Windows build writes it: CR LF, no quotes, hexadecimal
    // numbers, any non-zero number true, unknown keys kept.
    void settingsOfTheWindowsBuild()
    {
        // NextLayer=2 must read as true, Orientation=0x0A as 10, XParam=-3 as negative, and
        // YParam=abc is not a number.
        const std::string text =
            "[0]\r\nWinPosition=50,100,692,574,0\r\n"
            "[Opt]\r\nPrevLayer=0\r\nNextLayer=2\r\nTaskFile=C:\\t\\a,b.f3d\r\n"
            "ParX=5\r\n[3D]\r\nIsGrid=1\r\nOrientation=0x0A\r\nXParam=-3\r\n"
            "YParam=abc\r\n";
        m_run->Folder().Write("Plenix3D.ini", std::vector<unsigned char>(text.begin(), text.end()));
        // With "-" the task file named in the settings is not loaded, but it still becomes the
        // current file name.
        ui::TPlenixForm &f = m_run->Start({"-"});
        QVERIFY(!f.PrevLayer);
        QVERIFY(f.NextLayer);
        QVERIFY(f.View3D.IsGrid);
        QCOMPARE(f.View3D.view.Orientation, 10);
        QCOMPARE(f.View3D.view.XParam, -3);
        // The value that cannot be parsed leaves YParam at 9.
        QCOMPARE(f.View3D.view.YParam, 9);
        // Backslashes and the comma in the path are kept as written.
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, std::string("C:\\t\\a,b.f3d"));
        m_run->Stop();
        settings::IniFile written(m_run->File("Plenix3D.ini"));
        QCOMPARE(written.ReadString("Opt", "TaskFile", "?"), std::string("C:\\t\\a,b.f3d"));
        // ParX is a key the program does not use, yet it survives the rewrite.
        QCOMPARE(written.ReadString("Opt", "ParX", "?"), std::string("5"));
        // Numbers are written back in decimal.
        QCOMPARE(written.ReadString("3D", "Orientation", "?"), std::string("10"));
    }

    void autosaveCarriesTheTask()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Three field cells in layer 0, then PlusBt adds a figure record, and the next stroke goes
        // into that new record.
        Stroke(f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        Click(Widget<SpeedButton>(f, "PlusBt"));
        Stroke(f, {{0, 0, 0}});
        Widget<SpinEdit>(f, "ZSE").setValue(3);
        // Unchecking RotateCB brings rotation to 0; after the restart both RotateCB and FlipCB
        // come back unchecked.
        Click(Widget<QCheckBox>(f, "RotateCB"));
        QCOMPARE(f.Controller().Task.rotation, 0);
        m_run->Stop();

        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &g = m_run->Start();
        QCOMPARE(g.Controller().Task.count, 2);
        QCOMPARE(g.Controller().Task.field().cellCount, 3);
        QCOMPARE(g.Controller().Task.records[1].cellCount, 1);
        // The selection is restored: the new figure record is the single selected record again.
        QVERIFY(g.Controller().Task.single == &g.Controller().Task.records[1]);
        QCOMPARE(g.Controller().Edit.AreaZ, 3);
        QCOMPARE(Widget<SpinEdit>(g, "ZSE").value(), 3);
        // AreaZ 3 gives a picture height of 3 * 150 + 10 = 460.
        QCOMPARE(Widget<PictureView>(g, "Im").image().height(), 3 * 150 + 10);
        QVERIFY(!Widget<QCheckBox>(g, "RotateCB").isChecked());
        QVERIFY(!Widget<QCheckBox>(g, "FlipCB").isChecked());
        // The cell painted in both strokes reads 2, where a cell of the field alone reads 1 (see
        // refusedStartFile).
        QCOMPARE(GridAt(g, 0, 0, 0), 2);
        // The title names the current file of the settings (here the autosave).
        QCOMPARE(g.windowTitle(), TitleWith("Current"));
        QVERIFY(sink.messages.empty());
    }

    void shiftF11LeavesWithoutSaving()
    {
        ui::TPlenixForm &f = m_run->Start();
        // The first run leaves an autosave with one cell and settings that record it, as the
        // reference bytes.
        Stroke(f, {{0, 0, 0}});
        m_run->Stop();
        const auto savedTask = TempDir::Load(m_run->File("Current.f3d"));
        const std::string savedIni = ReadText(m_run->File("Plenix3D.ini"));

        ui::TPlenixForm &g = m_run->Start();
        Stroke(g, {{3, 3, 3}});
        Click(Widget<SpeedButton>(g, "PrevLayerBt"));
        // The window must be active before the shortcut can reach it.
        Activate(g);
        QTest::keyClick(&g, Qt::Key_F11, Qt::ShiftModifier);
        // Shift+F11 sets NoSaveOnExit and hides the window; the later Stop then writes neither
        // file.
        QVERIFY(g.NoSaveOnExit);
        QVERIFY(!g.isVisible());
        m_run->Stop();
        QCOMPARE(TempDir::Load(m_run->File("Current.f3d")), savedTask);
        QCOMPARE(ReadText(m_run->File("Plenix3D.ini")), savedIni);
    }

    // The autosave holds work that is in no other file (the settings name a
    // missing file): a start that does not read it says that it will be kept.
    void commandLine_data()
    {
        // Each row gives the arguments, the expected number of field cells, the expected current
        // file ("settings" means the file named in the settings), the title and the message
        // captions.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("fieldCells");
        QTest::addColumn<QString>("currentFile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        const QString kept = QString::fromStdString(kKeptAutosave);
        QTest::newRow("none: the autosave")
            << QStringList{} << 2 << "settings" << TitleWith("*last") // last.f3d is missing
            << QStringList{};
        // An empty task leaves the autosave unread, so it is announced as kept.
        QTest::newRow("dash: empty task")
            << QStringList{"-"} << 0 << "settings" << kPlainTitle << QStringList{kept};
        QTest::newRow("a file") << QStringList{"a.f3d"} << 3 << "a.f3d" << TitleWith("a")
                                << QStringList{kept};
        // A missing named file gives two messages in order: first that it cannot be read, then
        // that the autosave is kept. The missing file still becomes the current file.
        QTest::newRow("a missing file")
            << QStringList{"missing.f3d"} << 0 << "missing.f3d" << kPlainTitle
            << QStringList{QString::fromStdString(kCannotRead), kept};
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, fieldCells);
        QFETCH(QString, currentFile);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        // The autosave holds 2 cells and a.f3d holds 3, so the field cell count shows which file
        // was read.
        WriteTaskFile(m_run->File("Current.f3d"), {"##"});
        WriteTaskFile(m_run->File("a.f3d"), {"###"});
        const std::string last = m_run->File("last.f3d");
        // The settings name last.f3d, which is never written. These settings use LF line ends,
        // where settingsOfTheWindowsBuild uses CR LF.
        const std::string ini = "[Opt]\nTaskFile=" + last + "\n";
        m_run->Folder().Write("Plenix3D.ini", std::vector<unsigned char>(ini.begin(), ini.end()));

        std::vector<std::string> args;
        for (const QString &a : arguments)
            args.push_back(a == "-" ? "-" : m_run->File(a.toStdString()));
        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start(args);
        QCOMPARE(f.Controller().Task.field().cellCount, fieldCells);
        const std::string expected =
            currentFile == "settings" ? last : m_run->File(currentFile.toStdString());
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, expected);
        QCOMPARE(f.windowTitle(), title);
        std::vector<std::string> expectedCaptions;
        for (const QString &c : captions)
            expectedCaptions.push_back(c.toStdString());
        QCOMPARE(Captions(sink), expectedCaptions);
    }

    // Whatever the start reads or fails to read, the previous autosave's bytes
    // are still there after the exit (as the autosave or its first copy), and
    // the user was told when they were moved aside.
    void previousAutosaveSurvives_data()
    {
        // "work" is a valid task; "damaged" loses its last 3 bytes; "newer" is work with byte 4
        // set to 2, which the reader answers with the newer-version message; "saved" is work with
        // the settings naming work.f3d.
        QTest::addColumn<QString>("autosave"); // work, damaged, newer or saved
        QTest::addColumn<QString>("argument"); // empty: none
        // kept is true when Current-1.f3d must exist after the exit and hold the previous
        // autosave.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("captions");
        const QString kept = QString::fromStdString(kKeptAutosave);
        QTest::newRow("damaged autosave")
            << "damaged"
            << "" << true << QStringList{"Ошибка в файле задачи", kept};
        QTest::newRow("newer autosave")
            << "newer"
            << "" << true << QStringList{"Версия файла задачи более новая, чем у программы", kept};
        QTest::newRow("damaged file named")
            << "work"
            << "damaged.f3d" << true << QStringList{"Ошибка в файле задачи", kept};
        QTest::newRow("missing file named")
            << "work"
            << "missing.f3d" << true << QStringList{QString::fromStdString(kCannotRead), kept};
        QTest::newRow("newer file named")
            << "work"
            << "newer.f3d" << true
            << QStringList{"Версия файла задачи более новая, чем у программы", kept};
        QTest::newRow("valid file named") << "work"
                                          << "a.f3d" << true << QStringList{kept};
        // The autosave matches the file the settings name, so nothing needs to be moved aside.
        QTest::newRow("valid file named, autosave saved in its file")
            << "saved"
            << "a.f3d" << false << QStringList{};
        // The autosave itself is the task read, so its work stays in use and no copy is made.
        QTest::newRow("the autosave read") << "work"
                                           << "" << false << QStringList{};
    }
    void previousAutosaveSurvives()
    {
        QFETCH(QString, autosave);
        QFETCH(QString, argument);
        QFETCH(bool, kept);
        QFETCH(QStringList, captions);
        WriteTaskFile(m_run->File("a.f3d"), {"###"});
        // A 2 x 2 field and one two-cell figure. Its bytes are the base for the damaged and newer
        // variants.
        WriteTaskFile(m_run->File("work.f3d"), {"##", "##"}, {CellsFromRows({"##"})});
        std::vector<unsigned char> work = TempDir::Load(m_run->File("work.f3d"));
        // Dropping the last 3 bytes cuts the records while keeping the header.
        std::vector<unsigned char> damaged(work.begin(), work.end() - 3);
        std::vector<unsigned char> newer = work;
        newer[4] = 2;
        m_run->Folder().Write("damaged.f3d", damaged);
        m_run->Folder().Write("newer.f3d", newer);
        const std::vector<unsigned char> previous = autosave == "damaged" ? damaged
                                                    : autosave == "newer" ? newer
                                                                          : work;
        m_run->Folder().Write("Current.f3d", previous);
        // The settings name the file the autosave's task was last saved to.
        const std::string savedIn = m_run->File(autosave == "saved" ? "work.f3d" : "elsewhere.f3d");
        const std::string ini = "[Opt]\nTaskFile=" + savedIn + "\n";
        m_run->Folder().Write("Plenix3D.ini", std::vector<unsigned char>(ini.begin(), ini.end()));

        RecordingMessages &sink = m_run->Messages();
        std::vector<std::string> args;
        if (!argument.isEmpty())
            args.push_back(m_run->File(argument.toStdString()));
        ui::TPlenixForm &f = m_run->Start(args);
        std::vector<std::string> expectedCaptions;
        for (const QString &c : captions)
            expectedCaptions.push_back(c.toStdString());
        QCOMPARE(Captions(sink), expectedCaptions);
        // The keep message comes last, as information, and names the copy Current-1.f3d.
        if (kept) {
            QCOMPARE(sink.messages.back().icon, dialogs::MessageIcon::Information);
            QVERIFY(sink.messages.back().text.find("Current-1.f3d") != std::string::npos);
        }
        // A change in this run, so that the exit writes a new autosave over Current.f3d.
        Stroke(f, {{4, 4, 0}});
        m_run->Stop();

        // The copy exists exactly when the row expects it, and then holds the previous bytes
        // unchanged.
        const bool backup = std::filesystem::exists(m_run->File("Current-1.f3d"));
        QCOMPARE(backup, kept);
        if (kept)
            QCOMPARE(TempDir::Load(m_run->File("Current-1.f3d")), previous);
        // The new autosave holds this run's task.
        model::TTask task;
        model::EditState edit;
        // The new autosave must be readable and hold at least the stroked cell.
        QVERIFY(model::ReadTaskInto(task, m_run->File("Current.f3d")));
        QVERIFY(task.field().cellCount >= 1);
    }

    // Shift+F11 leaves the previous autosave where it is.
    void closingWithoutSavingMovesNothing()
    {
        WriteTaskFile(m_run->File("Current.f3d"), {"##"});
        const auto previous = TempDir::Load(m_run->File("Current.f3d"));
        RecordingMessages &sink = m_run->Messages();
        // The announcement of the kept autosave is made at start, before it is known how the
        // window will close.
        ui::TPlenixForm &f = m_run->Start({"-"});
        QCOMPARE(Captions(sink), (std::vector<std::string>{kKeptAutosave}));
        // Closing without saving also skips moving the autosave aside, so Current.f3d keeps its
        // bytes and no Current-1.f3d appears.
        f.CloseWithoutSaveAExecute();
        m_run->Stop();
        QCOMPARE(TempDir::Load(m_run->File("Current.f3d")), previous);
        QVERIFY(!std::filesystem::exists(m_run->File("Current-1.f3d")));
    }

    void badStartFileShowsTheReadersMessage()
    {
        const std::string bad = m_run->File("bad.f3d");
        // 30 bytes of 0x11 fail the header check, so the header message is the only one shown.
        m_run->Folder().Write("bad.f3d", std::vector<unsigned char>(30, 0x11));
        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start({bad});
        QCOMPARE(sink.OnlyCaption(), std::string("Неправильный заголовок файла задачи"));
        // The task stays the empty default: only the field record, the editor shown and solving
        // off.
        QCOMPARE(f.Controller().Task.count, 1);
        QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
        QVERIFY(!Widget<SpeedButton>(f, "SolveBt").isEnabled());
    }

    void droppedFiles()
    {
        WriteTaskFile(m_run->File("a.f3d"), {"###"}, {CellsFromRows({"###"})});
        WriteTaskFile(m_run->File("b.f3d"), {"##"});
        ui::TPlenixForm &f = m_run->Start();
        // Messages are recorded only from here on, so start-up messages do not count.
        RecordingMessages &sink = m_run->Messages();
        Drop(f, {QUrl::fromLocalFile(QString::fromStdString(m_run->File("a.f3d"))),
                 QUrl::fromLocalFile(QString::fromStdString(m_run->File("b.f3d")))});
        // Of the two dropped files only a.f3d is loaded: the field's 3 cells plus its figure give
        // count 2.
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(f.Controller().Task.field().cellCount, 3);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, m_run->File("a.f3d"));
        QCOMPARE(f.windowTitle(), TitleWith("a"));
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());

        // A file that is not there changes nothing.
        Drop(f, {QUrl::fromLocalFile(QString::fromStdString(m_run->File("gone.f3d")))});
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, m_run->File("a.f3d"));

        // Broken records: the reader's message, and the task stays.
        std::vector<unsigned char> broken = TempDir::Load(m_run->File("a.f3d"));
        // Cut to 30 bytes: the header of a.f3d survives and its records do not.
        broken.resize(30);
        m_run->Folder().Write("broken.f3d", broken);
        Drop(f, {QUrl::fromLocalFile(QString::fromStdString(m_run->File("broken.f3d")))});
        // The failed drop keeps the loaded task, the solve button, the current file and the title.
        QCOMPARE(sink.OnlyCaption(), std::string("Ошибка в файле задачи"));
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(f.Controller().Task.field().cellCount, 3);
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());
        QCOMPARE(f.Controller().Files.CurrentFileName, m_run->File("a.f3d"));
        QCOMPARE(f.windowTitle(), TitleWith("a"));
    }

    // A start file refused after its header leaves the empty task, and every
    // control shows it: not the header's edit area, modes or name. A refused
    // file named on the command line is not what Save proposes either.
    void refusedStartFile_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("the autosave") << false;
        QTest::newRow("a file named on the command line") << true;
    }
    void refusedStartFile()
    {
        QFETCH(bool, named);
        {
            // A non-default header: area 12 x 5 x 3, OnField and rotation 0. The checks below show
            // that none of it is applied when the file is refused.
            model::EditState edit;
            edit.AreaX = 12;
            edit.AreaY = 5;
            edit.AreaZ = 3;
            edit.OnField = true;
            model::TTask task;
            BuildTask(task, {"##", "##"}, {CellsFromRows({"##"}), CellsFromRows({"##"})});
            task.rotation = 0;
            std::vector<unsigned char> bytes;
            const std::string whole = m_run->File("whole.f3d");
            QVERIFY(model::WriteTaskFile(task, edit, whole, nullptr));
            bytes = TempDir::Load(whole);
            // Cutting 3 bytes lets the header pass and makes the records fail.
            bytes.resize(bytes.size() - 3);
            m_run->Folder().Write(named ? "cut.f3d" : "Current.f3d", bytes);
        }
        // The settings name last.f3d, and the current file must stay that name after the refusal.
        const std::string last = m_run->File("last.f3d");
        const std::string ini = "[Opt]\nTaskFile=" + last + "\n";
        m_run->Folder().Write("Plenix3D.ini", std::vector<unsigned char>(ini.begin(), ini.end()));

        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start(named ? std::vector<std::string>{m_run->File("cut.f3d")}
                                                : std::vector<std::string>{});
        // A damaged autosave is kept aside at exit, and the user is told.
        std::vector<std::string> captions{"Ошибка в файле задачи"};
        // Only a damaged autosave has work to keep aside; a refused named file leaves Current.f3d
        // absent.
        if (!named)
            captions.push_back(kKeptAutosave);
        QCOMPARE(Captions(sink), captions);
        QCOMPARE(f.Controller().Task.count, 1);
        // Rotation 2 with both boxes checked is the default seen at first start, not the header's
        // 0.
        QCOMPARE(f.Controller().Task.rotation, 2);
        QVERIFY(Widget<QCheckBox>(f, "RotateCB").isChecked());
        QVERIFY(Widget<QCheckBox>(f, "FlipCB").isChecked());
        QVERIFY(!f.Controller().Edit.OnField);
        QVERIFY(!Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        QCOMPARE((std::array<int, 3>{f.Controller().Edit.AreaX, f.Controller().Edit.AreaY,
                                     f.Controller().Edit.AreaZ}),
                 (std::array<int, 3>{7, 7, 7}));
        QCOMPARE((std::array<int, 3>{Widget<SpinEdit>(f, "XSE").value(),
                                     Widget<SpinEdit>(f, "YSE").value(),
                                     Widget<SpinEdit>(f, "ZSE").value()}),
                 (std::array<int, 3>{7, 7, 7}));
        QCOMPARE(Widget<PictureView>(f, "Im").image().size(), QSize(7 * 20 + 30, 7 * 150 + 10));
        QCOMPARE(f.windowTitle(), kPlainTitle);
        // The refused cut.f3d does not become the current file, so Save does not offer it.
        QCOMPARE(f.Controller().Files.CurrentFileName, last);
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), QStringLiteral("Нулевое количество фигурок"));

        // The editor paints into the empty field.
        Stroke(f, {{0, 0, 0}});
        // A field cell painted into the reset task reads 1 in the grid.
        QCOMPARE(GridAt(f, 0, 0, 0), 1);
        QCOMPARE(f.Controller().Task.field().cellCount, 1);
    }

    void keyboardActions()
    {
        std::vector<dialogs::HelpKind> shown;
        int hidden = 0;
        // Set before Start so that the window gets these callbacks.
        m_run->companions.showHelp = [&shown](dialogs::HelpKind k) { shown.push_back(k); };
        m_run->companions.hideHelp = [&hidden] { ++hidden; };
        ui::TPlenixForm &f = m_run->Start();
        Activate(f);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(shown, std::vector<dialogs::HelpKind>{dialogs::HelpKind::Program});
        // Escape hides the help once.
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(hidden, 1);
        // HelpBt shows help a second time, as F1 did.
        Click(Widget<SpeedButton>(f, "HelpBt"));
        QCOMPARE(shown.size(), std::size_t{2});
        // Neither F1 nor Escape closes the window in the way Shift+F11 does.
        QVERIFY(!f.NoSaveOnExit);
    }

  private:
    // Created in init and reset in cleanup; the tests use it to start and stop the window and to
    // reach the run's folder and messages.
    std::unique_ptr<FormRun> m_run;
};

// Runs every test slot of StartupTest with the given command line and returns QTest::qExec's
// result, which is non-zero when a test failed.
int RunStartupTests(int argc, char **argv)
{
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
