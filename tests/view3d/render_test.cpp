// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel tests of the renderer: faces and edges of single cells and small
// bodies under the normal, grid, transparent and background-field rules, the
// five situations of what is shown, the draw list and the preview.
#include "model/colors.h"
#include "scene_builder.h"
#include "test_suites.h"
#include "ui/view3d/draw_list.h"
#include "ui/view3d/preview_drawing.h"
#include "ui/view3d/renderer.h"

#include <QTest>

namespace view3d_test {
namespace {

using view3d::TRenderer3D;

constexpr QSize kArea(302, 242);
constexpr std::uint32_t kRed = 0x0000FF;
const QRgb kWhite = qRgb(255, 255, 255);

// Corners of a unit cube in orientation 3, oblique, width 25, slope (6, 9).
constexpr Vec2 C[8] = {{0, 0}, {25, 0}, {0, 25}, {25, 25}, {6, 9}, {31, 9}, {6, 34}, {31, 34}};

// The nine edges away from the hidden corner 4, and the three at it with the
// stretch of each that lies inside the front face away from other edges.
constexpr int kVisibleEdges[9][2] = {{3, 7}, {1, 5}, {2, 6}, {5, 7}, {1, 3},
                                     {0, 2}, {6, 7}, {2, 3}, {0, 1}};
struct HiddenEdge
{
    int p1, p2;
    double from, to;
};
constexpr HiddenEdge kHiddenEdges[3] = {{0, 4, 0.4, 0.75}, {4, 6, 0.2, 0.5}, {4, 5, 0.2, 0.5}};

struct Drawn
{
    QImage image;
    QImage preview;
};

Drawn Render(const TestScene &ts, TRenderer3D &renderer)
{
    Drawn d{QImage(kArea, QImage::Format_RGB32),
            QImage(view3d::kPreviewSize, view3d::kPreviewSize, QImage::Format_RGB32)};
    d.image.fill(Qt::darkGray);
    d.preview.fill(Qt::darkGray);
    renderer.Redraw3D(ts.Scene(), d.image, kArea, d.preview);
    return d;
}

Drawn Render(const TestScene &ts)
{
    TRenderer3D renderer;
    return Render(ts, renderer);
}

bool AllWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != kWhite)
                return false;
    return true;
}

} // namespace

class RenderTest : public QObject
{
    Q_OBJECT

  private slots:
    void oneCell_data();
    void oneCell();
    void twoCellsOfOneFigure_data();
    void twoCellsOfOneFigure();
    void twoFiguresSideBySide_data();
    void twoFiguresSideBySide();
    void concaveCrease();
    void backgroundField_data();
    void backgroundField();
    void uncoveredFieldCellsStayInvisible();
    void onlyFieldSelectedDrawsOneBody();
    void nothingToLayOut_data();
    void nothingToLayOut();
    void drawListHoldsEveryCellOfTheLargestBox();
    void drawListRunsBackToFront_data();
    void drawListRunsBackToFront();
    void previewShowsAxesAndIsRedrawnOnlyOnChange();
};

// One cell, orientation 3: the +x, +y and -z faces and the nine edges around
// them; transparency adds the three edges at the hidden corner over the faces.
void RenderTest::oneCell_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::newRow("opaque") << false;
    QTest::newRow("transparent") << true;
}

void RenderTest::oneCell()
{
    QFETCH(bool, transparent);
    TestScene ts;
    ts.Build({"#"});
    ts.task.records[0].color = kRed;
    ts.Paint();
    ts.settings.IsTransp = transparent;
    const QImage image = Render(ts).image;
    const Vec2 O{135, 104};

    QCOMPARE(PixelAt(image, O + Vec2{12, 12}), Rgb(kRed)); // -z
    QCOMPARE(PixelAt(image, O + Vec2{28, 17}), Rgb(kRed)); // +x
    QCOMPARE(PixelAt(image, O + Vec2{15, 30}), Rgb(kRed)); // +y
    QCOMPARE(PixelAt(image, O + Vec2{20, 4}), Rgb(kRed));
    for (const auto &e : kVisibleEdges)
        QVERIFY2(LineDrawn(image, O + C[e[0]], O + C[e[1]]),
                 qPrintable(QString("edge %1-%2").arg(e[0]).arg(e[1])));
    for (const HiddenEdge &e : kHiddenEdges) {
        const bool drawn = transparent ? LineDrawn(image, O + C[e.p1], O + C[e.p2])
                                       : LineAbsent(image, O + C[e.p1], O + C[e.p2], e.from, e.to);
        QVERIFY2(drawn, qPrintable(QString("hidden edge %1-%2").arg(e.p1).arg(e.p2)));
    }
    // Outside the hexagon, and beyond the picture's area.
    QCOMPARE(PixelAt(image, O + Vec2{30, 1}), kWhite);
    QCOMPARE(PixelAt(image, O + Vec2{1, 33}), kWhite);
    QCOMPARE(PixelAt(image, O - Vec2{2, 2}), kWhite);
}

