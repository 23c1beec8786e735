// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the layered editor as the real window draws it: filled cells with
// their borders over the grey grid, the hatch over cells above a marked cell of
// the layer below, the dot under a marked cell of the layer above, the borders
// between owners and the layer numbers.
#include "form_fixture.h"
#include "model/colors.h"
#include "test_suites.h"
#include "ui/main/cell_painting.h"

using namespace testing_support;

namespace {

// Saves a picture of the window when PLENIX_TEST_SHOTS names a folder, to look at.
void SaveShot(QWidget &w, const char *name)
{
    const QByteArray dir = qgetenv("PLENIX_TEST_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

QPoint Corner(const ui::TPlenixForm &f, int x, int y, int z)
{
    return ui::CurrentEditorGeometry(f.Controller().Edit).CellCorner(x, y, z);
}

// A pixel inside a cell, away from its edges, on a hatch line and one off it.
QPoint OnHatch(QPoint corner)
{
    for (int d = 4;; ++d)
        if (ui::IsHatchPixel(corner.x() + d, corner.y() + 5))
            return corner + QPoint(d, 5);
}

QPoint OffHatch(QPoint corner)
{
    for (int d = 4;; ++d)
        if (!ui::IsHatchPixel(corner.x() + d, corner.y() + 5) &&
            !ui::IsHatchPixel(corner.x() + d + 1, corner.y() + 5) &&
            !ui::IsHatchPixel(corner.x() + d - 1, corner.y() + 5))
            return corner + QPoint(d, 5);
}

bool AnyDarkPixel(const QImage &image, QRect r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

} // namespace

class EditorPixelsTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    void filledCellsAndTheirBorder()
    {
        ui::TPlenixForm &f = m_run->Start();
        Stroke(f, {{0, 0, 0}, {1, 0, 0}});
        const QImage &im = Widget<PictureView>(f, "Im").image();
        const QRgb fill = Rgb(model::FieldColor);
        const QPoint c = Corner(f, 0, 0, 0);

        QCOMPARE(Pixel(im, c.x() + 5, c.y() + 5), fill);
        QCOMPARE(Pixel(im, c.x() + 25, c.y() + 5), fill);
        // No border between cells of one record: the fill covers the grid line.
        QCOMPARE(Pixel(im, c.x() + 20, c.y() + 10), fill);
        for (int x = c.x(); x <= c.x() + 40; ++x) {
            QCOMPARE(Pixel(im, x, c.y()), kBlack);      // top edge
            QCOMPARE(Pixel(im, x, c.y() + 20), kBlack); // bottom edge, end points included
        }
        for (int y = c.y(); y <= c.y() + 20; ++y) {
            QCOMPARE(Pixel(im, c.x(), y), kBlack);
            QCOMPARE(Pixel(im, c.x() + 40, y), kBlack);
        }
        // The grid of the empty cells stays grey on white.
        QCOMPARE(Pixel(im, c.x() + 60, c.y() + 10), kGrey);
        QCOMPARE(Pixel(im, c.x() + 70, c.y() + 20), kGrey);
        QCOMPARE(Pixel(im, c.x() + 70, c.y() + 10), kWhite);
        // Right of the grid the picture is white.
        QCOMPARE(Pixel(im, 20 + 7 * 20 + 5, c.y() + 10), kWhite);
    }

    void marksOfTheNeighbouringLayers()
    {
        ui::TPlenixForm &f = m_run->Start();
        Stroke(f, {{1, 1, 0}});
        Stroke(f, {{1, 1, 1}, {2, 1, 1}});
        Stroke(f, {{3, 1, 2}});
        SaveShot(f, "editor_layers");
        const QImage &im = Widget<PictureView>(f, "Im").image();
        const QRgb fill = Rgb(model::FieldColor);

        // Layer 2, cell over the cell of layer 1: hatch over the fill, dot under layer 3? no.
        const QPoint above = Corner(f, 1, 1, 1);
        QCOMPARE(Pixel(im, OnHatch(above).x(), OnHatch(above).y()), kBlack);
        QCOMPARE(Pixel(im, OffHatch(above).x(), OffHatch(above).y()), fill);
        // Layer 1, cell under the cell of layer 2: the dot at the centre, fill around.
        const QPoint below = Corner(f, 1, 1, 0);
        QCOMPARE(Pixel(im, below.x() + 10, below.y() + 10), kBlack);
        QCOMPARE(Pixel(im, below.x() + 9, below.y() + 9), kBlack);
        QCOMPARE(Pixel(im, below.x() + 8, below.y() + 8), fill);
        QCOMPARE(Pixel(im, below.x() + 5, below.y() + 5), fill);
        // Layer 2 cell (2,1) has nothing below: plain fill; it lies under the empty
        // layer-3 cell (2,1), which is hatched on white.
        const QPoint plain = Corner(f, 2, 1, 1);
        QCOMPARE(Pixel(im, OnHatch(plain).x(), OnHatch(plain).y()), fill);
        const QPoint hatchedEmpty = Corner(f, 2, 1, 2);
        QCOMPARE(Pixel(im, OnHatch(hatchedEmpty).x(), OnHatch(hatchedEmpty).y()), kBlack);
        QCOMPARE(Pixel(im, OffHatch(hatchedEmpty).x(), OffHatch(hatchedEmpty).y()), kWhite);
        // An empty cell of layer 2 under the cell of layer 3 shows the dot on white.
        const QPoint dotted = Corner(f, 3, 1, 1);
        QCOMPARE(Pixel(im, dotted.x() + 10, dotted.y() + 10), kBlack);
        QCOMPARE(Pixel(im, dotted.x() + 5, dotted.y() + 5), kWhite);

        // The layer buttons switch the marks off.
        Click(Widget<SpeedButton>(f, "PrevLayerBt"));
        QCOMPARE(Pixel(im, OnHatch(above).x(), OnHatch(above).y()), fill);
        QCOMPARE(Pixel(im, below.x() + 10, below.y() + 10), kBlack);
        Click(Widget<SpeedButton>(f, "NextLayerBt"));
        QCOMPARE(Pixel(im, below.x() + 10, below.y() + 10), fill);
    }

    void bordersBetweenOwnersOnTheField()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"###"}, {{}});
        Click(Widget<QCheckBox>(f, "OnFieldCB"));
        ClickRecord(f, 1);
        Stroke(f, {{1, 0, 0}});
        SaveShot(f, "editor_on_field");
        const QImage &im = Widget<PictureView>(f, "Im").image();
        const QPoint c = Corner(f, 1, 0, 0);
        QCOMPARE(Pixel(im, c.x() + 5, c.y() + 5), Rgb(f.Controller().Task.records[1].color));
        QCOMPARE(Pixel(im, c.x() - 5, c.y() + 5), Rgb(model::FieldColor));
        for (int y = c.y() + 1; y < c.y() + 20; ++y) {
            QCOMPARE(Pixel(im, c.x(), y), kBlack);
            QCOMPARE(Pixel(im, c.x() + 20, y), kBlack);
        }
        // The selected figure marks its neighbours in the layers only.
        QCOMPARE(Pixel(im, OnHatch(Corner(f, 1, 0, 1)).x(), OnHatch(Corner(f, 1, 0, 1)).y()),
                 kBlack);
        QCOMPARE(Pixel(im, OnHatch(Corner(f, 0, 0, 1)).x(), OnHatch(Corner(f, 0, 0, 1)).y()),
                 kWhite);
    }

    // Grid values above 127 are owners like any other: figure 129 of a full
    // task on the field shows its own colour and border.
    void figuresPast127OnTheField()
    {
        model::TTask task;
        BuildTask(task, {"#############", "#############", "#############", "#############",
                         "#############", "#############", "#############", "#############",
                         "#############", "#############"});
        for (int k = 1; k <= 130; ++k) {
            task.records[k].Init(k, false);
            task.records[k].color = model::StandardColor(k);
            const model::CellCode cell = model::MakeCellCode((k - 1) % 13, (k - 1) / 13, 0);
            task.records[k].SetCells(&cell, 1);
        }
        task.count = 131;
        model::EditState edit;
        edit.OnField = true;
        const std::string file = m_run->File("full.f3d");
        QVERIFY(model::WriteTaskFile(task, edit, file, nullptr));

        ui::TPlenixForm &f = m_run->Start({file});
        QVERIFY(f.Controller().Edit.OnField);
        QCOMPARE(f.Controller().Task.count, 131);
        QCOMPARE(f.Controller().Edit.AreaX, 13);
        QCOMPARE(GridAt(f, 11, 9, 0), 129 + 1);
        SaveShot(f, "editor_full_task");
        const QImage &im = Widget<PictureView>(f, "Im").image();
        const QPoint c = Corner(f, 11, 9, 0);
        QCOMPARE(Pixel(im, c.x() + 5, c.y() + 5), Rgb(model::StandardColor(129)));
        QCOMPARE(Pixel(im, c.x() + 10, c.y()), kBlack);
        QCOMPARE(Pixel(im, c.x(), c.y() + 10), kBlack);
        QCOMPARE(Pixel(im, c.x() + 20, c.y() + 10), kBlack);
    }

    void layerNumbers()
    {
        ui::TPlenixForm &f = m_run->Start();
        const ui::EditorGeometry g = ui::CurrentEditorGeometry(f.Controller().Edit);
        for (int z = 0; z < 7; ++z)
            QVERIFY(AnyDarkPixel(Widget<PictureView>(f, "Im").image(),
                                 QRect(0, g.LayerTop(z), 19, 7 * 20)));
        Widget<SpinEdit>(f, "ZSE").setValue(1);
        QCOMPARE(Widget<PictureView>(f, "Im").image().height(), 160);
        QVERIFY(!AnyDarkPixel(Widget<PictureView>(f, "Im").image(), QRect(0, 0, 19, 160)));
    }

  private:
    std::unique_ptr<FormRun> m_run;
};

int RunEditorPixelsTests(int argc, char **argv)
{
    EditorPixelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "editor_pixels_test.moc"
