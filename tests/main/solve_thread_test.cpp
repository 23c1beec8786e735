// SPDX-License-Identifier: GPL-3.0-or-later
// The solve on the solver's thread, seen from the window: the window's event
// loop runs during a solve (clicks, timers, the progress timer), the stop
// button and closing the window end a long solve with a consistent result,
// and the results are those of the same solve run directly.
#include "solve_fixture.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"

#include <QApplication>
#include <QTimer>

using namespace testing_support;

namespace {

std::string Sample(const char *name)
{
    return std::string(PLENIX_EXAMPLES) + "/" + name;
}

const std::string kBox5x4x3 = Sample("pentominoes_5x4x3.f3d");

} // namespace

class SolveThreadTest : public QObject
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

    // The click on "Решить" returns at once; while the solver's thread is held
    // inside the search, the window handles a timer, a posted call and clicks
    // in the figure list, and its progress timer turns the button into "Стоп"
    // and fills the labels from the solver's counters.
    void eventLoopRunsDuringASolve()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 300;
        SolveHold hold(f);
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msSolve);
        QVERIFY(hold.WaitUntilHeld());

        bool timerRan = false, postedRan = false;
        QTimer::singleShot(0, &f, [&] { timerRan = true; });
        Post(f, [&] { postedRan = true; });
        QVERIFY(SpinUntil([&] { return timerRan && postedRan; }));
        ClickRecord(f, 3);
        QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{3});
        ClickRecord(f, 5, Qt::ControlModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{3, 5}));

        QVERIFY(SpinUntil(
            [&] { return Widget<SpeedButton>(f, "SolveBt").text() == QStringLiteral("Стоп"); }));
        QVERIFY(Widget<QLabel>(f, "TimePastL").text().toInt() >= 1);
        // Held after a solution was found.
        QVERIFY(Widget<QLabel>(f, "SolNumL").text().toInt() >= 1);
        QVERIFY(!Widget<QLabel>(f, "DeadL").text().isEmpty());
        QVERIFY(hold.Held());
        QVERIFY(f.Controller().SolveRunning());

        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        QCOMPARE(Widget<SpeedButton>(f, "SolveBt").text(), QStringLiteral("Редакт."));
        CheckSolutionsValidAndDistinct(f);
    }

    // "Стоп" during the long solve of the 5 x 4 x 3 box, not held: the solve
    // ends with the solutions found so far, each valid and each once.
    void stopDuringALongSolve()
    {
        ui::TPlenixForm &f = m_run->Start({kBox5x4x3});
        QCOMPARE(f.Controller().Task.count, 13);
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(SpinUntil(
            [&] { return f.Controller().SolutionCount() > 0 || !f.Controller().SolveRunning(); }));
        QVERIFY(f.Controller().SolveRunning());
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
        const int count = f.Controller().SolutionCount();
        QVERIFY(count > 0 && count < 7880);
        QCOMPARE(Widget<QLabel>(f, "SolL").text(), QStringLiteral("1 из %1").arg(count));
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("остановлено"));
        CheckSolutionsValidAndDistinct(f);
        CheckGridShowsSolution(f);
    }

    // A solve that runs out of memory (a pool limit below one block) ends as
    // such; the solver shows nothing on its thread, the window shows the one
    // "Not enough memory" box and the note of the end. The next solve, with
    // memory enough, shows none.
    void outOfMemoryShowsOneBox()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        RecordingMessages &sink = m_run->Messages();
        f.Controller().Solver.SetMemoryLimit(1 << 20);
        Solve(f);
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::OutOfMemory);
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].icon, dialogs::MessageIcon::Error);
        QCOMPARE(sink.messages[0].caption, std::string("!"));
        QCOMPARE(sink.messages[0].text, std::string("Not enough memory"));
        QCOMPARE(Widget<QLabel>(f, "SolveEndL").text(), QStringLiteral("не хватило памяти"));
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);

        f.Controller().Solver.SetMemoryLimit(solver::kDefaultMemoryLimit);
        // Not the second click of a double click on the solve button.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        Click(Widget<SpeedButton>(f, "SolveBt")); // back to editing
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        Solve(f);
        QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Finished);
        QCOMPARE(sink.messages.size(), std::size_t{1});
    }

    // Closing the window (or destroying it, as the end of the program does)
    // during a long solve stops the solve and waits for its thread; the
    // autosave holds the task.
    void closeDuringALongSolve_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("close") << true;
        QTest::newRow("destroy") << false;
    }
    void closeDuringALongSolve()
    {
        QFETCH(bool, closeFirst);
        ui::TPlenixForm &f = m_run->Start({kBox5x4x3});
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(SpinUntil(
            [&] { return f.Controller().SolutionCount() > 0 || !f.Controller().SolveRunning(); }));
        QVERIFY(f.Controller().SolveRunning());
        if (closeFirst) {
            f.close();
            QVERIFY(!f.Controller().SolveRunning());
            QVERIFY(!f.isVisible());
            QCOMPARE(f.Controller().Solver.LastEnd(), solver::SolveEnd::Stopped);
            QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        }
        m_run->Stop();
        model::TTask saved;
        model::EditState edit;
        QVERIFY(model::ReadTaskInto(saved, m_run->File("Current.f3d")));
        QCOMPARE(saved.count, 13);
        QCOMPARE(saved.field().cellCount, 60);
    }

    // The window's solve on its thread stores exactly what the same solve run
    // directly stores: the end, the solutions in their order, the dead ends.
    void resultsOfADirectSolve_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("solutions");
        QTest::newRow("Soma cube") << "soma_3x3x3.f3d" << solver::kMaxSolutions << 480;
        QTest::newRow("two 6 x 5") << "pentominoes_6x5_pair.f3d" << solver::kMaxSolutions << 16;
        QTest::newRow("box 6 x 5 x 2") << "pentominoes_6x5x2.f3d" << solver::kMaxSolutions << 528;
        QTest::newRow("10 x 6 to a limit") << "pentominoes_10x6.f3d" << 300 << 300;
    }
    void resultsOfADirectSolve()
    {
        QFETCH(QString, file);
        QFETCH(int, limit);
        QFETCH(int, solutions);
        ui::TPlenixForm &f = m_run->Start({Sample(file.toUtf8().constData())});
        f.Controller().Solver.SetSolutionLimit(limit);
        Solve(f);
        QCOMPARE(f.Controller().SolutionCount(), solutions);

        solver::TSolver direct;
        direct.SetSolutionLimit(limit);
        const solver::SolveEnd end = direct.Solve(f.Controller().Task);
        QCOMPARE(f.Controller().Solver.LastEnd(), end);
        QCOMPARE(f.Controller().Solver.SolutionCount(), direct.SolutionCount());
        QCOMPARE(f.Controller().Solver.TypeDeadEnds(), direct.TypeDeadEnds());
        QCOMPARE(f.Controller().Solver.CellDeadEnds(), direct.CellDeadEnds());
        QCOMPARE(f.Controller().Solver.CellCount(), direct.CellCount());
        const auto cells = static_cast<std::size_t>(direct.CellCount());
        for (int i = 0; i < direct.SolutionCount(); ++i)
            QVERIFY2(std::equal(direct.Solution(i), direct.Solution(i) + cells,
                                f.Controller().Solver.Solution(i)),
                     qPrintable(QStringLiteral("solution %1").arg(i + 1)));
        QCOMPARE(Widget<QLabel>(f, "DeadL").text().toStdString(),
                 progresstext::DeadEndsText(direct.DeadEnds()));
    }

  private:
    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
    ScriptedTicks m_ticks;
};

int RunSolveThreadTests(int argc, char **argv)
{
    SolveThreadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "solve_thread_test.moc"
