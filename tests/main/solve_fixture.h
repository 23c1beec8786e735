// Helpers of the tests that solve in the real window: a clock the test moves,
// work run inside the window's message processing, and small tasks whose
// solutions are known.
#pragma once

#include "form_fixture.h"
#include "solver/progress.h"

#include <functional>
#include <string>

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

// Runs `work` inside the window's next message processing.
inline void Post(ui::TPlenixForm &f, std::function<void()> work)
{
    QMetaObject::invokeMethod(&f, std::move(work), Qt::QueuedConnection);
}

// A field of one row with a domino and `singles` single cells, figures only
// moved: a full row of w cells has w - 1 solutions, one per place of the domino.
inline void LoadRow(ui::TPlenixForm &f, const char *fieldRow, int singles)
{
    BuildTask(f.Task, {fieldRow}, {CellsFromRows({"##"})});
    for (int k = 0; k < singles; ++k) {
        const int r = f.Task.count++;
        f.Task.records[static_cast<std::size_t>(r)].Init(r, false);
        f.Task.records[static_cast<std::size_t>(r)].color = model::StandardColor(r);
        SetRecordCells(f.Task.records[static_cast<std::size_t>(r)], CellsFromRows({"#"}));
    }
    f.Task.UpdateSelection();
    f.ShowAreaSize();
    f.RefreshViews(false);
    Click(f.RotateCB);
    QCOMPARE(f.Task.rotation, 0);
}

// Place of the domino (record 1, grid value 2) in the row the editor shows.
inline int DominoAt(int width)
{
    for (int x = 0; x < width; ++x)
        if (GridAt(x, 0, 0) == 2)
            return x;
    return -1;
}

// The editor grid holds the shown solution on the field cells.
inline void CheckGridShowsSolution(const ui::TPlenixForm &f)
{
    const std::uint8_t *s = f.Solver.Solution(f.ShownSolution);
    const model::TFigure &field = f.Task.field();
    for (int i = 0; i < field.cellCount; ++i)
        QCOMPARE(int(model::EditGrid[static_cast<std::size_t>(field.cells[i])]), int(s[i]));
}

} // namespace testing_support
