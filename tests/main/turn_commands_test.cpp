// SPDX-License-Identifier: GPL-3.0-or-later
// Turning and mirroring in the real window: the keys turn the selected figure
// in the editor as one step that undo takes back to the task's bytes and the
// grid it showed; a turn that does not fit the edit area changes nothing,
// leaves no step and says why; the commands are off without a single selected
// record and while browsing solutions.
#include "solve_fixture.h"
#include "test_suites.h"

#include <QUndoStack>

using namespace testing_support;

namespace {

std::vector<std::uint8_t> Bytes(const ui::TPlenixForm &f)
{
    return model::TaskBytes(f.Controller().Task, f.Controller().Edit);
}

const model::EditState &Edit(const ui::TPlenixForm &f)
{
    return f.Controller().Edit;
}

// The cells of the picture with the grid value, as the editor shows them.
std::vector<ui::CellPos> GridCellsOf(const ui::TPlenixForm &f, int value)
{
    std::vector<ui::CellPos> cells;
    const model::EditState &e = Edit(f);
    for (int z = 0; z < e.AreaZ; ++z)
        for (int y = 0; y < e.AreaY; ++y)
            for (int x = 0; x < e.AreaX; ++x)
                if (GridAt(f, x, y, z) == value)
                    cells.push_back({x, y, z});
    return cells;
}

std::vector<ui::CellPos> Positions(const std::vector<model::CellCode> &codes)
{
    std::vector<ui::CellPos> cells;
    for (const model::CellCode c : codes)
        cells.push_back({model::CellX(c), model::CellY(c), model::CellZ(c)});
    return cells;
}

// The F pentomino as figure 1, lying in layer 2, selected alone.
void LoadF(ui::TPlenixForm &f)
{
    LoadTask(f, {"#####", "#####"}, {CellsFromRows({".##", "##.", ".#."}, 2, 3, 1)});
    ClickRecord(f, 1);
    QCOMPARE(f.Controller().Task.single, &f.Controller().Task.records[1]);
}

void Activate(QWidget &w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

const QString kTurnRefused =
    QStringLiteral("Поворот невозможен: результат не помещается в область редактирования");

} // namespace

struct KeyCase
{
    const char *name;
    Qt::Key key;
    const char *action;
    const char *stepText;
    std::vector<model::CellCode> after;
};

// Where the F pentomino of LoadF goes, its box's low corner (2, 3, 1) kept.
const KeyCase kKeyCases[] = {
    // The rows of the layer become layers.
    {"F5 about X", Qt::Key_F5, "TurnXA", "Поворот",
     CellsFromRows({".##", "", "##.", "", ".#."}, 2, 3, 1)},
    // The columns of the layer become layers.
    {"F6 about Y", Qt::Key_F6, "TurnYA", "Поворот",
     CellsFromRows({"#", "", "#", "#", "#", "", ".", "#"}, 2, 3, 1)},
    // Clockwise in the layer.
    {"F7 about Z", Qt::Key_F7, "TurnZA", "Поворот", CellsFromRows({".#.", "###", "..#"}, 2, 3, 1)},
    {"F8 mirror", Qt::Key_F8, "MirrorA", "Отражение",
     CellsFromRows({"##.", ".##", ".#."}, 2, 3, 1)},
};

class TurnCommandsTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    void keysTurnTheSelectedFigure_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kKeyCases)); ++i)
            QTest::newRow(kKeyCases[i].name) << i;
    }
    // The key turns the figure in the editor as one step; undo gives back the
    // task's bytes and the grid, redo the turned figure.
    void keysTurnTheSelectedFigure()
    {
        QFETCH(int, row);
        const KeyCase &t = kKeyCases[row];
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadF(f);
        Activate(f);
        const std::vector<std::uint8_t> before = Bytes(f);
        const auto gridBefore = Edit(f).EditGrid;
        const std::uint32_t colour = f.Controller().Task.records[1].color;
        const int steps = f.Controller().History->Count();

        QVERIFY(Widget<QAction>(f, t.action).isEnabled());
        QCOMPARE(Widget<QAction>(f, t.action).shortcut(), QKeySequence(t.key));
        QTest::keyClick(&f, t.key);
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), Positions(t.after));
        QCOMPARE(GridCellsOf(f, 2), Positions(t.after));
        QCOMPARE(f.Controller().Task.records[1].color, colour);
        QCOMPARE(f.Controller().Task.single, &f.Controller().Task.records[1]);
        QCOMPARE(f.Controller().Task.field().cellCount, 10);
        QCOMPARE(f.Controller().History->Count(), steps + 1);
        QCOMPARE(f.Controller().History->Stack().undoText(), QString::fromUtf8(t.stepText));
        QVERIFY(f.Controller().History->Unsaved());
        const std::vector<std::uint8_t> after = Bytes(f);

        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(Bytes(f), before);
        QVERIFY(Edit(f).EditGrid == gridBefore);
        QVERIFY(!f.Controller().History->Unsaved());
        Widget<QAction>(f, "RedoA").trigger();
        QCOMPARE(Bytes(f), after);
        QCOMPARE(GridCellsOf(f, 2), Positions(t.after));
    }

    // A turn whose result would leave the edit area changes neither the task
    // nor the grid, leaves no step and says why in the message line; a turn
    // that fits the same area goes ahead.
    void turnsThatDoNotFitAreRefused()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        // A 7 x 2 figure in one layer of a 7 x 5 area.
        LoadTask(f, {"#"}, {CellsFromRows({"#######", "#......"})});
        ClickRecord(f, 1);
        Widget<SpinEdit>(f, "ZSE").setValue(1);
        Widget<SpinEdit>(f, "YSE").setValue(5);
        QCOMPARE((std::array{Edit(f).AreaX, Edit(f).AreaY, Edit(f).AreaZ}), (std::array{7, 5, 1}));
        const std::vector<std::uint8_t> before = Bytes(f);
        const auto grid = Edit(f).EditGrid;
        const int steps = f.Controller().History->Count();

        for (const char *refused : {"TurnXA", "TurnYA", "TurnZA"}) {
            Widget<QLabel>(f, "ErL").clear();
            Widget<QAction>(f, refused).trigger();
            QCOMPARE(Bytes(f), before);
            QVERIFY(Edit(f).EditGrid == grid);
            QCOMPARE(f.Controller().History->Count(), steps);
            QCOMPARE(Widget<QLabel>(f, "ErL").text(), kTurnRefused);
        }

        Widget<QAction>(f, "MirrorA").trigger();
        QCOMPARE(CellsOf(f.Controller().Task.records[1]),
                 Positions(CellsFromRows({"#######", "......#"})));
        QCOMPARE(f.Controller().History->Count(), steps + 1);
        // The next refresh shows the check of the task again.
        QVERIFY(Widget<QLabel>(f, "ErL").text() != kTurnRefused);
    }

    // The commands need a single selected record (or figures on the field) and
    // are off while browsing solutions, as the other edits are.
    void enabledOnlyWhileEditingASelection()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadRow(f, "####", 2);
        const char *names[] = {"TurnXA", "TurnYA", "TurnZA", "MirrorA"};
        const auto enabled = [&] {
            int on = 0;
            for (const char *name : names)
                on += Widget<QAction>(f, name).isEnabled() ? 1 : 0;
            return on;
        };
        QCOMPARE(enabled(), 4); // the field is selected
        ClickRecord(f, 1, Qt::ControlModifier);
        QCOMPARE(f.Controller().Task.selCount, 2);
        QCOMPARE(enabled(), 0);
        ClickRecord(f, 1);
        QCOMPARE(enabled(), 4);

        Solve(f);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        QCOMPARE(enabled(), 0);
        const std::vector<std::uint8_t> before = Bytes(f);
        Activate(f);
        QTest::keyClick(&f, Qt::Key_F7);
        QCOMPARE(Bytes(f), before);

        Click(Widget<SpeedButton>(f, "SolveBt")); // back to editing
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        QCOMPARE(enabled(), f.Controller().Task.single ? 4 : 0);
    }

  private:
    std::unique_ptr<FormRun> m_run;
};

int RunTurnCommandsTests(int argc, char **argv)
{
    TurnCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "turn_commands_test.moc"
