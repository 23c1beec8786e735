// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of the main window: "Файл", "Правка", "Вид", "Решение" and
// "Справка", whose items run the window's own commands (its buttons and keys)
// and show their keys. An item is enabled exactly when its command can be
// given, as of the moment its menu opens; a key whose command cannot be given
// does nothing, as a click on the disabled button would. "Opt"/"MenuBar"=0
// hides the bar and leaves the window as designed, keys and all.
#include "model/record_turn.h"
#include "support/paths.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/sample_folder.h"
#include "ui/main/main_settings.h"
#include "ui/main/plenix_form.h"
#include "ui/main/speed_button.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

namespace ui {
namespace {

// Width in pixels given to elidedText for each recent file name; the full name is still shown as
// the item's tooltip.
constexpr int kRecentNameWidth = 480; // longer names lose their middle in "Недавние файлы"

// The item's text with the keys of `keys` after a tab, where menus show keys.
QString WithKeys(const QString &text, const QAction *keys)
{
    // A null action or one with no shortcuts leaves the text unchanged. Several keys are joined
    // with ", " after a single tab, and each is named in the platform's native spelling.
    if (!keys || keys->shortcuts().isEmpty())
        return text;
    QStringList names;
    for (const QKeySequence &key : keys->shortcuts())
        names << key.toString(QKeySequence::NativeText);
    return text + QLatin1Char('\t') + names.join(QStringLiteral(", "));
}

// The name is resolved against the current directory so that a stored entry still names the same
// file after the working directory changes. If resolution fails, the name is kept as given.
std::string AbsoluteName(const std::string &fileName)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(support::ToPath(fileName), error);
    return error ? fileName : support::FromPath(path);
}

} // namespace

// Must run before BuildMenuBar, because the menu items read these actions' shortcuts for their
// labels and call trigger() on SaveAsA, SolveA, the browse actions and Edit1A.
void TPlenixForm::CreateMenuCommands()
{
    // Each action is added to the window itself, not to a menu, so its key works even when the bar
    // is hidden. ApplicationShortcut makes the key fire whenever any window of the application is
    // active.
    const auto action = [this](QKeySequence key, std::function<void()> run) {
        auto *a = new QAction(this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return a;
    };
    // Save As is not clicked; it checks the button's availability and then saves directly, the
    // same test a click on the disabled button would fail.
    SaveAsA = action(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        if (CommandAvailable(*SaveAsBt))
            SaveTask(true);
    });
    // Exit has no availability test; close() goes through the window's own close handling.
    ExitA = action(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    SolveA = action(QKeySequence(Qt::Key_F9), [this] { ClickIfAvailable(*SolveBt); });
    FirstSolA =
        action(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ClickIfAvailable(*FirstSolBt); });
    PrevSolA =
        action(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { ClickIfAvailable(*PrevSolBt); });
    NextSolA =
        action(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { ClickIfAvailable(*NextSolBt); });
    LastSolA =
        action(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { ClickIfAvailable(*LastSolBt); });
    Edit1A = action(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClickIfAvailable(*Edit1Bt); });
    // F10 opens the menu bar as on the common desktops (Alt alone does too).
    MenuKeyA = action(QKeySequence(Qt::Key_F10), [this] {
        // F10 acts only when the bar takes space in the window (it exists, is shown and is not
        // native) and this window is active. Making the File menu's action active opens that menu.
        if (MainMenu && MenuBarHeight() > 0 && isActiveWindow())
            MainMenu->setActiveAction(FileMenu->menuAction());
    });
}

bool TPlenixForm::CommandAvailable(const QWidget &control) const
{
    // isVisibleTo(this) is false when the control or any ancestor up to the form is hidden, so a
    // hidden but enabled button counts as unavailable. The test does not depend on whether the
    // form itself is shown yet.
    return control.isEnabled() && control.isVisibleTo(this);
}

void TPlenixForm::ClickIfAvailable(QAbstractButton &button)
{
    // click() runs the button's own clicked handler, so a key or menu item takes the same path as
    // a mouse click.
    if (CommandAvailable(button))
        button.click();
}

QAction *TPlenixForm::AddMenuItem(QMenu &menu, const QString &text, std::function<void()> run,
                                  std::function<bool()> available, const QAction *keys)
{
    // The keys only appear in the label; the item gets no shortcut of its own, so a key fires
    // once, through the window's action. An item with no rule stays enabled, while a rule is
    // checked by UpdateMenus each time a top menu opens.
    QAction *item = menu.addAction(WithKeys(text, keys));
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (available)
        m_menuRules.push_back({item, std::move(available)});
    return item;
}

