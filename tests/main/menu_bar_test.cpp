// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of the main window: the designed client area below it, pixel
// for pixel, and the designed window alone without it, also in the stored
// placement; the menus with their keys, no key given twice, items and keys
// that follow the buttons, the recent files, "О программе", the keys shown in
// context menus, and the sample chooser at the very first start.
#include "solve_fixture.h"
#include "support/settings/win_position.h"
#include "support/version.h"
#include "test_suites.h"
#include "ui/dialogs/sample_folder.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/main/start_options.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QStyleHints>

#include <filesystem>
#include <fstream>
#include <map>

using namespace testing_support;

namespace {

// One menu entry as the user would see it just after opening the menu: its text and whether it can
// be chosen.
struct Item
{
    QString text; // empty for a separator
    bool enabled = false;
};

// Opens the menu as the bar does, so that its items take their state, and
// returns them.
std::vector<Item> Open(QMenu &menu)
{
    // popup emits aboutToShow, where the window can set item states; the menu is read while open
    // and then closed again, so the next call opens it afresh.
    menu.popup(QPoint(0, 0));
    std::vector<Item> items;
    for (const QAction *a : menu.actions())
        items.push_back({a->isSeparator() ? QString() : a->text(), a->isEnabled()});
    menu.close();
    return items;
}

// Only the texts of one Open, in menu order, with separators as empty strings.
QStringList Texts(QMenu &menu)
{
    QStringList texts;
    for (const Item &item : Open(menu))
        texts << item.text;
    return texts;
}

// The item whose text starts with `start`, after the menu was opened.
QAction &ItemOf(QMenu &menu, const QString &start)
{
    // Opening and closing the menu first lets its items update; the action is returned with the
    // menu shut, so a trigger() on it acts as a click would.
    menu.popup(QPoint(0, 0));
    menu.close();
    // The first item whose text starts with the prefix wins, so a prefix must match one item only,
    // e.g. "С&лед" and not "П".
    for (QAction *a : menu.actions())
        if (a->text().startsWith(start))
            return *a;
    // When nothing matches, the assert stops the whole run; the return after it only satisfies the
    // return type.
    QTEST_ASSERT_X(false, "ItemOf", qPrintable(start));
    return *menu.menuAction();
}

bool ItemEnabled(QMenu &menu, const QString &start)
{
    return ItemOf(menu, start).isEnabled();
}

// Shortcuts reach the window only while it is active, so it is activated and awaited first; a
// failed QVERIFY here leaves this helper, not the calling test.
void PressKey(ui::TPlenixForm &f, int key, Qt::KeyboardModifiers modifiers = {})
{
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key(key), modifiers);
}

// A 2×3 field with its lower middle cell empty, holding one lying and one standing domino; loaded
// as a saved task.
void LoadDominoes(ui::TPlenixForm &f)
{
    LoadTask(f, {"###", "#.#"}, {CellsFromRows({"##"}), CellsFromRows({"#", "#"})});
}

} // namespace

// Each test gets a new FormRun whose window asks the scripted choice dialogs instead of showing
// file dialogs.
class MenuBarTest : public QObject
{
    Q_OBJECT

  private slots:
    // Runs before each test, so program folder, settings and scripted answers never carry over
    // from one test to the next.
    void init()
    {
        m_run = std::make_unique<FormRun>();
        m_choices = {};
        m_run->companions.choices = &m_choices;
    }
    // The window is destroyed here, so its shutdown runs before the next test's window starts.
    void cleanup() { m_run.reset(); }