// Two cells of one figure along x: a face that continues flat into the
// neighbour gets no line, unless the cell grid is on.
void RenderTest::twoCellsOfOneFigure_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("no grid") << false;
    QTest::newRow("grid") << true;
}

void RenderTest::twoCellsOfOneFigure()
{
    QFETCH(bool, grid);
    TestScene ts;
    ts.Build({"##"}, {testing_support::CellsFromRows({"##"})});
    ts.Select({1});
    ts.Paint();
    ts.settings.IsGrid = grid;
    const QImage image = Render(ts).image;
    const Vec2 O{123, 104};
    const Vec2 X{25, 0};

    const QRgb color = Rgb(model::StandardColor(1));
    QCOMPARE(PixelAt(image, O + Vec2{12, 12}), color);
    QCOMPARE(PixelAt(image, O + X + Vec2{12, 12}), color);
    // The outline either way.
    QVERIFY(LineDrawn(image, O + C[0], O + X + C[1]));
    QVERIFY(LineDrawn(image, O + X + C[1], O + X + C[5]));
    QVERIFY(LineDrawn(image, O + C[2], O + X + C[3]));
    // Where the -z faces and the +y faces of the two cells meet.
    QCOMPARE(LineDrawn(image, O + C[1], O + C[3]), grid);
    QCOMPARE(LineDrawn(image, O + C[3], O + C[7]), grid);
    if (!grid) {
        QVERIFY(LineAbsent(image, O + C[1], O + C[3]));
        QVERIFY(LineAbsent(image, O + C[3], O + C[7]));
    }
}

// Two figures side by side on the field or in a browsed solution, all shown:
// each in its colour (grey with colour off), the line between them drawn.
void RenderTest::twoFiguresSideBySide_data()
{
    QTest::addColumn<bool>("color");
    QTest::addColumn<bool>("browsing"); // a solution painted instead of figures on the field
    QTest::newRow("colour") << true << false;
    QTest::newRow("colour off") << false << false;
    QTest::newRow("solution") << true << true;
}

void RenderTest::twoFiguresSideBySide()
{
    QFETCH(bool, color);
    QFETCH(bool, browsing);
    TestScene ts;
    ts.Build({"##"},
             {testing_support::CellsFromRows({"#"}), testing_support::CellsFromRows({".#"})});
    if (browsing) {
        const std::uint8_t solution[] = {2, 3}; // owner + 1 per field cell
        ts.task.PaintSolutionIntoGrid(ts.edit, solution);
        ts.solutionMode = true;
    } else {
        ts.edit.OnField = true;
        ts.Paint();
    }
    ts.settings.IsColor = color;
    const QImage image = Render(ts).image;
    const Vec2 O{123, 104};
    const Vec2 X{25, 0};

    QCOMPARE(PixelAt(image, O + Vec2{12, 12}),
             Rgb(color ? model::StandardColor(1) : model::FieldColor));
    QCOMPARE(PixelAt(image, O + X + Vec2{12, 12}),
             Rgb(color ? model::StandardColor(2) : model::FieldColor));
    QCOMPARE(PixelAt(image, O + X + Vec2{15, 30}),
             Rgb(color ? model::StandardColor(2) : model::FieldColor));
    QVERIFY(LineDrawn(image, O + C[1], O + C[3]));
    QVERIFY(LineDrawn(image, O + C[3], O + C[7]));
}

// Cells (0,0,0), (1,0,0), (0,1,0) of one figure: the crease along z at
// x = 1, y = 1 faces the viewer and is drawn; the flat front has no lines.
void RenderTest::concaveCrease()
{
    TestScene ts;
    ts.Build({"##", "##"}, {testing_support::CellsFromRows({"##", "#."})});
    ts.Select({1});
    ts.Paint();
    const QImage image = Render(ts).image;
    const Vec2 O{123, 91};

    QVERIFY(LineDrawn(image, O + C[3], O + C[7]));
    QVERIFY(LineAbsent(image, O + C[1], O + C[3]));
    QVERIFY(LineAbsent(image, O + C[2], O + C[3]));
    QCOMPARE(PixelAt(image, O + Vec2{40, 29}), Rgb(model::StandardColor(1))); // +y of (1,0,0)
    QCOMPARE(PixelAt(image, O + Vec2{28, 42}), Rgb(model::StandardColor(1))); // +x of (0,1,0)
}

