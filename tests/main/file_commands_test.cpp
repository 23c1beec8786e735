// SPDX-License-Identifier: GPL-3.0-or-later
// The task file commands of the real window: the names the save dialogs
// propose, the question before overwriting, saving and opening again, broken
// files, which change nothing, and clearing the task.
#include "failing_step.h"
#include "solve_fixture.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"

#include <QAction>

#include <cerrno>
#include <fstream>

using namespace testing_support;

namespace {

// The window title when there is no task file. After a save, the file's base name follows it in
// parentheses.
const QString kPlainTitle = QStringLiteral("Заполнение 2 или 3-мерного поля фигурками");

// A flat 3 x 1 field and one figure: standard name 3x1_3-1.
void LoadLine(ui::TPlenixForm &f)
{
    LoadTask(f, {"###"}, {CellsFromRows({"###"})});
}

void Touch(const std::string &folder, const std::string &name)
{
    // The content is a single byte; the proposal tests use the file only to make its name taken.
    std::ofstream(folder + "/" + name + ".f3d") << '\1';
}

// What the window shows of its task and modes.
struct WindowState
{
    // One cell list per record, index 0 being the field, compared together with the colours to
    // catch any change to the task.
    std::vector<std::vector<ui::CellPos>> cells;
    std::vector<std::uint32_t> colours;
    std::vector<int> selected;
    int rotation = 0;
    std::array<int, 3> area{};
    // spins holds the XSE, YSE and ZSE spin edits, checked apart from the edit area values in
    // area.
    std::array<int, 3> spins{};
    bool onField = false;
    bool rotateCB = false, flipCB = false, onFieldCB = false;
    QString title;
    std::string currentFile;
    ui::TMainState state = ui::TMainState::msEdit;
    QString errL, solL;
    bool solveEnabled = false;
    // Compared pixel by pixel, so a refused open must not even repaint the editor differently.
    QImage editor;

    // The editor image is deep-copied with copy(), so later painting in the window cannot change
    // the snapshot.
    static WindowState Of(const ui::TPlenixForm &f)
    {
        WindowState s;
        for (int i = 0; i < f.Controller().Task.count; ++i) {
            s.cells.push_back(CellsOf(f.Controller().Task.records[static_cast<std::size_t>(i)]));
            s.colours.push_back(f.Controller().Task.records[static_cast<std::size_t>(i)].color);
        }
        s.selected = SelectedRecords(f.Controller().Task);
        s.rotation = f.Controller().Task.rotation;
        s.area = {f.Controller().Edit.AreaX, f.Controller().Edit.AreaY, f.Controller().Edit.AreaZ};
        s.spins = {Widget<SpinEdit>(f, "XSE").value(), Widget<SpinEdit>(f, "YSE").value(),
                   Widget<SpinEdit>(f, "ZSE").value()};
        s.onField = f.Controller().Edit.OnField;
        s.rotateCB = Widget<QCheckBox>(f, "RotateCB").isChecked();
        s.flipCB = Widget<QCheckBox>(f, "FlipCB").isChecked();
        s.onFieldCB = Widget<QCheckBox>(f, "OnFieldCB").isChecked();
        s.title = f.windowTitle();
        s.currentFile = f.Controller().Files.CurrentFileName;
        s.state = f.Controller().MainState;
        s.errL = Widget<QLabel>(f, "ErL").text();
        s.solL = Widget<QLabel>(f, "SolL").text();
        s.solveEnabled = Widget<SpeedButton>(f, "SolveBt").isEnabled();
        s.editor = Widget<PictureView>(f, "Im").image().copy();
        return s;
    }
    // Called on the state after an action, with the state from before it. Each field has its own
    // QCOMPARE, so a failure names what changed.
    void Compare(const WindowState &before) const
    {
        QCOMPARE(cells, before.cells);
        QCOMPARE(colours, before.colours);
        QCOMPARE(selected, before.selected);
        QCOMPARE(rotation, before.rotation);
        QCOMPARE(area, before.area);
        QCOMPARE(spins, before.spins);
        QCOMPARE(onField, before.onField);
        QCOMPARE(rotateCB, before.rotateCB);
        QCOMPARE(flipCB, before.flipCB);
        QCOMPARE(onFieldCB, before.onFieldCB);
        QCOMPARE(title, before.title);
        QCOMPARE(currentFile, before.currentFile);
        QCOMPARE(state, before.state);
        QCOMPARE(errL, before.errL);
        QCOMPARE(solL, before.solL);
        QCOMPARE(solveEnabled, before.solveEnabled);
        QVERIFY(editor == before.editor);
    }
};

} // namespace

