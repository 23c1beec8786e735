// SPDX-License-Identifier: GPL-3.0-or-later
// The layered editor of the real window, driven by mouse and keys: strokes in
// and out of figures-on-field mode, selection clicks, the size spin edits with
// their row limit, the move buttons at their bounds, clearing and the box fill.

#include "form_fixture.h"
#include "test_suites.h"

using namespace testing_support;
using ui::CellPos;

namespace {

// Cells x = from..to inclusive on row y of layer z, in rising x, the order in which CellsOf
// results are compared.
std::vector<CellPos> Row(int from, int to, int y = 0, int z = 0)
{
    std::vector<CellPos> cells;
    for (int x = from; x <= to; ++x)
        cells.push_back({x, y, z});
    return cells;
}

// The tick only takes effect while every figure is empty; figuresOnFieldModeSwitch shows the
// refusal. QVERIFY failing here returns from this helper only, and the calling test goes on.
void TickOnField(ui::TPlenixForm &f)
{
    Click(Widget<QCheckBox>(f, "OnFieldCB"));
    QVERIFY(f.Controller().Edit.OnField);
}

} // namespace

class EditorWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each test function gets a new FormRun before it runs and loses it afterwards, so windows,
    // files and recorded messages never pass from one test to the next.
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    // Outside figures-on-field mode a stroke toggles cells of the one record
    // shown, its first cell deciding between adding and removing.
    void strokesOfOneRecord()
    {
        ui::TPlenixForm &f = m_run->Start();
        // The field is record 0 and shows in the grid as 1; a figure at index i shows as i + 1.
        Stroke(f, Row(0, 3));
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(0, 3));
        QCOMPARE(GridAt(f, 2, 0, 0), 1);

        // Starts on a cell of the record: removes, and passes empty cells by.
        Stroke(f, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}});
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{0, 0, 0}}));
        QCOMPARE(f.PaintValue, -1);

        // A figure is edited alone, in its own coordinates.
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(GridAt(f, 0, 0, 0), 0);
        // The figure's cells read 2 in the grid while the field keeps its single cell.
        Stroke(f, {{4, 4, 2}, {5, 4, 2}});
        QCOMPARE(CellsOf(f.Controller().Task.records[1]),
                 (std::vector<CellPos>{{4, 4, 2}, {5, 4, 2}}));
        QCOMPARE(GridAt(f, 4, 4, 2), 2);
        QCOMPARE(f.Controller().Task.field().cellCount, 1);

        // A move without the button ends the stroke.
        QTest::mousePress(&Widget<PictureView>(f, "Im"), Qt::LeftButton, {}, CellPoint(f, 0, 0, 0));
        QCOMPARE(f.Controller().Task.records[1].cellCount, 3);
        // A move with no button held ends the stroke: PaintValue goes back to -1, and the later
        // move and release over (2,0,0) add nothing.
        QMouseEvent move(QEvent::MouseMove, CellPoint(f, 1, 0, 0),
                         Widget<PictureView>(f, "Im").mapToGlobal(CellPoint(f, 1, 0, 0)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Widget<PictureView>(f, "Im"), &move);
        QCOMPARE(f.PaintValue, -1);
        QTest::mouseMove(&Widget<PictureView>(f, "Im"), CellPoint(f, 2, 0, 0));
        QTest::mouseRelease(&Widget<PictureView>(f, "Im"), Qt::LeftButton, {},
                            CellPoint(f, 2, 0, 0));
        QCOMPARE(f.Controller().Task.records[1].cellCount, 3);
    }

    void strokesOnTheField()
    {
        ui::TPlenixForm &f = m_run->Start();
        // A field of four cells in row 0 and one empty figure.
        LoadTask(f, {"####"}, {{}});
        TickOnField(f);

        // The field selected: empty cells join the field.
        Stroke(f, Row(4, 5));
        QCOMPARE(f.Controller().Task.field().cellCount, 6);

        // A figure selected: any stroke not starting on its cells takes cells for it.
        ClickRecord(f, 1);
        Stroke(f, Row(0, 1));
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), Row(0, 1));
        QCOMPARE(GridAt(f, 0, 0, 0), 2);
        QCOMPARE(f.Controller().Task.field().cellCount, 6);

        // An empty cell painted for the figure joins the field as well.
        Stroke(f, {{0, 2, 0}});
        QCOMPARE(f.Controller().Task.records[1].cellCount, 3);
        QCOMPARE(f.Controller().Task.field().cellCount, 7);

        // Starting on the figure gives cells back to the field and leaves empty
        // cells empty.
        Stroke(f, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), (std::vector<CellPos>{{0, 2, 0}}));
        QCOMPARE(GridAt(f, 0, 0, 0), 1);
        QCOMPARE(GridAt(f, 1, 1, 0), 0);
        QCOMPARE(f.Controller().Task.field().cellCount, 7);

        // The field selected again: painting over the figure's cell clears it
        // from the figure and from the field.
        ClickRecord(f, 0);
        Stroke(f, {{0, 2, 0}});
        QCOMPARE(f.Controller().Task.records[1].cellCount, 0);
        QCOMPARE(f.Controller().Task.field().cellCount, 6);
        QCOMPARE(GridAt(f, 0, 2, 0), 0);
    }

    // A cell that shows as bare field may belong to a hidden figure; painting
    // over it takes it away from that figure.
    void strokesOverHiddenFigures()
    {
        // Figure 1 gets (0,0,0) and figure 2 gets (1,0,0). Once only figure 1 is shown, (1,0,0)
        // reads as plain field, 1.
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"####"}, {{}, {}});
        TickOnField(f);
        ClickRecord(f, 1);
        Stroke(f, {{0, 0, 0}});
        ClickRecord(f, 2);
        Stroke(f, {{1, 0, 0}});
        ClickRecord(f, 1);
        QVERIFY(Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        Click(Widget<QCheckBox>(f, "OnlySelCB"));
        QVERIFY(f.Controller().Edit.ShowOnlySelected);
        QCOMPARE(GridAt(f, 1, 0, 0), 1);

        // Figure 1 takes the cell; figure 2 loses it, and the field keeps all 4 cells.
        Stroke(f, {{1, 0, 0}});
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), Row(0, 1));
        QCOMPARE(f.Controller().Task.records[2].cellCount, 0);
        QCOMPARE(f.Controller().Task.field().cellCount, 4);
    }

    // Entering the mode needs empty figures; leaving it with placed figures asks.
    void figuresOnFieldModeSwitch()
    {
        // The figure already has a cell, so the tick is refused: the mode stays off, the box
        // unticked, and exactly one message appears.
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"##"}, {CellsFromRows({"#"})});
        RecordingMessages &sink = m_run->Messages();
        Click(Widget<QCheckBox>(f, "OnFieldCB"));
        QVERIFY(!f.Controller().Edit.OnField);
        QVERIFY(!Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].text,
                 std::string("Переход в режим \"Фигурки на поле\" возможен только при пустых "
                             "фигурках или их отсутствии."));

        // ClearBt empties the selected figure so the mode may start; clicking the OnFieldL label
        // turns the mode on like the box does.
        ClickRecord(f, 1);
        Click(Widget<SpeedButton>(f, "ClearBt"));
        QTest::mouseClick(&Widget<ClickLabel>(f, "OnFieldL"), Qt::LeftButton);
        QVERIFY(f.Controller().Edit.OnField);
        QVERIFY(Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        Stroke(f, {{1, 0, 0}});
        QCOMPARE(f.Controller().Task.records[1].cellCount, 1);

        // Leaving the mode with a placed figure asks first: Cancel keeps the mode and the tick. Ok
        // leaves it and disables OnlySelCB, making three messages in all: the refusal and the two
        // questions.
        sink.answer = dialogs::MessageResult::Cancel;
        Click(Widget<QCheckBox>(f, "OnFieldCB"));
        QVERIFY(f.Controller().Edit.OnField);
        QVERIFY(Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        sink.answer = dialogs::MessageResult::Ok;
        Click(Widget<QCheckBox>(f, "OnFieldCB"));
        QVERIFY(!f.Controller().Edit.OnField);
        QVERIFY(!Widget<QCheckBox>(f, "OnFieldCB").isChecked());
        QVERIFY(!Widget<QCheckBox>(f, "OnlySelCB").isEnabled());
        QCOMPARE(sink.messages.size(), std::size_t{3});
        // The figure keeps its place on the field.
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), (std::vector<CellPos>{{1, 0, 0}}));
    }

    void orientationBoxes()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Rotation starts at 2. Unticking RotateCB also unticks FlipCB and gives 0. Ticking FlipCB
        // ticks RotateCB as well and gives 2, and unticking FlipCB alone gives 1.
        QCOMPARE(f.Controller().Task.rotation, 2);
        Click(Widget<QCheckBox>(f, "RotateCB"));
        QVERIFY(!Widget<QCheckBox>(f, "FlipCB").isChecked());
        QCOMPARE(f.Controller().Task.rotation, 0);
        Click(Widget<QCheckBox>(f, "FlipCB"));
        QVERIFY(Widget<QCheckBox>(f, "RotateCB").isChecked());
        QCOMPARE(f.Controller().Task.rotation, 2);
        Click(Widget<QCheckBox>(f, "FlipCB"));
        QCOMPARE(f.Controller().Task.rotation, 1);
    }

    // With the figures on the field, other buttons select what they hit.
    void clicksSelectOnTheField()
    {
        // Figure 2 holds (3,0,0); the other field cells belong to the field.
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"####"}, {{}, {}});
        TickOnField(f);
        ClickRecord(f, 2);
        Stroke(f, {{3, 0, 0}});
        ClickRecord(f, 0);

        // A right click on a figure's cell selects that figure, a middle click on a field cell
        // selects the field, and one on an empty cell selects nothing. The editor stays visible
        // throughout.
        ClickCell(f, 3, 0, 0, Qt::RightButton);
        QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{2});
        ClickCell(f, 1, 0, 0, Qt::MiddleButton);
        QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{0});
        ClickCell(f, 5, 5, 0, Qt::RightButton);
        QVERIFY(SelectedRecords(f.Controller().Task).empty());
        QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
    }

    void marginClicksClearTheSelection()
    {
        ui::TPlenixForm &f = m_run->Start();
        QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
        // Left of the grid, above it, below the last row of layer 1 (10 + 140 + 3) and right of
        // the last column (20 + 140 + 3).
        const QPoint outside[] = {{5, 50}, {50, 5}, {50, 10 + 7 * 20 + 3}, {20 + 7 * 20 + 3, 50}};
        for (const QPoint &p : outside) {
            // Each margin click clears the selection and hides the editor, so a record is selected
            // again before every point.
            ClickRecord(f, 0);
            QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
            QTest::mouseClick(&Widget<PictureView>(f, "Im"), Qt::LeftButton, {}, p);
            QVERIFY(SelectedRecords(f.Controller().Task).empty());
            QVERIFY(!Widget<QScrollArea>(f, "ImSB").isVisible());
        }
        // In figures-on-field mode the editor stays.
        ClickRecord(f, 0);
        TickOnField(f);
        QTest::mouseClick(&Widget<PictureView>(f, "Im"), Qt::LeftButton, {}, QPoint(5, 50));
        QVERIFY(SelectedRecords(f.Controller().Task).empty());
        QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
    }

    void rowLimitOfTheSizes()
    {
        // 10 by 10 is exactly 100 rows. A step to 11 would make 110, so both spin edits go back to
        // 10 and the area is unchanged.
        ui::TPlenixForm &f = m_run->Start();
        Widget<SpinEdit>(f, "ZSE").setValue(10);
        Widget<SpinEdit>(f, "YSE").setValue(10);
        QCOMPARE(f.Controller().Edit.AreaZ, 10);
        QCOMPARE(f.Controller().Edit.AreaY, 10);

        QTest::keyClick(&Widget<SpinEdit>(f, "YSE"), Qt::Key_Up);
        QCOMPARE(f.Controller().Edit.AreaY, 10);
        QCOMPARE(Widget<SpinEdit>(f, "YSE").value(), 10);
        QTest::keyClick(&Widget<SpinEdit>(f, "ZSE"), Qt::Key_Up);
        QCOMPARE(f.Controller().Edit.AreaZ, 10);
        QCOMPARE(Widget<SpinEdit>(f, "ZSE").value(), 10);

        // Z is set to 7 before Y, so 15 rows give 105 and are lowered to 14 (98 rows). The layer
        // pitch becomes 14 * 20 + 10 = 290 and the picture 7 * 290 + 10 tall.
        Widget<SpinEdit>(f, "ZSE").setValue(7);
        Widget<SpinEdit>(f, "YSE").setValue(15);
        QCOMPARE(f.Controller().Edit.AreaY, 14);
        QCOMPARE(Widget<SpinEdit>(f, "YSE").value(), 14);
        QCOMPARE(f.LayerPitch, 14 * 20 + 10);
        QCOMPARE(Widget<PictureView>(f, "Im").image().height(), 7 * (14 * 20 + 10) + 10);
    }

    void sizesBelowTheCells()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Seven cells from the origin fill x 0..6, so x cannot drop to 6: nothing moves and the
        // edit springs back to 7.
        Stroke(f, Row(0, 6));
        QTest::keyClick(&Widget<SpinEdit>(f, "XSE"), Qt::Key_Down);
        QCOMPARE(f.Controller().Edit.AreaX, 7);
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 7);

        // Off the origin: one step moves the cells one cell toward it.
        Stroke(f, Row(0, 1));
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(2, 6));
        QTest::keyClick(&Widget<SpinEdit>(f, "XSE"), Qt::Key_Down);
        QCOMPARE(f.Controller().Edit.AreaX, 6);
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(1, 5));

        // A typed size moves them as far as they can go and stops where they end.
        Widget<SpinEdit>(f, "XSE").setValue(7);
        // The cells go to 0..4 at the origin, then two +x moves put them at 2..6.
        Widget<SpeedButton>(f, "Move0Bt").click();
        Click(Widget<SpeedButton>(f, "MoveX1Bt"));
        Click(Widget<SpeedButton>(f, "MoveX1Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(2, 6));
        Widget<SpinEdit>(f, "XSE").selectAll();
        // Typing 3 shifts the cells by their full offset of 2 to 0..4; the area stops at 5, the
        // width the cells need, and the edit shows 5.
        QTest::keyClicks(&Widget<SpinEdit>(f, "XSE"), "3");
        QTest::keyClick(&Widget<SpinEdit>(f, "XSE"), Qt::Key_Return);
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(0, 4));
        QCOMPARE(f.Controller().Edit.AreaX, 5);
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 5);
    }

    void moveButtonsStopAtTheEdges()
    {
        ui::TPlenixForm &f = m_run->Start();
        // In an area of 7, x 6 is the last column, so the second +x click does nothing; eight -x
        // clicks stop at 0.
        Stroke(f, {{5, 0, 0}});
        Click(Widget<SpeedButton>(f, "MoveX1Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{6, 0, 0}}));
        Click(Widget<SpeedButton>(f, "MoveX1Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{6, 0, 0}}));
        for (int i = 0; i < 8; ++i)
            Click(Widget<SpeedButton>(f, "MoveX0Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{0, 0, 0}}));

        // MoveZ1Bt and MoveY2Bt step +z and +y. Eight clicks each stop at 6, and one click each of
        // MoveZ0Bt and MoveY0Bt steps back to 5, with the grid following.
        for (int i = 0; i < 8; ++i) {
            Click(Widget<SpeedButton>(f, "MoveZ1Bt"));
            Click(Widget<SpeedButton>(f, "MoveY2Bt"));
        }
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{0, 6, 6}}));
        Click(Widget<SpeedButton>(f, "MoveZ0Bt"));
        Click(Widget<SpeedButton>(f, "MoveY0Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{0, 5, 5}}));
        QCOMPARE(GridAt(f, 0, 5, 5), 1);

        Click(Widget<SpeedButton>(f, "Move0Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{0, 0, 0}}));
    }

    void movesOnTheFieldCarryEverything()
    {
        ui::TPlenixForm &f = m_run->Start();
        // The field holds (1,0,0) and (2,0,0), and the figure takes (2,0,0).
        LoadTask(f, {".##"}, {{}});
        TickOnField(f);
        ClickRecord(f, 1);
        Stroke(f, {{2, 0, 0}});
        // In the mode a move shifts the field and the figure's cell together, and MoveAll0Bt stays
        // hidden.
        Click(Widget<SpeedButton>(f, "MoveY2Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()),
                 (std::vector<CellPos>{{1, 1, 0}, {2, 1, 0}}));
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), (std::vector<CellPos>{{2, 1, 0}}));
        QVERIFY(!Widget<SpeedButton>(f, "MoveAll0Bt").isVisible());

        // Move0Bt brings the field's smallest corner to the origin, and the figure moves by the
        // same step, from (2,1,0) to (1,0,0).
        Click(Widget<SpeedButton>(f, "Move0Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()),
                 (std::vector<CellPos>{{0, 0, 0}, {1, 0, 0}}));
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), (std::vector<CellPos>{{1, 0, 0}}));
    }

    void moveAllToTheOrigin()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Outside the mode MoveAll0Bt shows while a record is off the origin. It leaves the field
        // at x 0..1 and the figure at (0,0,0), then hides again.
        LoadTask(f, {"...", ".##"}, {CellsFromRows({"#"}, 3, 2, 1)});
        QVERIFY(Widget<SpeedButton>(f, "MoveAll0Bt").isVisible());
        Click(Widget<SpeedButton>(f, "MoveAll0Bt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), Row(0, 1));
        QCOMPARE(CellsOf(f.Controller().Task.records[1]), (std::vector<CellPos>{{0, 0, 0}}));
        QVERIFY(!Widget<SpeedButton>(f, "MoveAll0Bt").isVisible());
    }

    void clearAsksOnlyWhenFiguresLoseCells()
    {
        ui::TPlenixForm &f = m_run->Start();
        // In the mode figure 1 takes (0,0,0); the field stays selected so ClearBt clears the
        // field.
        LoadTask(f, {"###"}, {{}});
        TickOnField(f);
        ClickRecord(f, 1);
        Stroke(f, {{0, 0, 0}});
        ClickRecord(f, 0);

        RecordingMessages &sink = m_run->Messages();
        // Because a figure would lose a cell, ClearBt asks with no caption. Cancel keeps all 3
        // field cells, while Ok clears the field, the figure and the grid.
        sink.answer = dialogs::MessageResult::Cancel;
        Click(Widget<SpeedButton>(f, "ClearBt"));
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].caption, std::string());
        QCOMPARE(sink.messages[0].text,
                 std::string("При операции будет обнулено поле и все фигурки. Продолжить?"));
        QCOMPARE(f.Controller().Task.field().cellCount, 3);

        sink.answer = dialogs::MessageResult::Ok;
        Click(Widget<SpeedButton>(f, "ClearBt"));
        QCOMPARE(f.Controller().Task.field().cellCount, 0);
        QCOMPARE(f.Controller().Task.records[1].cellCount, 0);
        QCOMPARE(GridAt(f, 0, 0, 0), 0);

        // Without figure cells, and outside the mode, no question.
        Stroke(f, Row(0, 1));
        Click(Widget<SpeedButton>(f, "ClearBt"));
        QCOMPARE(sink.messages.size(), std::size_t{2});
        QCOMPARE(f.Controller().Task.field().cellCount, 0);
    }

    void boxFill()
    {
        // askBoxDimensions returning no value is a cancelled dialog, and the field keeps its one
        // cell.
        std::optional<std::array<int, 3>> answer;
        m_run->companions.askBoxDimensions = [&answer] { return answer; };
        ui::TPlenixForm &f = m_run->Start();
        Stroke(f, {{6, 6, 6}});

        Click(Widget<SpeedButton>(f, "PrarllepBt"));
        QCOMPARE(CellsOf(f.Controller().Task.field()), (std::vector<CellPos>{{6, 6, 6}}));

        // A 3 by 4 by 1 box gives 12 cells from the origin. It replaces the old cell at (6,6,6)
        // and fits the area, which stays at 7.
        answer = std::array<int, 3>{3, 4, 1};
        Click(Widget<SpeedButton>(f, "PrarllepBt"));
        QCOMPARE(f.Controller().Task.field().cellCount, 12);
        QCOMPARE(f.Controller().Task.field().sizeX, 3);
        QCOMPARE(f.Controller().Task.field().sizeY, 4);
        QCOMPARE(f.Controller().Task.field().minZ, 0);
        QCOMPARE(f.Controller().Edit.AreaX, 7);

        // The largest box raises the area past the row limit; every layer is
        // drawn and editable.
        answer = std::array<int, 3>{30, 30, 30};
        Click(Widget<SpeedButton>(f, "PrarllepBt"));
        QCOMPARE(f.Controller().Task.field().cellCount, 27000);
        QCOMPARE((std::array<int, 3>{f.Controller().Edit.AreaX, f.Controller().Edit.AreaY,
                                     f.Controller().Edit.AreaZ}),
                 (std::array<int, 3>{30, 30, 30}));
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 30);
        QCOMPARE(Widget<SpinEdit>(f, "ZSE").value(), 30);
        QCOMPARE(Widget<PictureView>(f, "Im").image().size(), QSize(630, 30 * 610 + 10));
        QCOMPARE(Widget<QWidget>(f, "ImP").size(), QSize(630, 30 * 610 + 10));
        const QPoint last = CellPoint(f, 29, 29, 29);
        QCOMPARE(Pixel(Widget<PictureView>(f, "Im").image(), last.x(), last.y()),
                 Rgb(model::FieldColor));
        // A click on the last cell removes it, so the grid and the pixel there go back to empty.
        ClickCell(f, 29, 29, 29);
        QCOMPARE(f.Controller().Task.field().cellCount, 26999);
        QCOMPARE(GridAt(f, 29, 29, 29), 0);
        QCOMPARE(Pixel(Widget<PictureView>(f, "Im").image(), last.x(), last.y()), kWhite);
    }

    void layerButtonsFollowTheirState()
    {
        ui::TPlenixForm &f = m_run->Start();
        // PrevLayerBt starts checked and a click turns PrevLayer off; NextLayer also starts on, so
        // the first click turns it off and the second on again.
        QVERIFY(Widget<SpeedButton>(f, "PrevLayerBt").isChecked());
        Click(Widget<SpeedButton>(f, "PrevLayerBt"));
        QVERIFY(!f.PrevLayer);
        Click(Widget<SpeedButton>(f, "NextLayerBt"));
        QVERIFY(!f.NextLayer);
        Click(Widget<SpeedButton>(f, "NextLayerBt"));
        QVERIFY(f.NextLayer);
    }

  private:
    std::unique_ptr<FormRun> m_run;
};

int RunEditorWindowTests(int argc, char **argv)
{
    EditorWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "editor_window_test.moc"
