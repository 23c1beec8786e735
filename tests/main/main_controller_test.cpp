// SPDX-License-Identifier: GPL-3.0-or-later
// The controller behind the main window, without any window: a refused file
// changes nothing and says why, a read file replaces the task and names it, a
// solve goes through its states with its signals in order and gives the
// solver's own results, undo while browsing returns to editing, and the exit's
// autosave says a failed write instead of claiming it.
#include "task_builder.h"
#include "temp_dir.h"
#include "test_suites.h"
#include "ui/main/main_controller.h"

#include <QTest>

#include <QSignalSpy>

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The signals of a controller, in the order they came, by name.
class SignalLog
{
  public:
    explicit SignalLog(ui::MainController &c)
    {
        using C = ui::MainController;
        QObject::connect(&c, &C::mainStateChanged, [this](ui::TMainState s) {
            Add(s == ui::TMainState::msSolve    ? "solve"
                : s == ui::TMainState::msBrowse ? "browse"
                                                : "edit");
        });
        QObject::connect(&c, &C::taskLoaded, [this] { Add("loaded"); });
        QObject::connect(&c, &C::titleChanged, [this] { Add("title"); });
        QObject::connect(&c, &C::solveStarted, [this](const ui::SolveStart &) { Add("started"); });
        QObject::connect(&c, &C::solveEnded,
                         [this](solver::SolveEnd, std::uint32_t) { Add("ended"); });
        QObject::connect(&c, &C::shownSolutionChanged,
                         [this](int i) { Add("shown " + std::to_string(i)); });
    }
    void Add(const std::string &name) { names.push_back(name); }
    // The names without the repeated title and continue notes.
    std::vector<std::string> Without(const std::string &skip) const
    {
        std::vector<std::string> kept;
        for (const std::string &n : names)
            if (n != skip)
                kept.push_back(n);
        return kept;
    }
    std::vector<std::string> names;
};

// Three dominoes on a 2×3 field, turns allowed.
void SmallTask(ui::MainController &c)
{
    BuildTask(c.Task, {"###", "###"},
              {CellsFromRows({"##"}), CellsFromRows({"##"}), CellsFromRows({"##"})});
    c.Task.rotation = 1;
    c.Task.RecountSummary();
}

bool WaitForEnd(ui::MainController &c)
{
    QSignalSpy ended(&c, &ui::MainController::solveEnded);
    return !c.SolveRunning() || ended.count() > 0 || ended.wait(60000);
}

} // namespace

class MainControllerTest : public QObject
{
    Q_OBJECT

  private slots:
    void refusedFileChangesNothing()
    {
        TempDir dir;
        ui::MainController c;
        SmallTask(c);
        c.Files.CurrentFileName = dir.File("kept.f3d");
        const std::vector<std::uint8_t> before = model::TaskBytes(c.Task, c.Edit, true);
        const std::string broken = dir.Write("broken.f3d", {'N', 'o', 't', ' ', 'a', ' ', 't'});
        SignalLog log(c);
        model::FileError error;
        QVERIFY(!c.ReadTaskFile(broken, true, &error));
        QVERIFY(!error.caption.empty());
        QCOMPARE(error.text, broken);
        QVERIFY(model::TaskBytes(c.Task, c.Edit, true) == before);
        QCOMPARE(c.Files.CurrentFileName, dir.File("kept.f3d"));
        QVERIFY(log.names.empty());

        // As one step: the refused open leaves no step to undo.
        QVERIFY(!c.OpenAsStep(broken, {}, &error));
        QVERIFY(!c.History->CanUndo());
    }