    // The designed window is 698×619; with the bar shown the window grows by exactly the bar's
    // height and the client panel below it must match the barless grab pixel for pixel.
    void clientAreaIsTheDesignedWindowWithOrWithoutTheBar()
    {
        // A second run with its own folder, so its stored MenuBar=false does not reach m_run's
        // settings.
        FormRun alone;
        alone.StoreMenuBar(false);
        ui::TPlenixForm &a = alone.Start({"-"});
        LoadDominoes(a);
        QCOMPARE(a.size(), QSize(698, 619));
        QVERIFY(a.MenuBar()->isHidden());
        QCOMPARE(a.MenuBarHeight(), 0);
        QCOMPARE(Widget<QWidget>(a, "ClientP").geometry(), QRect(0, 0, 698, 619));
        const QImage without = Widget<QWidget>(a, "ClientP").grab().toImage();

        ui::TPlenixForm &b = m_run->Start({"-"});
        LoadDominoes(b);
        const int bar = b.MenuBarHeight();
        QVERIFY(bar > 10);
        QVERIFY(b.MenuBar()->isVisible());
        QCOMPARE(b.MenuBar()->geometry(), QRect(0, 0, 698, bar));
        QCOMPARE(b.size(), QSize(698, 619 + bar));
        QCOMPARE(Widget<QWidget>(b, "ClientP").geometry(), QRect(0, bar, 698, 619));
        // The grabs compare only because both windows hold the same task at the same size.
        QCOMPARE(Widget<QWidget>(b, "ClientP").grab().toImage(), without);
        // The bar stretches with the window; the client area keeps the rest.
        b.resize(800, 700 + bar);
        // After a resize to 800×(700+bar), the bar spans the full width and the client panel gets
        // the remaining 800×700, so ColP's last row is 699.
        QCOMPARE(b.MenuBar()->width(), 800);
        QCOMPARE(Widget<QWidget>(b, "ClientP").geometry(), QRect(0, bar, 800, 700));
        QCOMPARE(Widget<QWidget>(b, "ColP").geometry().bottom(), 699);
    }

