// SPDX-License-Identifier: GPL-3.0-or-later
// Solving and browsing in the real window: the controls of each state, the
// labels of a running solve on a clock the test moves, the stop button, the
// navigation through the solutions, taking a solution over and showing only
// the selected figures. The solve runs on the solver's thread; the tests hold
// it there (SolveHold) when they act during a solve.
#include "solve_fixture.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include <set>

using namespace testing_support;

namespace {

// The controls that follow the window's state.
struct Controls
{
    QString solveText;
    // The button's text colour as 0xRRGGBB with no alpha, so it compares directly with kGreen,
    // kMaroon and kRed.
    QRgb solveColor = 0;
    bool solP = false, resP = false, editDP = false, editFP = false;
    bool rotate = false, flip = false;
    bool operP = false, dPanel = false, colP = false;
    bool moveAll0 = false;
    int onlySelTop = 0;
    bool solutionMode = false;
    // Snapshot never sets this field, so it stays false unless a caller sets it; while false,
    // CheckState expects MoveAll0Bt to be shown whenever the window is browsing.
    bool onField = false; // the figures-on-field mode
};

// Reads, at the moment of the call, the controls that follow the window's state. The tests call it
// from posted work during a solve as well as after one.
Controls Snapshot(const ui::TPlenixForm &f)
{
    Controls c;
    c.solveText = Widget<SpeedButton>(f, "SolveBt").text();
    // Masking with 0xFFFFFF drops the alpha byte of the palette colour.
    c.solveColor =
        Widget<SpeedButton>(f, "SolveBt").palette().color(QPalette::ButtonText).rgb() & 0xFFFFFF;
    c.solP = !Widget<QWidget>(f, "SolP").isHidden();
    c.resP = !Widget<QWidget>(f, "ResP").isHidden();
    c.editDP = !Widget<QWidget>(f, "EditDP").isHidden();
    c.editFP = !Widget<QWidget>(f, "EditFP").isHidden();
    // Their own state: a solve disables the panel that holds them.
    c.rotate = Widget<QCheckBox>(f, "RotateCB").isEnabledTo(&Widget<QWidget>(f, "OperP"));
    c.flip = Widget<QCheckBox>(f, "FlipCB").isEnabledTo(&Widget<QWidget>(f, "OperP"));
    c.operP = Widget<QWidget>(f, "OperP").isEnabled();
    c.dPanel = Widget<QWidget>(f, "DPanel").isEnabled();
    c.colP = Widget<QWidget>(f, "ColP").isEnabled();
    c.moveAll0 = !Widget<SpeedButton>(f, "MoveAll0Bt").isHidden();
    // The vertical position of the only-selected box: CheckState expects 61 while editing and 69
    // in the other two states.
    c.onlySelTop = Widget<QCheckBox>(f, "OnlySelCB").y();
    c.solutionMode = f.Controller().SolutionMode;
    return c;
}

// A press and release with the event time of the window system; the press of
// the second click of a double click comes as a double-click event.
void ClickAt(QWidget *w, quint64 time, bool secondOfDouble = false)
{
    // Both events hit the centre of the widget. The release carries a time 40 ms after the press,
    // so a pair of these calls can be placed inside or outside the system's double-click interval
    // by their press times alone.
    const QPointF pos = QRectF(w->rect()).center();
    QMouseEvent press(secondOfDouble ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, pos,
                      w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(time);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(time + 40);
    QApplication::sendEvent(w, &release);
}

// The expected button text colours, written as 0xRRGGBB like Snapshot's masked value.
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kRed = 0xFF0000;

// Checks a snapshot against one state. While editing: SolveBt is green with its solve caption,
// SolP and ResP are hidden, the edit panels are shown and all panels are enabled. While solving:
// ResP is shown, and OperP, DPanel and ColP are disabled while rotate and flip keep their own
// enabled state. While browsing: SolP and ResP are shown, the edit panels are hidden, and rotate
// and flip are disabled.
void CheckState(const Controls &c, ui::TMainState state, const QString &solveText, QRgb color)
{
    const bool edit = state == ui::TMainState::msEdit;
    const bool solve = state == ui::TMainState::msSolve;
    const bool browse = state == ui::TMainState::msBrowse;
    QCOMPARE(c.solveText, solveText);
    QCOMPARE(c.solveColor, color);
    QCOMPARE(c.solP, browse);
    QCOMPARE(c.resP, !edit);
    QCOMPARE(c.editDP, !browse);
    QCOMPARE(c.editFP, !browse);
    QCOMPARE(c.rotate, !browse);
    QCOMPARE(c.flip, !browse);
    QCOMPARE(c.operP, !solve);
    QCOMPARE(c.dPanel, !solve);
    QCOMPARE(c.colP, !solve);
    QCOMPARE(c.onlySelTop, edit ? 61 : 69);
    QCOMPARE(c.solutionMode, browse);
    // MoveAll0Bt is checked only outside editing: it must be shown exactly while browsing and not
    // in figures-on-field mode.
    if (!edit)
        QCOMPARE(c.moveAll0, browse && !c.onField);
}

} // namespace

class SolveBrowseTest : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        // A fresh FormRun, empty scripted dialogs and a fresh clock for each test, so read counts
        // and clock values start anew.
        m_run = std::make_unique<FormRun>();
        m_run->companions.choices = &m_choices;
        m_choices = {};
        m_ticks = ScriptedTicks{};
    }
    void cleanup() { m_run.reset(); }

    void resultOfASolve_data()
    {
        // LoadRow puts the row string as the field, along with a domino and the given number of
        // single-cell figures (takeASolutionOver below shows the domino in records[1] and a single
        // cell in records[2]). So "####" with two singles has three solutions, "##" alone has one,
        // and "#..#" has none.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("singles");
        QTest::addColumn<QString>("solL");
        QTest::newRow("three solutions") << "####" << 2 << "1 из 3";
        QTest::newRow("one solution") << "##" << 0 << "1 из 1";
        QTest::newRow("none") << "#..#" << 0 << "Решений нет";
    }
    void resultOfASolve()
    {
        QFETCH(QString, field);
        QFETCH(int, singles);
        QFETCH(QString, solL);
        ui::TPlenixForm &f = m_run->Start({"-"});
        // The clock starts at 5000 and each read moves it on by 7 ms.
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.now = 5000;
        m_ticks.step = 7;
        LoadRow(f, field.toLatin1().constData(), singles);
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());
        CheckState(Snapshot(f), ui::TMainState::msEdit, "Решить", kGreen);

        Solve(f);
        CheckState(Snapshot(f), ui::TMainState::msBrowse, "Редакт.", kMaroon);
        QCOMPARE(Widget<SpeedButton>(f, "SolveBt").toolTip(),
                 QStringLiteral("Перейти в режим редактирования"));
        const int count = f.Controller().SolutionCount();
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), solL);
        // The start and the end read the clock (and the timer, had it come).
        QVERIFY(m_ticks.reads >= 2);
        QCOMPARE(Widget<QLabel>(f, "TimePastL").text().toStdString(),
                 progresstext::FinalElapsedText(std::uint32_t(m_ticks.reads - 1) * 7));
        QCOMPARE(Widget<QLabel>(f, "TimeRestL").text(), QString());
        QCOMPARE(Widget<QLabel>(f, "SolNumL").text(), QString());
        QVERIFY(Widget<QLabel>(f, "SolveEndL").isHidden()); // the list is complete
        QCOMPARE(Widget<QLabel>(f, "DeadL").text().toStdString(),
                 progresstext::DeadEndsText(f.Controller().Solver.DeadEnds()));
        // Edit1Bt, which takes a solution over, is shown only when there is at least one solution.
        // The first solution is on show, so First and Prev are disabled, and Next and Last are
        // enabled only when a second solution exists.
        QCOMPARE(!Widget<SpeedButton>(f, "Edit1Bt").isHidden(), count > 0);
        QVERIFY(!Widget<SpeedButton>(f, "FirstSolBt").isEnabled());
        QVERIFY(!Widget<SpeedButton>(f, "PrevSolBt").isEnabled());
        QCOMPARE(Widget<SpeedButton>(f, "NextSolBt").isEnabled(), count > 1);
        QCOMPARE(Widget<SpeedButton>(f, "LastSolBt").isEnabled(), count > 1);
        QCOMPARE(Widget<QCheckBox>(f, "OnlySelCB").isEnabled(), count > 0);
        QVERIFY(!Widget<QScrollArea>(f, "ImSB").isHidden());
        // Without a solution, every cell of EditGrid must be 0: the count of zeros has to equal
        // the grid's size.
        if (count > 0)
            CheckGridShowsSolution(f);
        else
            QCOMPARE(std::count(f.Controller().Edit.EditGrid.begin(),
                                f.Controller().Edit.EditGrid.end(), 0),
                     std::ptrdiff_t(f.Controller().Edit.EditGrid.size()));

        // Back to editing: the field alone in the editor again.
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        CheckState(Snapshot(f), ui::TMainState::msEdit, "Решить", kGreen);
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").toolTip().isEmpty());
        QVERIFY(!Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        // After returning to editing, the first field cell holds 1 again, as a plain field cell
        // with no figure colour.
        QCOMPARE(GridAt(f, 0, 0, 0), 1);
    }

    // The buttons step through every solution and stay within the list.
    void navigation()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        Solve(f);
        QCOMPARE(f.Controller().SolutionCount(), 3);

        // Each step is a button to click and the index of the solution expected afterwards. The
        // first Prev click hits a disabled button at index 0; Next and Last at index 2 stay at 2,
        // and so do First and Prev at 0.
        struct Step
        {
            ui::SpeedButton *button;
            int shown;
        };
        const Step steps[] = {
            {&Widget<SpeedButton>(f, "PrevSolBt"), 0}, {&Widget<SpeedButton>(f, "NextSolBt"), 1},
            {&Widget<SpeedButton>(f, "NextSolBt"), 2}, {&Widget<SpeedButton>(f, "NextSolBt"), 2},
            {&Widget<SpeedButton>(f, "PrevSolBt"), 1}, {&Widget<SpeedButton>(f, "FirstSolBt"), 0},
            {&Widget<SpeedButton>(f, "LastSolBt"), 2}, {&Widget<SpeedButton>(f, "LastSolBt"), 2},
            {&Widget<SpeedButton>(f, "FirstSolBt"), 0}};
        // The domino's place is gathered after each step; across the three solutions it must take
        // all three places 0, 1 and 2.
        std::set<int> dominoPlaces = {DominoAt(f, 4)};
        for (const Step &s : steps) {
            // A disabled button does nothing, and neither does its handler.
            if (!s.button->isEnabled())
                QMetaObject::invokeMethod(s.button, "clicked");
            Click(s.button);
            QCOMPARE(f.Controller().ShownSolution, s.shown);
            QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("%1 из 3").arg(s.shown + 1));
            QCOMPARE(Widget<SpeedButton>(f, "FirstSolBt").isEnabled(), s.shown != 0);
            QCOMPARE(Widget<SpeedButton>(f, "PrevSolBt").isEnabled(), s.shown != 0);
            QCOMPARE(Widget<SpeedButton>(f, "NextSolBt").isEnabled(), s.shown != 2);
            QCOMPARE(Widget<SpeedButton>(f, "LastSolBt").isEnabled(), s.shown != 2);
            CheckGridShowsSolution(f);
            dominoPlaces.insert(DominoAt(f, 4));
        }
        QCOMPARE(dominoPlaces, (std::set<int>{0, 1, 2}));
    }

    // A solve of the 6 x 10 pentominoes on a clock that moves a quarter of a
    // second at each read of the window's timer: the labels move while it
    // runs, then all 2339 solutions are browsed.
    void labelsMoveDuringASolve()
    {
        // kSample10x6 loads the 6 × 10 pentomino task: 12 figures plus one record, 13 in all.
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        QCOMPARE(f.Controller().Task.count, 13);
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 250;
        SolveHold hold(f);
        std::vector<int> seconds, solutions;
        int remainingShown = 0;
        // The clock calls this on each read. While the solve runs it records the shown seconds and
        // the shown solution count, and counts the reads at which a remaining time is on display;
        // after the solve it does nothing.
        m_ticks.onRead = [&](int) {
            if (f.Controller().MainState != ui::TMainState::msSolve)
                return;
            seconds.push_back(Widget<QLabel>(f, "TimePastL").text().toInt());
            solutions.push_back(Widget<QLabel>(f, "SolNumL").text().toInt());
            remainingShown += !Widget<QLabel>(f, "TimeRestL").text().isEmpty();
        };
        Click(Widget<SpeedButton>(f, "SolveBt"));
        // Held after its first solution, the solve lets the timer show three seconds.
        QVERIFY(hold.WaitUntilHeld());
        // At 250 ms a read, 14 reads span 13 steps, that is 3250 ms, so the timer has had time to
        // show three seconds while the solve is still held.
        QVERIFY(SpinUntil([&] { return m_ticks.reads >= 14; }));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msSolve);
        hold.Release();
        QVERIFY(WaitForSolveEnd(f));
        // The shown seconds and solution counts may only grow, never go back.
        QVERIFY(std::is_sorted(seconds.begin(), seconds.end()));
        QVERIFY(std::is_sorted(solutions.begin(), solutions.end()));
        QVERIFY(seconds.back() >= 3);
        QVERIFY(solutions.back() > 0);
        QVERIFY(remainingShown > 0);

        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из 2339"));
        Click(Widget<SpeedButton>(f, "LastSolBt"));
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("2339 из 2339"));
        QVERIFY(!Widget<SpeedButton>(f, "NextSolBt").isEnabled());
        QVERIFY(!Widget<SpeedButton>(f, "LastSolBt").isEnabled());
        CheckGridShowsSolution(f);
    }

    // "Стоп" turns up with the first display; a click on it ends the solve with
    // the solutions found so far, which are then browsed.
    void stopAfterTheFirstSecond()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        // 0xFFFFFC00 lies 1024 ms below the top of the 32-bit clock, so 400 ms steps carry it past
        // zero while the solve runs.
        constexpr std::uint32_t start = 0xFFFFFC00; // the clock wraps during the solve
        m_ticks.now = start;
        SolveHold hold(f);
        Controls beforeFirstSecond, atFirstDisplay;
        QString timeShown, solutionsShown;
        // The clock stands until the solve is held after its first solution.
        int heldAt = -1;
        m_ticks.onRead = [&](int read) {
            // Until the hold sets heldAt, reads are ignored and the clock stands still.
            if (heldAt < 0)
                return;
            if (read == heldAt + 3) // 800 ms: nothing to show yet
                Post(f, [&] { beforeFirstSecond = Snapshot(f); });
            if (read == heldAt + 4) // 1200 ms: the first display
                Post(f, [&] {
                    atFirstDisplay = Snapshot(f);
                    timeShown = Widget<QLabel>(f, "TimePastL").text();
                    solutionsShown = Widget<QLabel>(f, "SolNumL").text();
                    Click(Widget<SpeedButton>(f, "SolveBt"));
                });
        };
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(hold.WaitUntilHeld());
        heldAt = m_ticks.reads;
        m_ticks.step = 400;
        QVERIFY(WaitForSolveEnd(f));
        // Before the first display the button still reads Решить in green; only the first display
        // turns it into Стоп in red.
        CheckState(beforeFirstSecond, ui::TMainState::msSolve, "Решить", kGreen);
        CheckState(atFirstDisplay, ui::TMainState::msSolve, "Стоп", kRed);
        QCOMPARE(timeShown, QStringLiteral("1"));
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        const int count = f.Controller().SolutionCount();
        // The solve was stopped early, so it found at least one solution but fewer than all 2339.
        // The count last shown while running cannot be higher than the final count.
        QVERIFY(count > 0 && count < 2339);
        QVERIFY(solutionsShown.toInt() <= count);

        CheckState(Snapshot(f), ui::TMainState::msBrowse, "Редакт.", kMaroon);
        // The end reads the clock last.
        QVERIFY(m_ticks.reads >= 5);
        // now minus one step is the value the end's last read returned. The unsigned subtraction
        // of start gives the right small elapsed time even though the clock wrapped past zero.
        QCOMPARE(Widget<QLabel>(f, "TimePastL").text().toStdString(),
                 progresstext::FinalElapsedText(m_ticks.now - m_ticks.step - start));
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из %1").arg(count));
        CheckSolutionsValidAndDistinct(f);
        // The result area says that the list is not complete.
        QVERIFY(!Widget<QLabel>(f, "SolveEndL").isHidden());
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("остановлено"));
        QVERIFY(
            Widget<QLabel>(f, "SolveEndL").toolTip().contains(QStringLiteral("не все решения")));
        Click(Widget<SpeedButton>(f, "LastSolBt"));
        CheckGridShowsSolution(f);
        // Going back to editing hides the notice that the list is incomplete.
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(Widget<QLabel>(f, "SolveEndL").isHidden());
    }

    // At the limit of stored solutions the list is said to be incomplete too,
    // in full within its label, whatever the limit.
    void limitReached()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        // A row of five with a domino and three singles has more solutions than the limit of 2
        // allows, so the solve ends with LimitReached and shows exactly two.
        LoadRow(f, "#####", 3);
        f.Controller().Solver.SetSolutionLimit(2);
        Solve(f);
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::LimitReached);
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из 2"));
        QVERIFY(!Widget<QLabel>(f, "SolveEndL").isHidden());
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("достигнут предел 2"));

        // ShowSolveEnd is called directly, once with the limit of 2 and once with kMaxSolutions,
        // which the label shows as 10000. The longest text this produces must fit within the
        // label's width, and Finished hides the label again.
        f.ShowSolveEnd(solver::SolveEnd::LimitReached);
        f.Controller().Solver.SetSolutionLimit(solver::kMaxSolutions);
        f.ShowSolveEnd(solver::SolveEnd::LimitReached);
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("достигнут предел 10000"));
        QVERIFY(QFontMetrics(Widget<QLabel>(f, "SolveEndL").font())
                    .horizontalAdvance(Widget<QLabel>(f, "SolveEndL").text()) <=
                Widget<QLabel>(f, "SolveEndL").width());
        f.ShowSolveEnd(solver::SolveEnd::Finished);
        QVERIFY(Widget<QLabel>(f, "SolveEndL").isHidden());
    }

    // The second click of a double click on "Решить" neither stops the solve the
    // first started nor, after a solve that ended at once, leaves the solutions;
    // a later click does.
    void doubleClickOnSolve()
    {
        // Event times on the window system's scale, in milliseconds. Press times are placed half
        // an interval after an earlier press (inside a double click) or one interval plus 100 ms
        // after it (outside).
        constexpr quint64 t0 = 1000000000; // event times of the window system, ms
        const quint64 interval = quint64(QApplication::doubleClickInterval());
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 60;
        SolveHold hold(f, [](const solver::TSolver &) { return true; });
        bool stopAfterDoubleClick = true;
        // At read 3 the second click of a double click arrives. At read 5 the test records whether
        // that click asked the solve to end, which it must not have, and then sends a click beyond
        // the interval, which does stop the solve.
        m_ticks.onRead = [&](int read) {
            if (read == 3)
                Post(f,
                     [&] { ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t0 + interval / 2, true); });
            if (read == 5)
                Post(f, [&] {
                    stopAfterDoubleClick = f.Controller().SolveThread().EndRequested();
                    ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t0 + interval + 100);
                });
        };
        ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t0);
        QVERIFY(WaitForSolveEnd(f));
        QVERIFY(!stopAfterDoubleClick);
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        QVERIFY(m_ticks.reads >= 5);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);

        Click(Widget<SpeedButton>(f, "SolveBt")); // back to editing
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        // The "##" row solves at once, so the double click starts a solve that ends before its
        // second half arrives. That second half must leave the window browsing; only a later
        // click, outside the interval, goes back to editing.
        LoadRow(f, "##", 0);
        const quint64 t1 = t0 + 10 * interval;
        ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t1);
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t1 + interval / 2, true);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        ClickAt(&Widget<SpeedButton>(f, "SolveBt"), t1 + interval + 100);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
    }

    void stopWithinTheFirstSecond()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        // At 60 ms a read, read 3 falls within the first second, before the first display. The
        // button still reads Решить there, yet a click on it stops the solve all the same.
        m_ticks.step = 60;
        SolveHold hold(f, [](const solver::TSolver &) { return true; });
        QString captionAtStop;
        m_ticks.onRead = [&](int read) {
            if (read == 3) // 120 ms
                Post(f, [&] {
                    captionAtStop = Widget<SpeedButton>(f, "SolveBt").text();
                    Click(Widget<SpeedButton>(f, "SolveBt"));
                });
        };
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(captionAtStop, QStringLiteral("Решить"));
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        CheckState(Snapshot(f), ui::TMainState::msBrowse, "Редакт.", kMaroon);
        // The clock started at 0, so the elapsed time is the value of the last read: now minus one
        // step.
        QCOMPARE(Widget<QLabel>(f, "TimePastL").text().toStdString(),
                 progresstext::FinalElapsedText(m_ticks.now - m_ticks.step));
    }

    // While a solve runs the window refuses whatever would replace or change
    // the task: open, save, a dropped file, clearing, the sample chooser (F4)
    // and edits in the editor. Closing the window stops the solve, waits for
    // its thread and closes at once, autosave included.
    void refusalsAndCloseDuringASolve()
    {
        // A small task is written to a file beforehand, so that every refused path (open, save,
        // drop, sample) has a real file it could have loaded.
        const std::string other = m_run->File("other.f3d");
        {
            model::TTask small;
            BuildTask(small, {"##"}, {CellsFromRows({"##"})});
            QVERIFY(model::WriteTaskFile(small, model::EditState{}, other, nullptr));
        }
        int samplesAsked = 0;
        // This counts every call for a sample; none may be made while the solve runs.
        m_run->companions.chooseSample = [&] {
            ++samplesAsked;
            return std::optional<std::string>(other);
        };
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        RecordingMessages &sink = m_run->Messages();
        // Any question would be answered Yes, so a refusal that still asked something would show
        // up in the recorded messages, which must stay empty.
        sink.answer = dialogs::MessageResult::Yes;
        m_choices.openAnswers = {other};
        m_choices.saveAnswers = {other};
        // The field's cells are kept so the test can show afterwards that the edits during the
        // solve left the field unchanged.
        const std::vector<ui::CellPos> fieldBefore = CellsOf(f.Controller().Task.field());
        {
            SolveHold hold(f, [](const solver::TSolver &) { return true; });
            Click(Widget<SpeedButton>(f, "SolveBt"));
            QVERIFY(hold.WaitUntilHeld());
            Widget<QAction>(f, "OpenA").trigger();
            Click(Widget<SpeedButton>(f, "OpenBt"));
            Widget<QAction>(f, "SaveA").trigger();
            Click(Widget<SpeedButton>(f, "SaveBt"));
            f.DropFile(other);
            f.ClearAllBtClick();
            QTest::keyClick(&f, Qt::Key_F4);
            Widget<QAction>(f, "SamplesA").trigger();
            // The figure list stays live; the field shown in the editor stays as it is.
            ClickRecord(f, 0);
            QVERIFY(!Widget<QScrollArea>(f, "ImSB").isHidden());
            ClickCell(f, 0, 0, 0);
            ClickCell(f, 0, 0, 0, Qt::RightButton);
            QVERIFY(f.Controller().SolveRunning());
            QCOMPARE(f.Controller().MainState, ui::TMainState::msSolve);

            // Closing during the solve must stop it and wait for its thread before the window
            // hides. The hold then no longer holds anything.
            f.close();
            QVERIFY(!f.Controller().SolveRunning());
            QVERIFY(!f.isVisible());
            QVERIFY(!hold.Held());
        }
        // None of the refused commands reached a dialog, a message or the sample stub. The solve
        // ended as stopped, the window is browsing the solutions found so far, and the task is
        // unchanged.
        QVERIFY(m_choices.openRequests.empty());
        QVERIFY(m_choices.saveRequests.empty());
        QVERIFY(sink.messages.empty());
        QCOMPARE(samplesAsked, 0);
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        CheckSolutionsValidAndDistinct(f);
        QCOMPARE(f.Controller().Task.count, 13);
        QCOMPARE(CellsOf(f.Controller().Task.field()), fieldBefore);
        // NoSaveOnExit stayed false, so closing still saved. After Stop, Current.f3d holds the
        // 13-record task with its 60-cell field.
        QVERIFY(!f.NoSaveOnExit);

        m_run->Stop();
        model::TTask saved;
        model::EditState edit;
        QVERIFY(model::ReadTaskInto(saved, m_run->File("Current.f3d")));
        QCOMPARE(saved.count, 13);
        QCOMPARE(saved.field().cellCount, 60);
    }

    void takeASolutionOver()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        Solve(f);
        // The second solution is shown, and its grid values along the row are kept to compare with
        // the field after the takeover.
        Click(Widget<SpeedButton>(f, "NextSolBt"));
        std::vector<int> shown;
        for (int x = 0; x < 4; ++x)
            shown.push_back(GridAt(f, x, 0, 0));

        RecordingMessages &sink = m_run->Messages();
        // With Cancel the window keeps browsing and the figures keep their own shapes and places:
        // the domino still has two cells, and the single still sits at 0,0,0.
        sink.answer = dialogs::MessageResult::Cancel;
        Click(Widget<SpeedButton>(f, "Edit1Bt"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        QVERIFY(!f.Controller().Edit.OnField);
        QCOMPARE(f.Controller().Task.records[1].cellCount, 2);
        QCOMPARE(CellsOf(f.Controller().Task.records[2]), (std::vector<ui::CellPos>{{0, 0, 0}}));

        sink.answer = dialogs::MessageResult::Ok;
        Click(Widget<SpeedButton>(f, "Edit1Bt"));
        // Two messages were recorded because both clicks asked the same question; the first is a
        // warning with an empty caption.
        QCOMPARE(sink.messages.size(), std::size_t{2});
        QCOMPARE(sink.messages[0].icon, dialogs::MessageIcon::Warning);
        QCOMPARE(sink.messages[0].caption, std::string());
        QCOMPARE(sink.messages[0].text,
                 std::string("Перейти в режим \"Фигурки на поле\", используя данное решение?\n"
                             "Прежнии расположение и ориентация фигурок будут потеряны."));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        QVERIFY(f.Controller().Edit.OnField);
        QVERIFY(Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        QVERIFY(Widget<SpeedButton>(f, "MoveAll0Bt").isHidden());
        QVERIFY(!Widget<QScrollArea>(f, "ImSB").isHidden());
        // All four field cells are now taken by figures.
        QCOMPARE(f.Controller().Task.figureCells, 4);
        // Every figure lies where the shown solution put it, and the editor
        // shows them all on the field.
        for (int x = 0; x < 4; ++x) {
            // A grid value v belongs to records[v − 1], so each shown cell must be among the cells
            // of the record its value names.
            const int value = shown[static_cast<std::size_t>(x)];
            QCOMPARE(GridAt(f, x, 0, 0), value);
            const auto cells =
                CellsOf(f.Controller().Task.records[static_cast<std::size_t>(value - 1)]);
            QVERIFY(std::find(cells.begin(), cells.end(), ui::CellPos{x, 0, 0}) != cells.end());
        }
        // The boxes of the figures follow their new cells.
        const auto domino = std::find(shown.begin(), shown.end(), 2) - shown.begin();
        QCOMPARE(f.Controller().Task.records[1].minX, int(domino));
    }

    // Leaving figures-on-field mode asks only when figures lie on the field;
    // they stay where they are.
    void leavingTheFiguresOnFieldMode_data()
    {
        // placed says whether figures lie on the field when the mode is left, confirm is the
        // answer to the question, and questions and onField are the expected count of questions
        // and the mode afterwards.
        QTest::addColumn<bool>("placed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("onField");
        QTest::newRow("empty figures") << false << false << 0 << false;
        QTest::newRow("placed, cancelled") << true << false << 1 << true;
        QTest::newRow("placed, confirmed") << true << true << 1 << false;
    }
    void leavingTheFiguresOnFieldMode()
    {
        QFETCH(bool, placed);
        QFETCH(bool, confirm);
        QFETCH(int, questions);
        QFETCH(bool, onField);
        ui::TPlenixForm &f = m_run->Start({"-"});
        RecordingMessages &sink = m_run->Messages();
        if (placed) {
            LoadRow(f, "####", 2);
            Solve(f);
            Click(Widget<SpeedButton>(f, "Edit1Bt"));
        } else {
            // Three figures with no cells: the mode is switched on by its check box with nothing
            // on the field, so leaving it asks no question.
            LoadTask(f, {"####"}, {{}, {}, {}});
            Click(Widget<QCheckBox>(f, "OnFieldCB"));
        }
        QVERIFY(f.Controller().Edit.OnField);
        sink.messages.clear();
        sink.answer = confirm ? dialogs::MessageResult::Ok : dialogs::MessageResult::Cancel;
        Click(Widget<QCheckBox>(f, "OnFieldCB"));
        QCOMPARE(int(sink.messages.size()), questions);
        QCOMPARE(f.Controller().Edit.OnField, onField);
        QCOMPARE(Widget<QCheckBox>(f, "OnFieldCB").isChecked(), onField);
        // Whatever the answer, the figures' cells on the field stay as they were: 4 when they were
        // placed, 0 otherwise.
        QCOMPARE(f.Controller().Task.figureCells, placed ? 4 : 0);
    }

    // While browsing, only the selected figures may keep their colours.
    void onlySelectedWhileBrowsing()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        Solve(f);
        QVERIFY(Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        // Record 1 is selected and then only-selected is ticked. In solution 0, cells owned by
        // value 2 keep colour 2 and every other cell shows as plain field, value 1.
        ClickRecord(f, 1);
        Click(Widget<QCheckBox>(f, "OnlySelCB"));
        QVERIFY(f.Controller().Edit.ShowOnlySelected);
        for (int x = 0; x < 4; ++x) {
            const int owner = int(f.Controller().Solver.Solution(0)[x]);
            QCOMPARE(GridAt(f, x, 0, 0), owner == 2 ? 2 : 1);
        }
        // Going back to editing disables the box, clears its tick and switches the mode off.
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(!Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        QVERIFY(!Widget<QCheckBox>(f, "OnlySelCB").isChecked());
        QVERIFY(!f.Controller().Edit.ShowOnlySelected);
    }

  private:
    std::unique_ptr<FormRun> m_run;
    // m_choices records dialog requests and supplies their answers; m_ticks is the clock the tests
    // move themselves, with its now, step and read count reset for each test.
    dialogs::ScriptedChoiceDialogs m_choices;
    ScriptedTicks m_ticks;
};

// Runs every test slot of the class through QTest::qExec with the given arguments and returns its
// result.
int RunSolveBrowseTests(int argc, char **argv)
{
    SolveBrowseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "solve_browse_test.moc"
