// SPDX-License-Identifier: GPL-3.0-or-later
// Going on with a stopped solve in the real window: "Стоп" leaves the solve to
// go on with; Ctrl+R or "Продолжить поиск" in the context menu of a solution
// counter goes on from there, and however often the solve is stopped and
// continued it ends with the solutions, their order and the dead ends of a
// solve that never stopped. An edit of the task drops the stopped solve. The
// end of the program keeps a stopped solve in a checkpoint beside the
// autosave for the next start; a checkpoint that does not fit is removed.
#include "solve_fixture.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/main/figure_list_layout.h"

#include <QAction>
#include <QKeySequence>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

using namespace testing_support;

namespace {

const QString kContinue = QStringLiteral("Продолжить поиск");

// What a solve leaves: how it ended, the solutions in order and the dead ends.
struct Results
{
    solver::SolveEnd end = solver::SolveEnd::Finished;
    std::vector<std::vector<std::uint8_t>> solutions;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;

    bool operator==(const Results &) const = default;
};

Results ResultsOf(const solver::TSolver &s)
{
    Results r;
    r.end = s.LastEnd();
    const auto cells = static_cast<std::size_t>(s.CellCount());
    for (int i = 0; i < s.SolutionCount(); ++i)
        r.solutions.emplace_back(s.Solution(i), s.Solution(i) + cells);
    r.typeDeadEnds = s.TypeDeadEnds();
    r.cellDeadEnds = s.CellDeadEnds();
    return r;
}

// The same task solved at once on the test's thread.
Results UninterruptedSolve(const model::TTask &task, int limit)
{
    solver::TSolver direct;
    direct.SetSolutionLimit(limit);
    direct.Solve(task);
    return ResultsOf(direct);
}

void PressCtrlR(ui::TPlenixForm &f)
{
    // A closed popup menu leaves no window active on the offscreen platform.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);
}

// Stops the running solve with "Стоп" once it has kept `solutions` solutions
// (at once when 0) and waits for its end.
void StopAfter(ui::TPlenixForm &f, int solutions)
{
    SolveHold hold(
        f, [solutions](const solver::TSolver &s) { return s.SolutionCount() >= solutions; });
    QVERIFY(hold.WaitUntilHeld());
    Click(Widget<SpeedButton>(f, "SolveBt"));
    QVERIFY(WaitForSolveEnd(f));
}

std::string FileBytes(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string &name, const std::string &bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// A point of the figure list where no figure is.
QPoint FreePointOfTheList(const ui::TPlenixForm &f)
{
    for (int y = Widget<PictureView>(f, "ImF").height() - 3; y > 0; y -= 4)
        for (int x = Widget<PictureView>(f, "ImF").width() - 3; x > 0; x -= 4)
            if (ui::FigureAt(f.Controller().Task, x, y) < 0)
                return {x, y};
    return {};
}

} // namespace

class ContinueSearchTest : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        m_run = std::make_unique<FormRun>();
        m_run->companions.choices = &m_choices;
        m_choices = {};
        m_ticks = ScriptedTicks{};
    }
    void cleanup() { m_run.reset(); }

    // The 10 x 6 pentominoes (2339 solutions) stopped at the given numbers of
    // solutions kept, continued each time by the shortcut and the menus in
    // turn: the window ends with the results of one solve, its time the sum
    // of the runs.
    void stopsAndContinuationsGiveTheResultsOfOneSolve_data()
    {
        QTest::addColumn<QList<int>>("stops");
        QTest::newRow("at the first progress call") << QList<int>{0};
        QTest::newRow("after one solution") << QList<int>{1};
        QTest::newRow("three times") << QList<int>{40, 700, 1900};
    }
    void stopsAndContinuationsGiveTheResultsOfOneSolve()
    {
        QFETCH(QList<int>, stops);
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 7;
        const Results whole =
            UninterruptedSolve(f.Controller().Task, f.Controller().Solver.SolutionLimit());
        QCOMPARE(int(whole.solutions.size()), 2339);
        QVERIFY(!Widget<QAction>(f, "ContinueA").isEnabled());

        std::uint32_t total = 0;
        for (int k = 0; k <= stops.size(); ++k) {
            const std::uint32_t start = m_ticks.now;
            if (k == 0) {
                Click(Widget<SpeedButton>(f, "SolveBt"));
            } else {
                // Each way in turn: the shortcut, the counter's menu while
                // browsing, the shortcut from editing.
                switch (k % 3) {
                case 1:
                    PressCtrlR(f);
                    break;
                case 2:
                    QCOMPARE(ContextMenuAt(&Widget<QLabel>(f, "SolL"), QPoint(5, 5), kContinue),
                             QStringList{kContinue});
                    break;
                default:
                    Click(Widget<SpeedButton>(f, "SolveBt")); // "Редакт."
                    QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
                    PressCtrlR(f);
                }
                QVERIFY(f.Controller().ContinuingSolve());
                QCOMPARE(f.Controller().MainState, ui::TMainState::msSolve);
                QVERIFY(!Widget<QLabel>(f, "SolveEndL").isHidden());
                QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(),
                         QStringLiteral("Продолжение поиска"));
                QVERIFY(!Widget<QAction>(f, "ContinueA").isEnabled());
            }
            if (k < stops.size())
                StopAfter(f, stops[k]);
            else
                QVERIFY(WaitForSolveEnd(f));
            total += m_ticks.now - m_ticks.step - start;
            QVERIFY(!f.Controller().ContinuingSolve());
            QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
            QCOMPARE(Widget<QLabel>(f, "TimePastL").text().toStdString(),
                     progresstext::FinalElapsedText(total));
            if (k < stops.size()) {
                // A stop as ever: the solutions so far are browsed.
                QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
                QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("остановлено"));
                QVERIFY(f.Controller().SolutionCount() < 2339);
                QCOMPARE(Widget<QLabel>(f, "SolL").text(),
                         f.Controller().SolutionCount() > 0
                             ? QStringLiteral("1 из %1").arg(f.Controller().SolutionCount())
                             : QStringLiteral("Решений нет"));
                CheckSolutionsValidAndDistinct(f);
                QVERIFY(Widget<QAction>(f, "ContinueA").isEnabled());
                // The figure list's background offers it too.
                QCOMPARE(ContextMenuAt(&Widget<PictureView>(f, "ImF"), FreePointOfTheList(f)),
                         (QStringList{QStringLiteral("Примеры задач…"), kContinue}));
            }
        }
        QCOMPARE(ResultsOf(f.Controller().Solver), whole);
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из 2339"));
        QCOMPARE(Widget<QLabel>(f, "DeadL").text().toStdString(),
                 progresstext::DeadEndsText(whole.typeDeadEnds + whole.cellDeadEnds));
        QVERIFY(Widget<QLabel>(f, "SolveEndL").isHidden());
        CheckGridShowsSolution(f);
        // Nothing is left to go on with: the menu offers the command disabled.
        QVERIFY(!Widget<QAction>(f, "ContinueA").isEnabled());
        QCOMPARE(ContextMenuAt(&Widget<QLabel>(f, "SolL"), QPoint(5, 5), kContinue),
                 QStringList{kContinue});
        PressCtrlR(f);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
    }

    // While a continued solve runs, its labels go on from the stopped one:
    // the time of both runs, the solutions kept and more, "Стоп" after its
    // own first second; the counter's menu cannot continue it again.
    void labelsOfAContinuedSolve()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 400;
        {
            // Stopped after its first display, with some solutions.
            SolveHold hold(f, [](const solver::TSolver &s) { return s.SolutionCount() >= 300; });
            Click(Widget<SpeedButton>(f, "SolveBt"));
            QVERIFY(hold.WaitUntilHeld());
            QVERIFY(SpinUntil([&] {
                return Widget<SpeedButton>(f, "SolveBt").text() == QStringLiteral("Стоп");
            }));
            Click(Widget<SpeedButton>(f, "SolveBt"));
        }
        const int kept = f.Controller().SolutionCount();
        const auto earlierMs =
            std::uint32_t(std::lround(Widget<QLabel>(f, "TimePastL").text().toDouble() * 1000));
        QVERIFY(earlierMs >= 1000);

        SolveHold hold(f, [kept](const solver::TSolver &s) { return s.SolutionCount() > kept; });
        PressCtrlR(f);
        QCOMPARE(Widget<SpeedButton>(f, "SolveBt").text(), QStringLiteral("Решить"));
        QCOMPARE(Widget<QLabel>(f, "SolNumL").text().toInt(), kept);
        QCOMPARE(Widget<QLabel>(f, "TimePastL").text().toStdString(),
                 progresstext::ElapsedText(earlierMs));
        QVERIFY(hold.WaitUntilHeld());
        QVERIFY(SpinUntil([&] { return Widget<QLabel>(f, "SolNumL").text().toInt() > kept; }));
        QCOMPARE(Widget<SpeedButton>(f, "SolveBt").text(), QStringLiteral("Стоп"));
        QVERIFY(Widget<QLabel>(f, "TimePastL").text().toInt() >=
                std::stoi(progresstext::ElapsedText(earlierMs + 1000)));
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("Продолжение поиска"));
        QVERIFY(!Widget<QLabel>(f, "SolveEndL").isHidden());
        QCOMPARE(ContextMenuAt(&Widget<QLabel>(f, "SolNumL"), QPoint(5, 5), kContinue),
                 QStringList{kContinue});
        QVERIFY(f.Controller().ContinuingSolve());
        hold.Release();
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(f.Controller().SolutionCount(), 2339);
    }

    // A stopped solve goes on only with the task it was solved for: any edit
    // drops it, also when an undo brings the task back, while selecting
    // figures or leaving the solutions is no edit.
    void editsDropTheStoppedSolve_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no edit, figures selected") << "select" << true;
        QTest::newRow("orientation") << "rotate" << false;
        QTest::newRow("orientation, undone") << "rotate and undo" << false;
        QTest::newRow("a figure deleted") << "delete" << false;
    }
    void editsDropTheStoppedSolve()
    {
        QFETCH(QString, edit);
        QFETCH(bool, kept);
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        Click(Widget<SpeedButton>(f, "SolveBt"));
        StopAfter(f, 1);
        QVERIFY(Widget<QAction>(f, "ContinueA").isEnabled());
        Click(Widget<SpeedButton>(f, "SolveBt")); // "Редакт."
        if (edit == "select") {
            ClickRecord(f, 4);
            ClickRecord(f, 7, Qt::ControlModifier);
        } else if (edit.startsWith("rotate")) {
            Click(Widget<QCheckBox>(f, "FlipCB"));
            QCOMPARE(f.Controller().Task.rotation, 1);
            if (edit.endsWith("undo")) {
                Widget<QAction>(f, "UndoA").trigger();
                QCOMPARE(f.Controller().Task.rotation, 2);
            }
        } else {
            ClickRecord(f, 4);
            Click(Widget<SpeedButton>(f, "MinusBt"));
            QCOMPARE(f.Controller().Task.count, 12);
        }
        QCOMPARE(Widget<QAction>(f, "ContinueA").isEnabled(), kept);
        QCOMPARE(f.Controller().CanContinueSolve(), kept);
        PressCtrlR(f);
        QCOMPARE(f.Controller().MainState, kept ? ui::TMainState::msSolve : ui::TMainState::msEdit);
        if (kept)
            QVERIFY(WaitForSolveEnd(f));
    }

    // Closing the program during a solve keeps the solve beside the autosave,
    // which holds the task whole; the next start goes on with it to the
    // results of one solve, and the exit after that leaves no checkpoint.
    void aSolveCutShortByTheEndGoesOnAfterTheNextStart_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("window closed") << true;
        QTest::newRow("window destroyed") << false;
    }
    void aSolveCutShortByTheEndGoesOnAfterTheNextStart()
    {
        QFETCH(bool, closeFirst);
        const std::vector<std::uint8_t> task = EndDuringASolve(closeFirst);
        QVERIFY(support::FileExists(Checkpoint()));
        const std::optional<model::TaskFileData> saved =
            model::ReadTask(m_run->File("Current.f3d"), nullptr);
        QVERIFY(saved);
        QCOMPARE(model::TaskBytes(*saved->task, saved->values, false), task);

        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start();
        QVERIFY(sink.messages.empty());
        QVERIFY(Widget<QAction>(f, "ContinueA").isEnabled());
        const Results whole =
            UninterruptedSolve(f.Controller().Task, f.Controller().Solver.SolutionLimit());
        PressCtrlR(f);
        QVERIFY(f.Controller().ContinuingSolve());
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(ResultsOf(f.Controller().Solver), whole);
        QVERIFY(Widget<QLabel>(f, "TimePastL").text().toDouble() > 0.0);
        m_run->Stop();
        QVERIFY(!support::FileExists(Checkpoint()));
        QVERIFY(sink.messages.empty());
    }

    // A checkpoint that cannot serve the task the autosave holds is removed at
    // the start without a word, and nothing can be continued.
    void unusableCheckpointsAreRemoved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("one byte changed") << "byte";
        QTest::newRow("the autosave's task changed") << "task";
    }
    void unusableCheckpointsAreRemoved()
    {
        QFETCH(QString, change);
        EndDuringASolve(true);
        std::string bytes = FileBytes(Checkpoint());
        QVERIFY(bytes.size() > 100);
        if (change == "garbage") {
            bytes = std::string(bytes.size(), 'x');
        } else if (change == "empty") {
            bytes.clear();
        } else if (change == "truncated") {
            bytes.resize(bytes.size() / 2);
        } else if (change == "byte") {
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        } else {
            // The same figures, but only moved: another task.
            model::TTask other;
            model::EditState edit;
            QVERIFY(model::ReadTaskInto(other, m_run->File("Current.f3d")));
            other.rotation = 0;
            QVERIFY(model::WriteTaskFile(other, edit, m_run->File("Current.f3d"), nullptr));
        }
        if (change != "task")
            WriteFileBytes(Checkpoint(), bytes);

        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start();
        QVERIFY(sink.messages.empty());
        QCOMPARE(f.Controller().Task.count, 13);
        QVERIFY(!support::FileExists(Checkpoint()));
        QVERIFY(!Widget<QAction>(f, "ContinueA").isEnabled());
        PressCtrlR(f);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
    }

    // A checkpoint that cannot be written is said, and the autosave written
    // before it stays whole.
    void aCheckpointThatCannotBeWrittenLeavesTheAutosaveWhole()
    {
        RecordingMessages &sink = m_run->Messages();
        int replacements = 0;
        const std::vector<std::uint8_t> task = EndDuringASolve(true, [&](support::WriteStep step) {
            return step == support::WriteStep::CreateTemporary && ++replacements == 2;
        });
        QVERIFY(!support::FileExists(Checkpoint()));
        const std::optional<model::TaskFileData> saved =
            model::ReadTask(m_run->File("Current.f3d"), nullptr);
        QVERIFY(saved);
        QCOMPARE(model::TaskBytes(*saved->task, saved->values, false), task);
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].caption, std::string(support::kCannotWriteFile));
        QVERIFY(sink.messages[0].text.find("Остановленный поиск") != std::string::npos);
    }

  private:
    std::string Checkpoint() const { return m_run->File("Current.search"); }

    // Starts the 10 x 6 pentominoes from its file and ends the program while
    // the solve runs, by closing the window or by destroying it; returns the
    // task's bytes.
    // `fault` fails chosen steps of the window's autosave and checkpoint writes.
    std::vector<std::uint8_t> EndDuringASolve(bool closeFirst, support::WriteFault fault = {})
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().FileWriteFault = std::move(fault);
        const std::vector<std::uint8_t> task =
            model::TaskBytes(f.Controller().Task, f.Controller().Edit, false);
        // The solver's thread waits after some solutions until the end asks it to pause.
        std::atomic<bool> held{false};
        f.Controller().SolveThread().ProgressProbe = [&f, &held] {
            if (f.Controller().Solver.SolutionCount() < 100)
                return;
            held = true;
            while (!f.Controller().SolveThread().EndRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        Click(Widget<SpeedButton>(f, "SolveBt"));
        if (!SpinUntil([&] { return held.load(); }))
            return {};
        if (closeFirst)
            f.close();
        m_run->Stop();
        return task;
    }

    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
    ScriptedTicks m_ticks;
};

int RunContinueSearchTests(int argc, char **argv)
{
    ContinueSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "continue_search_test.moc"