// Figures on the field, only selected shown: a field of two layers whose back
// cell is the selected figure and whose front cell an unselected one.
void RenderTest::backgroundField_data()
{
    QTest::addColumn<bool>("color");
    QTest::addColumn<bool>("field");
    QTest::addColumn<QRgb>("front");  // the field's front face where the figure is not
    QTest::addColumn<QRgb>("figure"); // the figure's front face seen through the field
    QTest::newRow("field, colour")
        << true << true << Rgb(model::FieldColor) << Rgb(model::StandardColor(1));
    QTest::newRow("field, colour off") << false << true << kWhite << Rgb(model::FieldColor);
    QTest::newRow("no field") << true << false << kWhite << Rgb(model::StandardColor(1));
}

void RenderTest::backgroundField()
{
    QFETCH(bool, color);
    QFETCH(bool, field);
    QFETCH(QRgb, front);
    QFETCH(QRgb, figure);
    TestScene ts;
    ts.Build({"#", "", "#"}, {testing_support::CellsFromRows({"#"}, 0, 0, 1),
                              testing_support::CellsFromRows({"#"})});
    ts.edit.OnField = true;
    ts.edit.ShowOnlySelected = true;
    ts.Select({1});
    ts.Paint();
    ts.settings.IsColor = color;
    ts.settings.IsField = field;
    const QImage image = Render(ts).image;
    const Vec2 O{132, 99};
    const Vec2 Z{6, 9};

    QCOMPARE(PixelAt(image, O + Vec2{2, 2}), front);
    QCOMPARE(PixelAt(image, O + Vec2{18, 21}), figure);
    // The figure's own outline, over the field.
    QVERIFY(LineDrawn(image, O + Z + C[0], O + Z + C[1]));
    QVERIFY(LineDrawn(image, O + Z + C[0], O + Z + C[2]));
    // The field's outline, its back edge from corner 0 included.
    QCOMPARE(LineDrawn(image, O + C[0], O + C[1]), field);
    QCOMPARE(LineDrawn(image, O + C[0], O + C[4]), field);
    if (!field)
        QVERIFY(LineAbsent(image, O + C[0], O + C[4]));
}

void RenderTest::uncoveredFieldCellsStayInvisible()
{
    TestScene ts;
    ts.Build({"##"}, {testing_support::CellsFromRows({"#"})});
    ts.edit.OnField = true;
    ts.Paint();
    const QImage image = Render(ts).image;
    const Vec2 O{123, 104};

    QCOMPARE(PixelAt(image, O + Vec2{12, 12}), Rgb(model::StandardColor(1)));
    QCOMPARE(PixelAt(image, O + Vec2{37, 12}), kWhite);
    QCOMPARE(PixelAt(image, O + Vec2{42, 30}), kWhite);
}

// Only the field selected with only selected shown: field and figures as one
// body in the field's colour, with no boundary between the figures.
void RenderTest::onlyFieldSelectedDrawsOneBody()
{
    TestScene ts;
    ts.Build({"##"},
             {testing_support::CellsFromRows({"#"}), testing_support::CellsFromRows({".#"})});
    ts.task.records[0].color = kRed;
    ts.edit.OnField = true;
    ts.edit.ShowOnlySelected = true;
    ts.Select({0});
    ts.Paint();
    const QImage image = Render(ts).image;
    const Vec2 O{123, 104};

    QCOMPARE(PixelAt(image, O + Vec2{12, 12}), Rgb(kRed));
    QCOMPARE(PixelAt(image, O + Vec2{37, 12}), Rgb(kRed));
    QVERIFY(LineAbsent(image, O + C[1], O + C[3]));
}

// Not on the field, with no record or several selected: the picture is white
// and the preview is left as it was.
void RenderTest::nothingToLayOut_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("none selected") << QList<int>{};
    QTest::newRow("several selected") << QList<int>{0, 1};
}

void RenderTest::nothingToLayOut()
{
    QFETCH(QList<int>, selected);
    TestScene ts;
    ts.Build({"#"}, {testing_support::CellsFromRows({"#"})});
    ts.Paint();
    for (int i = 0; i < ts.task.count; ++i)
        ts.task.records[i].selected = selected.contains(i) ? 1 : 0;
    ts.task.UpdateSelection();
    TRenderer3D renderer;
    const Drawn d = Render(ts, renderer);

    QVERIFY(AllWhite(d.image));
    QCOMPARE(d.preview.pixel(50, 50), QColor(Qt::darkGray).rgb());
    QCOMPARE(renderer.PreviewMemo().CellWidth, 0);
    QVERIFY(renderer.DrawList().empty());
}