class FileCommandsTest : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        // Each test slot gets a new window and an empty script. companions.choices routes the
        // window's file dialogs to m_choices, which records each request and answers from
        // saveAnswers or openAnswers.
        m_run = std::make_unique<FormRun>();
        m_choices = {};
        m_run->companions.choices = &m_choices;
    }
    void cleanup() { m_run.reset(); }

    void saveAsProposals_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("proposed");
        // The standard name of the line task that LoadLine loads.
        const QString base = QStringLiteral("3x1_3-1");
        QStringList all = {base};
        // base plus base_1 to base_100 makes 101 names, all of them taken in the last row.
        for (int n = 1; n <= 100; ++n)
            all << base + "_" + QString::number(n);
        QTest::newRow("free") << QStringList{} << base;
        QTest::newRow("taken") << QStringList{base} << base + "_1";
        QTest::newRow("name_1 taken too") << QStringList{base, base + "_1"} << base + "_2";
        // The proposal is the first free name in the order base, base_1, base_2 and so on. A gap
        // at _1 is used before _3, and a taken suffix alone leaves base free.
        QTest::newRow("first gap") << QStringList{base, base + "_2"} << base + "_1";
        QTest::newRow("only a suffix taken") << QStringList{base + "_1"} << base;
        QTest::newRow("all hundred taken") << all << base + "_101";
    }
    void saveAsProposals()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, proposed);
        const std::string tasks = m_run->UserFolder();
        // The names are created in the user folder before the dialog is opened.
        for (const QString &name : existing)
            Touch(tasks, name.toStdString());
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadLine(f);
        Click(Widget<SpeedButton>(f, "SaveAsBt"));
        // saveAnswers is left empty; the test checks only the single request.
        QCOMPARE(m_choices.saveRequests.size(), std::size_t{1});
        const dialogs::FileDialogRequest &r = m_choices.saveRequests[0];
        QCOMPARE(QString::fromStdString(r.fileName), proposed);
        // The dialog starts in the user's task folder, with the f3d filter and default suffix.
        QCOMPARE(r.directory, tasks);
        QCOMPARE(r.title, std::string("Сохранить задачу"));
        QCOMPARE(r.filter, std::string("*.f3d"));
        QCOMPARE(r.defaultSuffix, std::string("f3d"));
    }

    void plainSaveProposals_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("proposed");
        // A name that is not built like a standard one is proposed unchanged.
        QTest::newRow("not standard") << "Current"
                                      << "Current";
        // A standard name that still fits the task keeps its number suffix.
        QTest::newRow("standard, still matching") << "3x1_3-1_7"
                                                  << "3x1_3-1_7";
        // A standard name for another number of figures, or for another box, is replaced by the
        // task's own standard name.
        QTest::newRow("other number of figures") << "3x1_3-2"
                                                 << "3x1_3-1";
        QTest::newRow("other box") << "5x5_3-1"
                                   << "3x1_3-1";
        // A name made only of the box part stays as it is.
        QTest::newRow("only the box named") << "3x1"
                                            << "3x1";
    }
    void plainSaveProposals()
    {
        QFETCH(QString, current);
        QFETCH(QString, proposed);
        const std::string tasks = m_run->UserFolder();
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadLine(f);
        // Sets the current file directly in the user folder, as if the task had been opened from
        // there.
        f.Controller().Files.CurrentFileName = tasks + "/" + current.toStdString() + ".f3d";
        Click(Widget<SpeedButton>(f, "SaveBt"));
        // The button and the menu action both do a plain Save. With two requests recorded, each
        // must propose the same name in the same folder.
        Widget<QAction>(f, "SaveA").trigger();
        QCOMPARE(m_choices.saveRequests.size(), std::size_t{2});
        for (const dialogs::FileDialogRequest &r : m_choices.saveRequests) {
            QCOMPARE(QString::fromStdString(r.fileName), proposed);
            QCOMPARE(r.directory, tasks);
        }
    }

    // The program folder holds the settings and the autosave, never the
    // user's tasks: a task restored from the autosave proposes the last
    // folder used, and a file chosen elsewhere becomes the last folder.
    void neverProposesTheProgramFolder()
    {
        const std::string tasks = m_run->UserFolder();
        ui::TPlenixForm &f = m_run->Start();
        LoadLine(f);
        // The current file is put in the program folder, which Save and Open must not propose.
        f.Controller().Files.CurrentFileName = m_run->File("Current.f3d");
        // With no answers scripted, both dialogs only record their requests.
        m_choices.saveAnswers = {};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        Widget<QAction>(f, "OpenA").trigger();
        QCOMPARE(m_choices.saveRequests.size(), std::size_t{1});
        QCOMPARE(m_choices.saveRequests[0].directory, tasks);
        QCOMPARE(m_choices.openRequests.size(), std::size_t{1});
        QCOMPARE(m_choices.openRequests[0].directory, tasks);

        const std::string other = m_run->File("other");
        std::filesystem::create_directories(other);
        // A save into a new folder outside the user folder makes that folder the current file's
        // folder and the last folder used.
        m_choices.saveAnswers = {other + "/line.f3d"};
        Click(Widget<SpeedButton>(f, "SaveAsBt"));
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, other + "/line.f3d");
        // Moving the current file back to the program folder shows that Open then goes to the last
        // folder used, not to the user folder.
        f.Controller().Files.CurrentFileName = m_run->File("Current.f3d");
        Widget<QAction>(f, "OpenA").trigger();
        QCOMPARE(m_choices.openRequests.size(), std::size_t{2});
        QCOMPARE(m_choices.openRequests[1].directory, other);
    }

    // A saved task opens again as it was; an existing file is only replaced
    // after the question.
    void saveAndOpenAgain()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadLine(f);
        // The modes are saved with the task and must come back when the file is opened.
        Click(Widget<QCheckBox>(f, "FlipCB"));
        const std::string tasks = m_run->UserFolder();
        const std::string file = tasks + "/3x1_3-1.f3d";
        m_choices.saveAnswers = {file};
        RecordingMessages &sink = m_run->Messages();
        Click(Widget<SpeedButton>(f, "SaveAsBt"));
        // The file did not exist, so Save As asks no question.
        QVERIFY(sink.messages.empty());
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, file);
        QCOMPARE(f.windowTitle(), kPlainTitle + " (3x1_3-1)");
        const auto saved = TempDir::Load(file);
        // The whole task file is 47 bytes.
        QCOMPARE(saved.size(), std::size_t{19 + 8 + 6 + 8 + 6});

        // Overwriting asks; No keeps the file as it was.
        Click(Widget<QCheckBox>(f, "RotateCB"));
        // Answering No to the overwrite question must leave the file byte for byte as saved,
        // without the RotateCB change.
        sink.answer = dialogs::MessageResult::No;
        m_choices.saveAnswers = {file};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].caption, std::string("Файл уже существует"));
        QCOMPARE(sink.messages[0].text, std::string("Сохранять?"));
        QCOMPARE(TempDir::Load(file), saved);

        sink.answer = dialogs::MessageResult::Yes;
        // Clear all asks first; Yes leaves only the field record.
        Click(Widget<SpeedButton>(f, "ClearAllBt"));
        QCOMPARE(f.Controller().Task.count, 1);

        // A cancelled dialog opens nothing; then the file comes back. The
        // cleared task is not saved first.
        sink.answer = dialogs::MessageResult::No;
        // With no open answer scripted, the task stays cleared with count 1.
        Widget<QAction>(f, "OpenA").trigger();
        QCOMPARE(f.Controller().Task.count, 1);
        QCOMPARE(m_choices.openRequests.size(), std::size_t{1});
        const dialogs::FileDialogRequest &r = m_choices.openRequests[0];
        QCOMPARE(r.title, std::string("Открыть задачу"));
        QCOMPARE(r.directory, tasks);
        // Open proposes the current file's base name, without .f3d, in the user folder.
        QCOMPARE(r.fileName, std::string("3x1_3-1"));
        m_choices.openAnswers = {file};
        // The file now opens. The figure equals the field, and the check boxes show the modes as
        // they were at the save, before the RotateCB click that was never written.
        Click(Widget<SpeedButton>(f, "OpenBt"));
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), CellsOf(f.Controller().Task.field()));
        QCOMPARE(f.Controller().Task.rotation, 1);
        QVERIFY(Widget<QCheckBox>(f, "RotateCB").isChecked());
        QVERIFY(!Widget<QCheckBox>(f, "FlipCB").isChecked());
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());
        // messages[2] is the save-changes question from the first open. It was answered No, so the
        // cleared task was not written.
        QCOMPARE(sink.messages.size(), std::size_t{4});
        QCOMPARE(sink.messages[2].text, std::string("Сохранить изменения?\n\n3x1_3-1"));
    }

    // A refused file changes nothing: not the task, the edit area, the modes, the
    // check boxes, the spin edits, the title or the file Save proposes; neither
    // while editing nor while browsing. The broken files carry a header whose
    // modes and edit area differ from the task in the window.
    void openBrokenFiles_data()
    {
        // damage picks how kSample10x6 is changed before it is opened. message is the one caption
        // expected, empty for a missing file, which shows none.
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("sample cut short") << 0 << "Ошибка в файле задачи";
        QTest::newRow("too short") << 1 << "Ошибка в файле задачи";
        QTest::newRow("wrong magic") << 2 << "Неправильный заголовок файла задачи";
        QTest::newRow("newer version") << 3 << "Версия файла задачи более новая, чем у программы";
        QTest::newRow("no records") << 4 << "Ошибка в файле задачи";
        QTest::newRow("edit area too long") << 5 << "Ошибка в файле задачи";
        QTest::newRow("missing") << 6 << "";
    }
    void openBrokenFiles()
    {
        QFETCH(int, damage);
        QFETCH(QString, message);
        std::vector<unsigned char> bytes = TempDir::Load(kSample10x6);
        QVERIFY(bytes.size() > 100);
        // Set before any damage, so even a file refused late carries modes that a partial load
        // would show in the window.
        bytes[8] = 0x10 | 0x08; // figures on the field, turns and flips
        switch (damage) {
        case 0:
            // Cases 0 and 1 cut the file to half its length and to 22 bytes. The other cases
            // change single bytes as their row names say.
            bytes.resize(bytes.size() / 2);
            break;
        case 1:
            bytes.resize(22);
            break;
        case 2:
            bytes[0] ^= 1;
            break;
        case 3:
            bytes[4] = 2;
            break;
        case 4:
            bytes[15] = 0;
            break;
        case 5:
            bytes[12] = 31;
            break;
        }
        // The missing case never writes a file, so gone.f3d does not exist.
        const std::string broken =
            damage == 6 ? m_run->File("gone.f3d") : m_run->Folder().Write("broken.f3d", bytes);

        ui::TPlenixForm &f = m_run->Start({"-"});
        // Saving first gives the window a title and a current file that a refused open must keep.
        LoadRow(f, "####", 2);
        const std::string good = m_run->File("good.f3d");
        m_choices.saveAnswers = {good};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        QCOMPARE(f.windowTitle(), kPlainTitle + " (good)");
        // The same open is tried while editing and again while browsing the solutions. The
        // snapshot is taken right before each try.
        for (const bool browsing : {false, true}) {
            if (browsing) {
                Solve(f);
                // Solve switches to browsing. The task has three solutions, and the first is
                // shown.
                QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из 3"));
            }
            const WindowState before = WindowState::Of(f);
            RecordingMessages &sink = m_run->Messages();
            m_choices.openAnswers = {broken};
            Click(Widget<SpeedButton>(f, "OpenBt"));
            QCOMPARE(QString::fromStdString(sink.OnlyCaption()), message);
            // Exactly one message with the expected caption, or none for the missing file.
            QCOMPARE(int(sink.messages.size()), message.isEmpty() ? 0 : 1);
            WindowState::Of(f).Compare(before);
            // While browsing, the grid must still show the current solution.
            if (browsing)
                CheckGridShowsSolution(f);
        }
        // Save proposes the file the task came from.
        m_choices.saveAnswers = {};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        // Save still proposes good, the file the task came from, not the refused one.
        QCOMPARE(m_choices.saveRequests.back().fileName, std::string("good"));
    }

    // A save that fails at any step of the write says so with the system's
    // reason; the file keeps its content and the title and the current file
    // stay as they were.
    void aFailedSaveKeepsTheFile()
    {
        using support::WriteStep;
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        const std::string good = m_run->File("good.f3d");
        m_choices.saveAnswers = {good};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        const std::vector<unsigned char> saved = TempDir::Load(good);
        Click(Widget<QCheckBox>(f, "RotateCB"));
        // The RotateCB change makes the task's bytes differ from the file, so a file still equal
        // to saved shows that no partial write reached it.
        QVERIFY(model::TaskBytes(f.Controller().Task, f.Controller().Edit) != saved);
        // Each pass makes the write fail at one step: creating the temporary file, writing,
        // syncing or renaming.
        for (const WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write,
                                     WriteStep::SyncFile, WriteStep::Rename}) {
            const QString title = f.windowTitle();
            // The injected fault fails the write at this step, and the reason expected is the
            // system text for EIO.
            f.Controller().FileWriteFault = FailAt(step);
            RecordingMessages &sink = m_run->Messages();
            // messages[0] is the overwrite question and messages[1] is the warning.
            sink.answer = dialogs::MessageResult::Yes; // replace the existing file
            m_choices.saveAnswers = {good};
            Click(Widget<SpeedButton>(f, "SaveBt"));
            QCOMPARE(sink.messages.size(), std::size_t{2});
            QCOMPARE(sink.messages[1].icon, dialogs::MessageIcon::Warning);
            QCOMPARE(sink.messages[1].caption, std::string(support::kCannotWriteFile));
            QCOMPARE(sink.messages[1].text, good);
            QCOMPARE(sink.messages[1].reason, support::SystemErrorText(EIO));
            QVERIFY(TempDir::Load(good) == saved);
            // The title and the current file are the ones from before the failed save.
            QCOMPARE(f.windowTitle(), title);
            QCOMPARE(f.Controller().Files.CurrentFileName, good);
        }
        // Clears the injected fault so that later writes are not failed.
        f.Controller().FileWriteFault = {};
    }

    void clearAll()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        // Clear all is tried while browsing the solutions.
        Solve(f);
        const QString title = f.windowTitle();
        const std::string current = f.Controller().Files.CurrentFileName;
        RecordingMessages &sink = m_run->Messages();
        // No keeps everything: the window is still browsing and has four records.
        sink.answer = dialogs::MessageResult::No;
        Click(Widget<SpeedButton>(f, "ClearAllBt"));
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].caption, std::string());
        QCOMPARE(sink.messages[0].text, std::string("Очистить условия задачи?"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        QCOMPARE(f.Controller().Task.count, 4);

        sink.answer = dialogs::MessageResult::Yes;
        // Yes returns to editing with only an empty field, in the field colour, as the single
        // record, and with rotation 0.
        Click(Widget<SpeedButton>(f, "ClearAllBt"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        QCOMPARE(f.Controller().Task.count, 1);
        QCOMPARE(f.Controller().Task.field().cellCount, 0);
        QCOMPARE(f.Controller().Task.field().color, model::FieldColor);
        QVERIFY(f.Controller().Task.single == &f.Controller().Task.field());
        QCOMPARE(f.Controller().Task.rotation, 0);
        // The title and the current file name stay the same through the clear.
        QCOMPARE(f.windowTitle(), title);
        QCOMPARE(f.Controller().Files.CurrentFileName, current);
        // The editor grid is empty, and the check again reports zero figures.
        QCOMPARE(GridAt(f, 0, 0, 0), 0);
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), QStringLiteral("Нулевое количество фигурок"));
    }

  private:
    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
};

// Runs every private slot of FileCommandsTest with qExec, passing argc and argv so that QTest's
// command line options apply.
int RunFileCommandsTests(int argc, char **argv)
{
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "file_commands_test.moc"