int TPlenixForm::MenuBarHeight() const
{
    // A native menu bar is drawn outside the window and a hidden one takes no room, so both count
    // as 0. This value gates F10 and the window's growth.
    if (!MainMenu || !m_menuBarShown || MainMenu->isNativeMenuBar())
        return 0;
    return MainMenu->sizeHint().height();
}

void TPlenixForm::BuildMenuBar(bool shown)
{
    // Stored before anything calls MenuBarHeight, which reads it. The bar is built even when it
    // will be hidden.
    m_menuBarShown = shown;
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto menu = [this](QMenu *parent, const QString &title, const char *name) {
        QMenu *m = parent ? parent->addMenu(title) : MainMenu->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // True in every state except solving.
    const auto editing = [this] { return m_ctl.MainState != TMainState::msSolve; };

    FileMenu = menu(nullptr, QStringLiteral("&Файл"), "FileMenu");
    AddMenuItem(
        *FileMenu, QStringLiteral("&Открыть…"), [this] { OpenBtClick(); },
        [this] { return CommandAvailable(*OpenBt); }, OpenA);
    RecentMenu = menu(FileMenu, QStringLiteral("&Недавние файлы"), "RecentMenu");
    RecentMenu->setToolTipsVisible(true);
    AddMenuItem(
        *FileMenu, QStringLiteral("&Примеры задач…"), [this] { SamplesAExecute(); }, editing,
        SamplesA);
    FileMenu->addSeparator();
    AddMenuItem(
        *FileMenu, QStringLiteral("&Сохранить"), [this] { SaveTask(false); },
        [this] { return CommandAvailable(*SaveBt); }, SaveA);
    // The item triggers SaveAsA, so the menu and the key share one path, including its
    // availability test.
    AddMenuItem(
        *FileMenu, QStringLiteral("Сохранить &как…"), [this] { SaveAsA->trigger(); },
        [this] { return CommandAvailable(*SaveAsBt); }, SaveAsA);
    FileMenu->addSeparator();
    ExportSubmenu = menu(FileMenu, QStringLiteral("&Экспорт"), "ExportMenu");
    // ContinueA is added as it is, keeping its own text, key and enabled state, with no rule here.
    FileMenu->addAction(ContinueA);
    FileMenu->addSeparator();
    AddMenuItem(
        *FileMenu, QStringLiteral("В&ыход"), [this] { close(); }, {}, ExitA);

    EditMenu = menu(nullptr, QStringLiteral("&Правка"), "EditMenu");
    AddMenuItem(
        *EditMenu, QStringLiteral("&Отменить"), [this] { UndoAExecute(); },
        [this] {
            // While a stroke is in progress, Undo and Redo stay enabled even if the history has
            // nothing yet to undo or redo.
            return m_ctl.MainState != TMainState::msSolve &&
                   (m_ctl.History->CanUndo() || m_ctl.History->InStroke());
        },
        UndoA);
    AddMenuItem(
        *EditMenu, QStringLiteral("&Повторить"), [this] { RedoAExecute(); },
        [this] {
            return m_ctl.MainState != TMainState::msSolve &&
                   (m_ctl.History->CanRedo() || m_ctl.History->InStroke());
        },
        RedoA);
    EditMenu->addSeparator();
    AddTurnItems(*EditMenu);
    AddMenuItem(
        *EditMenu, QStringLiteral("О&чистить выделенное"), [this] { ClickIfAvailable(*ClearBt); },
        [this] { return CommandAvailable(*ClearBt); });
    AddMenuItem(
        *EditMenu, QStringLiteral("Очистить &условия задачи…"),
        [this] { ClickIfAvailable(*ClearAllBt); },
        [this] { return CommandAvailable(*ClearAllBt); });

    ViewMenu = menu(nullptr, QStringLiteral("&Вид"), "ViewMenu");
    ZoomMenu = menu(ViewMenu, QStringLiteral("&Масштаб"), "ZoomMenu");
    AddZoomItems(*ZoomMenu);
    ZoomMenu->setEnabled(!ZoomMenu->isEmpty());
    AddMenuItem(
        *ViewMenu, QStringLiteral("&По размеру окна"),
        [this] {
            // fit3D may be empty, so both the run and the rule test it along with Is3D.
            if (Is3D && m_companions.fit3D)
                m_companions.fit3D();
        },
        [this] { return Is3D && static_cast<bool>(m_companions.fit3D); });
    Show3DItem = AddMenuItem(
        *ViewMenu, QStringLiteral("&3-мерный показ"), [this] { ClickIfAvailable(*Is3DBt); },
        [this] { return CommandAvailable(*Is3DBt); });
    // Each time a menu opens, UpdateMenus copies the check mark from Is3DBt, so a toggle the menu
    // makes by itself lasts only until then.
    Show3DItem->setCheckable(true);

    SolveMenu = menu(nullptr, QStringLiteral("&Решение"), "SolveMenu");
    SolveItem = AddMenuItem(
        *SolveMenu, QStringLiteral("&Решить"), [this] { SolveA->trigger(); },
        [this] { return CommandAvailable(*SolveBt); }, SolveA);
    SolveMenu->addSeparator();
    // Matched by index with browseTexts, so the two arrays must keep the same order and length.
    const std::pair<SpeedButton *, QAction *> browse[] = {{FirstSolBt, FirstSolA},
                                                          {PrevSolBt, PrevSolA},
                                                          {NextSolBt, NextSolA},
                                                          {LastSolBt, LastSolA}};
    const QString browseTexts[] = {
        QStringLiteral("П&ервое решение"), QStringLiteral("Пре&дыдущее решение"),
        QStringLiteral("С&ледующее решение"), QStringLiteral("П&оследнее решение")};
    for (std::size_t i = 0; i < std::size(browse); ++i) {
        const auto [button, key] = browse[i];
        // Structured bindings cannot be captured by a lambda in C++17, so each is copied into an
        // init-capture.
        AddMenuItem(
            *SolveMenu, browseTexts[i], [key = key] { key->trigger(); },
            [this, button = button] { return CommandAvailable(*button); }, key);
    }
    SolveMenu->addSeparator();
    AddMenuItem(
        *SolveMenu, QStringLiteral("Ост&авить на поле"), [this] { Edit1A->trigger(); },
        [this] { return CommandAvailable(*Edit1Bt); }, Edit1A);

    HelpMenu = menu(nullptr, QStringLiteral("&Справка"), "HelpMenu");
    AddMenuItem(
        *HelpMenu, QStringLiteral("&Справка"), [this] { HelpBtClick(); }, {}, HelpA);
    AddMenuItem(*HelpMenu, QStringLiteral("&О программе"), [this] { AboutAExecute(); });

    // Every top menu refreshes all rules as it opens, so an item's state is taken at that moment,
    // not when the state changes.
    for (QMenu *top : {FileMenu, EditMenu, ViewMenu, SolveMenu, HelpMenu})
        connect(top, &QMenu::aboutToShow, this, &TPlenixForm::UpdateMenus);
    connect(RecentMenu, &QMenu::aboutToShow, this, &TPlenixForm::RebuildRecentMenu);
    // Built once now so the submenu's content and enabled state are set before the File menu first
    // opens.
    RebuildRecentMenu();

    MainMenu->setVisible(shown);
    // The window grows by the bar's height so the designed area below the bar keeps its size. A
    // hidden or native bar adds nothing.
    if (MenuBarHeight() > 0)
        resize(width(), height() + MenuBarHeight());
    ArrangePanels();
}

void TPlenixForm::AddTurnItems(QMenu &edit)
{
    const auto turnable = [this] {
        // Turning needs the edit state and something to turn: a figure on the field or a single
        // task figure.
        return m_ctl.MainState == TMainState::msEdit &&
               (m_ctl.Edit.OnField || m_ctl.Task.single != nullptr);
    };
    struct TurnItem
    {
        const char *text;
        QAction *keys;
        model::TurnKind kind;
    };
    const TurnItem turns[] = {{"Повернуть вокруг оси &X", TurnXA, model::TurnKind::AboutX},
                              {"Повернуть вокруг оси &Y", TurnYA, model::TurnKind::AboutY},
                              {"Повернуть вокруг оси &Z", TurnZA, model::TurnKind::AboutZ},
                              {"Отр&азить", MirrorA, model::TurnKind::Mirror}};
    for (const TurnItem &turn : turns)
        AddMenuItem(
            edit, QString::fromUtf8(turn.text), [this, kind = turn.kind] { TurnAExecute(kind); },
            turnable, turn.keys);
    // Separates the turn items from the clear items that AddEditMenu adds after them.
    edit.addSeparator();
}

void TPlenixForm::AddZoomItems(QMenu &zoom)
{
    AddMenuItem(
        zoom, QStringLiteral("&Увеличить"), [this] { ZoomInAExecute(); }, {}, ZoomInA);
    AddMenuItem(
        zoom, QStringLiteral("У&меньшить"), [this] { ZoomOutAExecute(); }, {}, ZoomOutA);
    AddMenuItem(
        zoom, QStringLiteral("&Исходный масштаб"), [this] { ZoomResetAExecute(); }, {}, ZoomResetA);
}

void TPlenixForm::UpdateMenus()
{
    // Rules run in the order the items were added. Items without a rule are never touched here.
    for (const MenuItemRule &rule : m_menuRules)
        rule.item->setEnabled(rule.available());
    QString solve = QStringLiteral("&Решить");
    // Solving takes precedence: while it runs the item reads "&Стоп"; otherwise solution browsing
    // gives "&Вернуться к редактированию", and editing gives "&Решить". The key is appended again
    // because setText replaces the whole label.
    if (m_ctl.MainState == TMainState::msSolve)
        solve = QStringLiteral("&Стоп");
    else if (m_ctl.SolutionMode)
        solve = QStringLiteral("&Вернуться к редактированию");
    SolveItem->setText(WithKeys(solve, SolveA));
    Show3DItem->setChecked(Is3DBt->isChecked());
    RebuildRecentMenu();
}

void TPlenixForm::RebuildRecentMenu()
{
    // clear() deletes the actions the menu owns, and their connections go with them, so no old
    // item can open a stale name.
    RecentMenu->clear();
    const std::vector<std::string> &files = m_recentFiles.Files();
    const QFontMetrics metrics(RecentMenu->font());
    bool missing = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A copy, because the lambda keeps it: `files` refers into m_recentFiles, which Remove or
        // Clear can change before the item is chosen.
        const std::string file = files[i];
        const bool exists = support::FileExists(file);
        missing = missing || !exists;
        const QString shown =
            metrics.elidedText(QString::fromStdString(file), Qt::ElideMiddle, kRecentNameWidth);
        QAction *item = RecentMenu->addAction(
            QString::fromStdString(support::RecentMenuLabel(i, shown.toStdString(), exists)));
        item->setToolTip(QString::fromStdString(file));
        connect(item, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
    }
    RecentMenu->addSeparator();
    QAction *removeMissing = RecentMenu->addAction(QStringLiteral("Убрать &отсутствующие"));
    // Enabled only when at least one listed file was found missing during this build.
    removeMissing->setEnabled(missing);
    connect(removeMissing, &QAction::triggered, this, [this] {
        m_recentFiles.RemoveMissing(support::FileExists);
        // Only the list and the settings file change here; the menu is rebuilt on its next
        // opening.
        StoreRecentFiles();
    });
    QAction *clear = RecentMenu->addAction(QStringLiteral("О&чистить список"));
    clear->setEnabled(!files.empty());
    connect(clear, &QAction::triggered, this, [this] {
        m_recentFiles.Clear();
        StoreRecentFiles();
    });
    // The whole submenu is disabled with an empty list or while solving, matching the early return
    // in OpenRecentFile.
    RecentMenu->setEnabled(!files.empty() && m_ctl.MainState != TMainState::msSolve);
}

void TPlenixForm::AddRecentFile(const std::string &fileName)
{
    m_recentFiles.Add(AbsoluteName(fileName));
    StoreRecentFiles();
}

void TPlenixForm::StoreRecentFiles()
{
    // The menu is built anew when it opens next.
    WriteRecentFiles(*m_settingsFile, m_recentFiles);
}

void TPlenixForm::OpenRecentFile(const std::string &fileName)
{
    // A recent file is never opened while solving, whatever way the item was reached.
    if (m_ctl.MainState == TMainState::msSolve)
        return;
    // A file that no longer exists is never opened. The user may drop it from the list, and the
    // list is stored only on Yes.
    if (!support::FileExists(fileName)) {
        if (m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::YesNo, "",
                            "Файла больше нет:\n" + fileName +
                                "\n\nУбрать его из списка недавних файлов?") ==
            dialogs::MessageResult::Yes) {
            m_recentFiles.Remove(fileName);
            StoreRecentFiles();
        }
        return;
    }
    // Opens only when SaveChangesFirst returns true, so pending changes are dealt with before the
    // task is replaced.
    if (SaveChangesFirst())
        OpenTaskFile(fileName);
}

void TPlenixForm::AboutAExecute()
{
    // The about text names the settings file in use and the samples folder.
    const dialogs::AboutText about =
        dialogs::AboutBox(m_settingsFile->FileName(), dialogs::SamplesDir());
    m_messages.Show(dialogs::MessageIcon::Information, dialogs::MessageButtons::Ok, about.caption,
                    about.text);
}

} // namespace ui