// A full 30 x 30 x 30 field lists all 27000 cells; nothing is left out or
// written past the list.
void RenderTest::drawListHoldsEveryCellOfTheLargestBox()
{
    TestScene ts;
    ts.Build({"#"});
    std::vector<CellCode> cells;
    for (int z = 0; z < 30; ++z)
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                cells.push_back(model::MakeCellCode(x, y, z));
    testing_support::SetRecordCells(ts.task.records[0], cells);
    ts.Paint();
    ts.settings.view.CellWidth = 10;
    ts.settings.view.XParam = 2;
    ts.settings.view.YParam = 3;
    TRenderer3D renderer;
    const QImage image = Render(ts, renderer).image;

    QCOMPARE(static_cast<int>(renderer.DrawList().size()), 27000);
    // The nearest layer (z = 0) is drawn last, over all the others.
    QCOMPARE(renderer.DrawList().back(), model::MakeCellCode(29, 29, 0));
    QCOMPARE(PixelAt(image, {151, 121}), Rgb(model::FieldColor));
}

// Each axis runs from its far side toward the viewer; the axis drawn shortest
// is the outer loop.
void RenderTest::drawListRunsBackToFront_data()
{
    QTest::addColumn<bool>("isometric");
    QTest::addColumn<QList<QList<int>>>("order"); // (x, y, z) of the cells of a 2 x 2 x 2 box
    // Oblique: z (6, 9) is shortest and recedes: z outer, descending; x, y ascending.
    QTest::newRow("oblique") << false
                             << QList<QList<int>>{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1},
                                                  {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    // Isometric 30/30 at width 25: SX (22, -6), SY (12, 11), SZ (0, 22); y is
    // shortest: y outer ascending, then x descending, z descending.
    QTest::newRow("isometric") << true
                               << QList<QList<int>>{{1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0},
                                                    {1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}};
}

void RenderTest::drawListRunsBackToFront()
{
    QFETCH(bool, isometric);
    QFETCH(QList<QList<int>>, order);
    TestScene ts;
    ts.Build({"##", "##", "", "##", "##"});
    ts.Paint();
    view3d::ViewState state;
    if (isometric)
        view3d::SetIsometric(state);
    std::vector<CellCode> list;
    view3d::BuildDrawList(view3d::BuildProjection(state), ts.task.field(), ts.edit.EditGrid.data(),
                          list);

    QCOMPARE(static_cast<int>(list.size()), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(list[i], model::MakeCellCode(order[i][0], order[i][1], order[i][2]));
}

// Orientation 3: the x arrow runs right and the y arrow down from the cube's
// corner 0, both beyond the cube. The preview is redrawn only when the
// projection changed.
void RenderTest::previewShowsAxesAndIsRedrawnOnlyOnChange()
{
    TestScene ts;
    ts.Build({"#"});
    ts.Paint();
    TRenderer3D renderer;
    renderer.SetButtonFace(QColor(240, 240, 240));
    Drawn d = Render(ts, renderer);
    QVERIFY(renderer.PreviewMemo() == ts.settings.view);

    const Vec2 O{37, 36};
    QVERIFY(LineDrawn(d.preview, O + Vec2{30, 0}, O + Vec2{44, 0}));
    QVERIFY(LineDrawn(d.preview, O + Vec2{0, 30}, O + Vec2{0, 44}));
    QVERIFY(LineDrawn(d.preview, O + C[1], O + C[5])); // the cube's visible edges
    QCOMPARE(PixelAt(d.preview, O + Vec2{12, 12}), qRgb(240, 240, 240));
    QCOMPARE(PixelAt(d.preview, {3, 100}), qRgb(240, 240, 240));

    // Unchanged projection: the preview is not touched.
    d.preview.setPixel(3, 100, qRgb(1, 2, 3));
    renderer.Redraw3D(ts.Scene(), d.image, kArea, d.preview);
    QCOMPARE(PixelAt(d.preview, {3, 100}), qRgb(1, 2, 3));

    // A turn redraws it.
    ts.settings.view.Orientation = 10;
    renderer.Redraw3D(ts.Scene(), d.image, kArea, d.preview);
    QCOMPARE(PixelAt(d.preview, {3, 100}), qRgb(240, 240, 240));
    QVERIFY(renderer.PreviewMemo() == ts.settings.view);
}

int RunRenderTests(int argc, char **argv)
{
    RenderTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace view3d_test

#include "render_test.moc"