    // The stored placement is the client size: a window of 760×(650+bar) stores 760×650, a next
    // start without the bar is 760×650, and one with it is 650+bar high.
    void storedPlacementIsThatOfTheClientArea()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        const int bar = f.MenuBarHeight();
        f.resize(760, 650 + bar);
        // Stop destroys the window; its shutdown writes the settings read just below.
        m_run->Stop();
        {
            // The reader lives only in this block, ending before StoreMenuBar writes the same
            // file.
            const settings::IniFile ini(m_run->Dir() + settings::kSettingsFileName);
            const auto stored = settings::ParseWinPosition(ini.ReadString("0", "WinPosition", ""));
            QVERIFY(stored);
            QCOMPARE(stored->width, 760);
            QCOMPARE(stored->height, 650);
            // The bar, shown at stop, is stored as "1".
            QCOMPARE(ini.ReadString("Opt", "MenuBar", ""), std::string("1"));
        }
        m_run->StoreMenuBar(false);
        QCOMPARE(m_run->Start({"-"}).size(), QSize(760, 650));
        m_run->Stop();
        m_run->StoreMenuBar(true);
        ui::TPlenixForm &g = m_run->Start({"-"});
        QCOMPARE(Widget<QWidget>(g, "ClientP").size(), QSize(760, 650));
        QCOMPARE(g.height(), 650 + bar);
    }

    // Each item text carries its keys after a tab, several keys joined by ", "; a submenu such as
    // "&Недавние файлы" shows as its title only.
    void menusListTheirItemsWithTheirKeys()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        QStringList titles;
        for (const QAction *a : f.MenuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&Файл", "&Правка", "&Вид", "&Решение", "&Справка"}));
        // Menu object name and its expected texts; "" stands where a separator is.
        const std::pair<const char *, QStringList> menus[] = {
            {"FileMenu",
             {"&Открыть…\tF3, Ctrl+O", "&Недавние файлы", "&Примеры задач…\tF4", "",
              "&Сохранить\tF2, Ctrl+S", "Сохранить &как…\tCtrl+Shift+S", "", "&Экспорт",
              "Продолжить поиск", "", "В&ыход\tCtrl+Q"}},
            {"EditMenu",
             {"&Отменить\tCtrl+Z", "&Повторить\tCtrl+Y, Ctrl+Shift+Z", "",
              "Повернуть вокруг оси &X\tF5", "Повернуть вокруг оси &Y\tF6",
              "Повернуть вокруг оси &Z\tF7", "Отр&азить\tF8", "", "О&чистить выделенное",
              "Очистить &условия задачи…"}},
            {"ViewMenu", {"&Масштаб", "&По размеру окна", "&3-мерный показ"}},
            {"ZoomMenu",
             {"&Увеличить\tCtrl++, Ctrl+=", "У&меньшить\tCtrl+-", "&Исходный масштаб\tCtrl+0"}},
            {"SolveMenu",
             {"&Решить\tF9", "", "П&ервое решение\tCtrl+Home", "Пре&дыдущее решение\tCtrl+PgUp",
              "С&ледующее решение\tCtrl+PgDown", "П&оследнее решение\tCtrl+End", "",
              "Ост&авить на поле\tCtrl+L"}},
            {"HelpMenu", {"&Справка\tF1", "&О программе"}},
        };
        for (const auto &[name, texts] : menus)
            QCOMPARE(Texts(Widget<QMenu>(f, name)), texts);
        // The menus show the key of an action that carries its own.
        QCOMPARE(Widget<QAction>(f, "ContinueA").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    // Every action's keys go into one map; an emplace that finds the key taken fails, naming the
    // key and both actions.
    void noKeyIsGivenTwice()
    {
        // Two actions with one key would both stay silent.
        ui::TPlenixForm &f = m_run->Start({"-"});
        std::map<QKeySequence, QString> owners;
        for (const QAction *a : f.findChildren<QAction *>())
            for (const QKeySequence &key : a->shortcuts()) {
                const auto [it, fresh] = owners.emplace(key, a->objectName());
                QVERIFY2(fresh, qPrintable(key.toString() + " of " + a->objectName() + " and " +
                                           it->second));
            }
        // A lower bound on distinct keys, so the loop cannot pass merely because no action has
        // any.
        QVERIFY(owners.size() >= 16);
    }

    // Each solve item must be enabled exactly when its button is both enabled and visible, in
    // editing, after solving, while browsing and after taking a solution over.
    void itemsAndKeysFollowTheButtons()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        QMenu &solve = Widget<QMenu>(f, "SolveMenu");
        // Button name with a prefix of its item; "&" for SolveBt matches the first item, whose
        // text switches between "&Решить" and "&Вернуться к редактированию".
        const std::pair<const char *, const char *> mirrored[] = {
            {"SolveBt", "&"},       {"FirstSolBt", "П&ерв"}, {"PrevSolBt", "Пре&д"},
            {"NextSolBt", "С&лед"}, {"LastSolBt", "П&осл"},  {"Edit1Bt", "Ост&"},
        };
        // Re-opens the menu for every pair, so each check sees states as they are right now.
        const auto checkMirrored = [&] {
            for (const auto &[button, item] : mirrored) {
                const SpeedButton &b = Widget<SpeedButton>(f, button);
                QCOMPARE(ItemEnabled(solve, QString::fromUtf8(item)),
                         b.isEnabled() && b.isVisibleTo(&f));
            }
        };
        checkMirrored();
        // The start with "-" leaves no task, so there is nothing to solve and F9 must keep the
        // editor.
        QVERIFY(!ItemEnabled(solve, "&Решить"));
        // A key whose button is disabled does nothing.
        PressKey(f, Qt::Key_F9);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);

        LoadRow(f, "####", 2); // three solutions
        checkMirrored();
        QVERIFY(ItemEnabled(solve, "&Решить\tF9"));
        PressKey(f, Qt::Key_F9);
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(f.Controller().SolutionCount(), 3);
        checkMirrored();
        // While browsing, the first item returns to editing on F9; at solution 0 "Первое" is off
        // and "Следующее" is on.
        QVERIFY(ItemEnabled(solve, "&Вернуться к редактированию\tF9"));
        QVERIFY(!ItemEnabled(solve, "П&ерв"));
        QVERIFY(ItemEnabled(solve, "С&лед"));

        // The item moves the browse exactly as NextSolBt would, from 0 to 1.
        ItemOf(solve, "С&лед").trigger();
        QCOMPARE(f.Controller().ShownSolution, 1);
        PressKey(f, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.Controller().ShownSolution, 2);
        checkMirrored();
        PressKey(f, Qt::Key_PageDown, Qt::ControlModifier); // the last one: nothing
        QCOMPARE(f.Controller().ShownSolution, 2);
        PressKey(f, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f.Controller().ShownSolution, 1);
        PressKey(f, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.Controller().ShownSolution, 0);

        // Ctrl+L takes the solution over as Edit1Bt does, question and all.
        const RecordingMessages &said = m_run->Messages();
        // The recorder was refreshed just before, so the one message is the question Ctrl+L asks;
        // answered by default, it takes the solution over.
        PressKey(f, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(said.messages.size(), std::size_t{1});
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        QVERIFY(f.Controller().Edit.OnField);
        checkMirrored();
        // While editing the browsing keys do nothing.
        PressKey(f, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        // Taking the solution over is an undoable step, so Undo is on.
        QVERIFY(ItemEnabled(Widget<QMenu>(f, "EditMenu"), "&Отменить"));
    }

    // The hooks record what the window asks of the 3D view; "По размеру окна" is enabled only
    // while 3D is on, and the item, Is3DBt and Is3D stay in step.
    void viewItemsReachThe3DWindow()
    {
        bool shown = false;
        int fits = 0;
        m_run->companions.show3D = [&](bool on) { shown = on; };
        m_run->companions.fit3D = [&] { ++fits; };
        ui::TPlenixForm &f = m_run->Start({"-"});
        QMenu &view = Widget<QMenu>(f, "ViewMenu");
        QVERIFY(!ItemEnabled(view, "&По размеру"));
        QVERIFY(!ItemOf(view, "&3-мерный").isChecked());
        QVERIFY(ItemEnabled(view, "&Масштаб"));
        ItemOf(view, "&3-мерный").trigger();
        QVERIFY(shown && f.Is3D);
        QVERIFY(Widget<SpeedButton>(f, "Is3DBt").isChecked());
        QVERIFY(ItemOf(view, "&3-мерный").isChecked());
        ItemOf(view, "&По размеру").trigger();
        QCOMPARE(fits, 1);
        ItemOf(view, "&3-мерный").trigger();
        QVERIFY(!shown && !f.Is3D);
        QVERIFY(!ItemEnabled(view, "&По размеру"));
    }

    // Save and Save As write a and b, giving [b, a]; opening a moves it to the front, [a, b]. In
    // menus "&" marks the mnemonic, so "b&c" shows doubled as "b&&c".
    void recentFilesAreListedNewestFirstAndMissingOnesRemoved()
    {
        const std::string tasks = m_run->UserFolder();
        const std::string a = tasks + "/a.f3d";
        const std::string b = tasks + "/b&c.f3d";
        ui::TPlenixForm &f = m_run->Start({"-"});
        QMenu &recent = Widget<QMenu>(f, "RecentMenu");
        // Opening the File menu updates the recent submenu, which stays disabled while the list is
        // empty.
        Open(Widget<QMenu>(f, "FileMenu"));
        QVERIFY(!recent.isEnabled());

        LoadTask(f, {"###"}, {CellsFromRows({"###"})});
        // Answers are taken in order: Save, with no file name yet, gets a and Save As gets b.
        m_choices.saveAnswers = {a, b};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        Click(Widget<SpeedButton>(f, "SaveAsBt"));
        m_choices.openAnswers = {a};
        Click(Widget<SpeedButton>(f, "OpenBt"));
        QCOMPARE(f.RecentFiles().Files(), (std::vector<std::string>{a, b}));
        Open(Widget<QMenu>(f, "FileMenu"));
        QVERIFY(recent.isEnabled());
        QCOMPARE(Texts(recent), QStringList({QString::fromStdString("&1 " + a),
                                             QString::fromStdString("&2 " + tasks + "/b&&c.f3d"),
                                             "", "Убрать &отсутствующие", "О&чистить список"}));
        // "Убрать отсутствующие" is enabled only when some listed file is gone.
        QVERIFY(!ItemEnabled(recent, "Убрать"));

        // A file that is gone is marked; choosing it offers to take it off.
        std::filesystem::remove(b);
        QCOMPARE(Texts(recent)[1], QString::fromStdString("&2 " + tasks + "/b&&c.f3d (нет файла)"));
        QVERIFY(ItemEnabled(recent, "Убрать"));
        // Declining the offer keeps both entries; the fresh recorder then holds only the accepted
        // question, whose text names the missing file.
        m_run->Messages().answer = dialogs::MessageResult::No;
        ItemOf(recent, "&2").trigger();
        QCOMPARE(f.RecentFiles().Files().size(), std::size_t{2});
        RecordingMessages &said = m_run->Messages();
        said.answer = dialogs::MessageResult::Yes;
        ItemOf(recent, "&2").trigger();
        QCOMPARE(said.messages.size(), std::size_t{1});
        QVERIFY(said.messages[0].text.find(b) != std::string::npos);
        QCOMPARE(f.RecentFiles().Files(), (std::vector<std::string>{a}));

        // An entry opens its file; the list survives the program.
        LoadTask(f, {"#"}, {CellsFromRows({"#"})});
        // Opening a replaces the one-cell task with the three-cell one saved before.
        ItemOf(recent, "&1").trigger();
        QCOMPARE(f.Controller().Files.CurrentFileName, a);
        QCOMPARE(f.Controller().Task.field().cellCount, 3);
        // The list is written at stop and read back at the next start.
        m_run->Stop();
        ui::TPlenixForm &g = m_run->Start({"-"});
        QCOMPARE(g.RecentFiles().Files(), (std::vector<std::string>{a}));
        // A file named on the command line counts as opened.
        const std::string c = tasks + "/c.f3d";
        std::filesystem::copy_file(a, c);
        m_run->Stop();
        // c, a copy of a, is given on the command line and goes to the front: [c, a].
        QCOMPARE(m_run->Start({c}).RecentFiles().Files(), (std::vector<std::string>{c, a}));
        ItemOf(Widget<QMenu>(m_run->form(), "RecentMenu"), "О&чистить").trigger();
        QVERIFY(m_run->form().RecentFiles().Empty());
    }

    void aboutBoxNamesVersionLicenceAndFolders()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        // A reference to the fresh recorder's list, so it sees only the messages shown after this
        // line.
        const std::vector<RecordedMessage> &said = m_run->Messages().messages;
        ItemOf(Widget<QMenu>(f, "HelpMenu"), "&О программе").trigger();
        QCOMPARE(said.size(), std::size_t{1});
        QCOMPARE(said[0].caption, std::string("О программе Plenix3D"));
        // Each part must appear somewhere in the about text: version, licence, the settings file
        // in the program folder and the samples folder.
        for (const std::string &part :
             {std::string("Версия ") + support::kVersion,
              std::string("GNU GPL версии 3 или более поздней (GPL-3.0-or-later)"),
              m_run->Dir() + settings::kSettingsFileName, dialogs::SamplesDir()})
            QVERIFY2(said[0].text.find(part) != std::string::npos, part.c_str());
    }

    void contextMenusShowTheirKeys()
    {
        // As on a desktop that hides keys in context menus unless asked.
        QStyleHints *hints = QGuiApplication::styleHints();
        // The hint is restored before the compare, because a failing QCOMPARE returns at once and
        // would leave it off for later tests.
        const bool before = hints->showShortcutsInContextMenus();
        hints->setShowShortcutsInContextMenus(false);
        ui::TPlenixForm &f = m_run->Start({"-"});
        QStringList hidden;
        for (const char *name : {"SamplesA", "ContinueA"})
            if (!Widget<QAction>(f, name).isShortcutVisibleInContextMenu())
                hidden << name;
        hints->setShowShortcutsInContextMenus(before);
        QCOMPARE(hidden, QStringList());
    }

    // Samples are offered only with no arguments and no settings file; any argument, even "-", or
    // an existing file turns the offer off, and arguments pass through as given.
    void startOptionsOfferTheSamplesOnlyAtTheVeryFirstStart()
    {
        const std::string dir = m_run->Dir();
        QVERIFY(ui::ProgramStartOptions(dir, {}).offerSamples);
        QVERIFY(!ui::ProgramStartOptions(dir, {"task.f3d"}).offerSamples);
        QVERIFY(!ui::ProgramStartOptions(dir, {"-"}).offerSamples);
        // A settings file with just an empty [Opt] section is enough to count as a later start.
        std::ofstream(dir + settings::kSettingsFileName) << "[Opt]\n";
        QVERIFY(!ui::ProgramStartOptions(dir, {}).offerSamples);
        QCOMPARE(ui::ProgramStartOptions(dir, {"x"}).arguments, std::vector<std::string>{"x"});
    }

    // The hook answers with kSample10x6, whose field of 60 cells replaces the empty task.
    void firstStartOpensTheSampleChooserOverTheEmptyTask()
    {
        int asked = 0;
        m_run->companions.chooseSample = [&]() -> std::optional<std::string> {
            ++asked;
            return kSample10x6;
        };
        m_run->offerSamples = true;
        ui::TPlenixForm &f = m_run->Start();
        // The chooser is asked only after Start returns, so events are run until the hook has been
        // called.
        QVERIFY(SpinUntil([&] { return asked > 0; }));
        QCOMPARE(asked, 1);
        QCOMPARE(f.Controller().Task.field().cellCount, 60);
        // Later starts, and a first start with a task, do not ask.
        m_run->Stop();
        m_run->offerSamples = false;
        m_run->Start();
        // Runs events for a while, so a deferred chooser would have been called by now.
        QTest::qWait(50);
        QCOMPARE(asked, 1);
        m_run->Stop();
        m_run->offerSamples = true;
        m_run->Start(); // the autosave of the last run is read
        QTest::qWait(50);
        QCOMPARE(asked, 1);
    }

  private:
    // A new run per test; m_choices outlives each window, which holds a pointer to it.
    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
};

int RunMenuBarTests(int argc, char **argv)
{
    MenuBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "menu_bar_test.moc"
