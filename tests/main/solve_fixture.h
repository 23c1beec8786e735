// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the tests that solve in the real window: a clock the test moves,
// work run by the window's event loop, a solve held on its thread, and small
// tasks whose solutions are known.
#pragma once

#include "form_fixture.h"
#include "progress_text/progress_text.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "thread_gate.h"

#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

inline const std::string kSample10x6 = std::string(PLENIX_EXAMPLES) + "/pentominoes_10x6.f3d";

// A clock the test moves: every read returns the time and then advances it by
// `step`; `onRead` runs at every read with its number (1 for the first).
class ScriptedTicks final : public solver::TTickSource
{
  public:
    std::uint32_t Ticks() override
    {
        const std::uint32_t t = now;
        now += step;
        ++reads;
        if (onRead)
            onRead(reads);
        return t;
    }

    std::uint32_t now = 0;
    std::uint32_t step = 0;
    int reads = 0;
    std::function<void(int)> onRead;
};

// Runs `work` in the window's event loop, after the events already queued.
inline void Post(ui::TPlenixForm &f, std::function<void()> work)
{
    QMetaObject::invokeMethod(&f, std::move(work), Qt::QueuedConnection);
}

// Spins the event loop until `done` holds; false when it still does not after
// a long while (a guard against a hang, not a measure of time).
inline bool SpinUntil(const std::function<bool()> &done)
{
    QDeadlineTimer guard(std::chrono::minutes(10));
    while (!done() && !guard.hasExpired())
        QTest::qWait(2);
    return done();
}

// The running solve has ended and the window has handled its end.
inline bool WaitForSolveEnd(ui::TPlenixForm &f)
{
    return SpinUntil([&] { return !f.Controller().SolveRunning(); });
}

// Holds the solver's thread inside a progress call, from the first call at
// which `when` holds for the solver, until Release or a stop or pause
// request. The window's thread meanwhile runs freely, so a test can act on a
// solve that is certainly still running.
class SolveHold
{
  public:
    using Condition = std::function<bool(const solver::TSolver &)>;

    // By default from the first call after a solution was found.
    explicit SolveHold(
        ui::TPlenixForm &f,
        Condition when = [](const solver::TSolver &s) { return s.SolutionCount() > 0; })
        : m_form(f)
        , m_when(std::move(when))
    {
        f.Controller().SolveThread().ProgressProbe = [this] { Probe(); };
    }
    ~SolveHold()
    {
        Release();
        WaitForSolveEnd(m_form);
        m_form.Controller().SolveThread().ProgressProbe = nullptr;
    }
    SolveHold(const SolveHold &) = delete;
    SolveHold &operator=(const SolveHold &) = delete;

    // The solver's thread waits in a progress call; false when the solve ended first.
    bool WaitUntilHeld()
    {
        return SpinUntil([&] { return Held() || !m_form.Controller().SolveRunning(); }) && Held();
    }
    bool Held() const { return m_gate.Held(); }
    void Release() { m_gate.Release(); }

  private:
    void Probe()
    {
        if (!m_when(m_form.Controller().Solver))
            return;
        m_gate.Hold([this] { return m_form.Controller().SolveThread().EndRequested(); });
    }

    ui::TPlenixForm &m_form;
    Condition m_when;
    ThreadGate m_gate;
};

// Starts a solve with a click and waits until the window has handled its end.
inline void Solve(ui::TPlenixForm &f)
{
    Click(Widget<SpeedButton>(f, "SolveBt"));
    QCOMPARE(f.Controller().MainState, ui::TMainState::msSolve);
    QVERIFY(WaitForSolveEnd(f));
}

// Every stored solution fills the field with each figure once (its owner on
// exactly as many cells as the figure has), and no two are equal.
inline void CheckSolutionsValidAndDistinct(const ui::TPlenixForm &f)
{
    const int cells = f.Controller().Task.field().cellCount;
    std::set<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < f.Controller().SolutionCount(); ++i) {
        const std::uint8_t *s = f.Controller().Solver.Solution(i);
        std::vector<int> perRecord(static_cast<std::size_t>(f.Controller().Task.count), 0);
        for (int c = 0; c < cells; ++c) {
            QVERIFY(s[c] >= 2 && s[c] <= f.Controller().Task.count);
            ++perRecord[s[c] - 1u];
        }
        for (int r = 1; r < f.Controller().Task.count; ++r)
            QCOMPARE(perRecord[static_cast<std::size_t>(r)],
                     f.Controller().Task.records[static_cast<std::size_t>(r)].cellCount);
        QVERIFY(seen.insert(std::vector<std::uint8_t>(s, s + cells)).second);
    }
}

// A field of one row with a domino and `singles` single cells, figures only
// moved: a full row of w cells has w - 1 solutions, one per place of the domino.
inline void LoadRow(ui::TPlenixForm &f, const char *fieldRow, int singles)
{
    BuildTask(f.Controller().Task, {fieldRow}, {CellsFromRows({"##"})});
    for (int k = 0; k < singles; ++k) {
        const int r = f.Controller().Task.count++;
        f.Controller().Task.records[static_cast<std::size_t>(r)].Init(r, false);
        f.Controller().Task.records[static_cast<std::size_t>(r)].color = model::StandardColor(r);
        SetRecordCells(f.Controller().Task.records[static_cast<std::size_t>(r)],
                       CellsFromRows({"#"}));
    }
    f.Controller().Task.UpdateSelection();
    f.ShowAreaSize();
    f.RefreshViews(false);
    Click(Widget<QCheckBox>(f, "RotateCB"));
    QCOMPARE(f.Controller().Task.rotation, 0);
}

// Place of the domino (record 1, grid value 2) in the row the editor shows.
inline int DominoAt(const ui::TPlenixForm &f, int width)
{
    for (int x = 0; x < width; ++x)
        if (GridAt(f, x, 0, 0) == 2)
            return x;
    return -1;
}

// The editor grid holds the shown solution on the field cells.
inline void CheckGridShowsSolution(const ui::TPlenixForm &f)
{
    const std::uint8_t *s = f.Controller().Solver.Solution(f.Controller().ShownSolution);
    const model::TFigure &field = f.Controller().Task.field();
    for (int i = 0; i < field.cellCount; ++i)
        QCOMPARE(int(f.Controller().Edit.EditGrid[static_cast<std::size_t>(field.cells[i])]),
                 int(s[i]));
}

} // namespace testing_support
