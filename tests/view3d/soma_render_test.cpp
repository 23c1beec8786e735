// SPDX-License-Identifier: GPL-3.0-or-later
// The seven Soma pieces filling the 3 x 3 x 3 cube, all shown on the field, in
// all 24 orientations of both projections: the painting order must leave every
// cell of the three visible sides of the cube in its owner's colour, and the
// picture holds no colour but white, black and the pieces' colours.
#include "model/colors.h"
#include "scene_builder.h"
#include "test_suites.h"
#include "ui/view3d/placement.h"
#include "ui/view3d/preview_drawing.h"
#include "ui/view3d/renderer.h"

#include <QTest>

#include <QSet>

namespace view3d_test {

// A Qt test object: QTest::qExec runs the private slot visibleSidesShowTheirOwners once for each
// row that its _data slot adds.
class SomaRenderTest : public QObject
{
    Q_OBJECT

  private slots:
    void visibleSidesShowTheirOwners_data();
    void visibleSidesShowTheirOwners();
};

// Adds one row for each orientation index below view3d::kOrientationCount, first for the oblique
// projection and then for the isometric one. For example, the row named "isometric 5" carries
// isometric = true and orientation = 5.
void SomaRenderTest::visibleSidesShowTheirOwners_data()
{
    QTest::addColumn<bool>("isometric");
    QTest::addColumn<int>("orientation");
    for (const bool iso : {false, true})
        for (int q = 0; q < view3d::kOrientationCount; ++q)
            QTest::newRow(qPrintable(QString("%1 %2").arg(iso ? "isometric" : "oblique").arg(q)))
                << iso << q;
}

void SomaRenderTest::visibleSidesShowTheirOwners()
{
    QFETCH(bool, isometric);
    QFETCH(int, orientation);
    const auto figures = SomaFigures();
    TestScene ts;
    // Three groups of three "###" rows, parted by empty strings, describe the 3 x 3 x 3 box that
    // the seven figures fill.
    ts.Build({"###", "###", "###", "", "###", "###", "###", "", "###", "###", "###"},
             {figures[0], figures[1], figures[2], figures[3], figures[4], figures[5], figures[6]});
    // Set before Paint, so the painted scene has the pieces placed on the field.
    ts.edit.OnField = true;
    ts.Paint();
    if (isometric)
        view3d::SetIsometric(ts.settings.view);
    ts.settings.view.Orientation = orientation;

    // The placement below is computed for this same area, so its cell corners land on the rendered
    // image's pixels.
    const QSize area(302, 242);
    QImage image(area, QImage::Format_RGB32);
    QImage preview(view3d::kPreviewSize, view3d::kPreviewSize, QImage::Format_RGB32);
    view3d::TRenderer3D renderer;
    renderer.Redraw3D(ts.Scene(), image, area, preview);

    // Projection and placement are rebuilt from the same view settings and field that the renderer
    // got, which gives each cell's position in the image.
    const view3d::Projection projection = view3d::BuildProjection(ts.settings.view);
    const view3d::Placement placement =
        view3d::PlaceRecord(projection, ts.task.field(), area.width(), area.height());
    for (int axis = 0; axis < 3; ++axis) {
        // facing[axis] tells which side of this axis is turned to the viewer: true for the + side,
        // false for the - side.
        const bool plus = projection.tables.facing[axis];
        // The stride of a cell code along the axis, signed by the facing side: 1 for x, 32 for y
        // and 1024 for z, so the -y side gives -32. The loop below finds the FaceTable entry with
        // that step to get its four corners.
        const int step = (plus ? 1 : -1) * (axis == 0 ? 1 : axis == 1 ? 32 : 1024);
        const view3d::CubeFace *face = nullptr;
        for (const view3d::CubeFace &f : view3d::FaceTable)
            if (f.step == step)
                face = &f;
        QVERIFY(face);
        for (int u = 0; u < 3; ++u)
            for (int v = 0; v < 3; ++v) {
                int pos[3];
                // The visible layer is the last one (2) on a + side and the first one (0) on a -
                // side; u and v walk the 3 x 3 cells of that layer along the other two axes.
                pos[axis] = plus ? 2 : 0;
                pos[(axis + 1) % 3] = u;
                pos[(axis + 2) % 3] = v;
                const CellCode code = model::MakeCellCode(pos[0], pos[1], pos[2]);
                const Vec2 p = placement.CellCorner(code);
                // The face centre is the mean of its four projected corners, each being the cell
                // corner plus a corner offset. With offsets (0, 0), (25, 0), (31, 9) and (6, 9),
                // the centre lies (15.5, 4.5) from the cell corner, and lround takes it away from
                // zero to (16, 5).
                double cx = 0, cy = 0;
                for (int k : face->corners) {
                    cx += p.x + projection.tables.corner[k].x;
                    cy += p.y + projection.tables.corner[k].y;
                }
                const Vec2 centre{static_cast<int>(std::lround(cx / 4)),
                                  static_cast<int>(std::lround(cy / 4))};
                // The grid entry less one is passed to StandardColor as the owner's colour index.
                // A piece painted later over this face would leave another colour at its centre
                // and fail here, naming the cell and the side.
                const int owner = ts.edit.EditGrid[code] - 1;
                QVERIFY2(PixelAt(image, centre) == Rgb(model::StandardColor(owner)),
                         qPrintable(QString("cell (%1, %2, %3) on side %4%5")
                                        .arg(pos[0])
                                        .arg(pos[1])
                                        .arg(pos[2])
                                        .arg(plus ? '+' : '-')
                                        .arg(QChar("xyz"[axis]))));
            }
    }

    // The picture may hold only white, black and StandardColor of 1 to 7; the first pixel of any
    // other colour fails the row.
    QSet<QRgb> allowed{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int k = 1; k <= 7; ++k)
        allowed.insert(Rgb(model::StandardColor(k)));
    // OR-ing with 0xFF000000 makes the alpha opaque, because the qRgb values in the set carry
    // alpha 255 and the lookup compares whole 32-bit values.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!allowed.contains(image.pixel(x, y) | 0xFF000000u))
                QFAIL(qPrintable(QString("stray colour at (%1, %2)").arg(x).arg(y)));
}

// Runs every row of the suite with the program's arguments; QTest::qExec returns zero when all of
// them pass.
int RunSomaRenderTests(int argc, char **argv)
{
    SomaRenderTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace view3d_test

#include "soma_render_test.moc"