    void readFileReplacesTaskAndNamesIt()
    {
        TempDir dir;
        ui::MainController c;
        SmallTask(c);
        c.Edit.AreaX = 9;
        const std::string file = dir.File("task.f3d");
        model::FileError error;
        QVERIFY(c.WriteTaskFile(file, false, &error));
        QVERIFY(!c.Files.TitleNamesFile);
        const std::vector<std::uint8_t> written = model::TaskBytes(c.Task, c.Edit, false);

        c.Task.FreeAll();
        c.Task.Reset();
        c.Edit.AreaX = 7;
        const std::vector<std::uint8_t> empty = model::TaskBytes(c.Task, c.Edit, false);
        SignalLog log(c);
        QVERIFY(c.OpenAsStep(file, {}, &error));
        QVERIFY(model::TaskBytes(c.Task, c.Edit, false) == written);
        QCOMPARE(c.Edit.AreaX, 9);
        QCOMPARE(c.Files.CurrentFileName, file);
        QVERIFY(c.Files.TitleNamesFile);
        QVERIFY(!c.Files.TaskUnsaved);
        QCOMPARE(log.Without("title"), std::vector<std::string>{"loaded"});

        // The open is one step: undo brings back the empty task and its file state.
        c.Undo();
        QVERIFY(model::TaskBytes(c.Task, c.Edit, false) == empty);
        QVERIFY(c.Files.CurrentFileName.empty());
    }

    void solveSignalsAndResults()
    {
        ui::MainController c;
        SmallTask(c);
        solver::TSolver direct;
        model::TTask copy;
        ui::CopyTaskForSolve(c.Task, copy);
        QCOMPARE(direct.Solve(copy, std::stop_token{}), solver::SolveEnd::Finished);

        SignalLog log(c);
        c.StartSolve();
        QCOMPARE(c.MainState, ui::TMainState::msSolve);
        QVERIFY(WaitForEnd(c));
        QCOMPARE(log.Without("title"),
                 (std::vector<std::string>{"solve", "started", "browse", "ended", "shown 0"}));
        QVERIFY(c.SolutionMode);
        QCOMPARE(c.SolutionCount(), direct.SolutionCount());
        QVERIFY(c.SolutionCount() > 0);
        QCOMPARE(c.Solver.DeadEnds(), direct.DeadEnds());
        QVERIFY(c.ShownSolutionCells() != nullptr);

        // Taken over, the shown solution is one step back to editing.
        QVERIFY(c.TakeShownSolution());
        QVERIFY(c.Edit.OnField);
        QCOMPARE(c.MainState, ui::TMainState::msEdit);
        QVERIFY(c.History->CanUndo());
        QVERIFY(!c.TakeShownSolution()); // not browsing any more
    }

    void undoWhileBrowsingReturnsToEditing()
    {
        ui::MainController c;
        SmallTask(c);
        {
            const ui::EditStep step(*c.History, ui::EditKind::Orientation);
            c.Task.rotation = 0;
        }
        c.StartSolve();
        c.Undo(); // refused while the solve runs
        QCOMPARE(c.Task.rotation, 0);
        QVERIFY(WaitForEnd(c));
        QVERIFY(c.SolutionMode);
        c.Undo();
        QCOMPARE(c.MainState, ui::TMainState::msEdit);
        QVERIFY(!c.SolutionMode);
        QCOMPARE(c.Task.rotation, 1);
    }

    void failedAutosaveIsSaid()
    {
        TempDir dir;
        ui::MainController c;
        SmallTask(c);
        c.Files.AutosaveFileName = dir.File("Current.f3d");
        c.FileWriteFault = [](support::WriteStep) { return true; };
        model::FileError error;
        std::optional<ui::CheckpointWriteError> checkpoint;
        QCOMPARE(c.WriteAutosave(&error, &checkpoint), ui::MainController::AutosaveWrite::Failed);
        QCOMPARE(error.caption, std::string(support::kCannotWriteFile));
        QCOMPARE(error.text, c.Files.AutosaveFileName);

        c.FileWriteFault = {};
        QCOMPARE(c.WriteAutosave(&error, &checkpoint), ui::MainController::AutosaveWrite::Written);
        QVERIFY(!checkpoint);
        model::TTask read;
        QVERIFY(model::ReadTaskInto(read, c.Files.AutosaveFileName));
        QCOMPARE(read.count, c.Task.count);
    }
};

int RunMainControllerTests(int argc, char **argv)
{
    MainControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_controller_test.moc"
