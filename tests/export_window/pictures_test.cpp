// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the windows as exports: a PNG is the window's own picture
// pixel for pixel (or every pixel doubled in size at 2x), an SVG is made of
// vector shapes in the figures' colours that draw the same picture, and the
// clipboard gets both.
#include "export_fixture.h"
#include "test_suites.h"
#include "ui/export/picture_export.h"
#include "ui/export/window_pictures.h"
#include "ui/view3d/picture_view.h"
#include "ui/view3d/view_button.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <set>

using namespace testing_support;

namespace {

// The part of a window's picture that the window shows.
QImage Shown(const QImage &image, QSize size)
{
    // Converting to RGB32 lets QCOMPARE match a window's image with a rendered picture of the same
    // pixels whatever format either was made in; the copy drops any part of the widget's image
    // beyond the picture's size.
    return image.copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
}

// Counts gathered by Summarize over every start element of an SVG document.
struct SvgSummary
{
    bool wellFormed = false;
    int shapes = 0; // rect, polygon, polyline, path, line elements
    int images = 0; // embedded bitmaps
    // Lower-cased so that fills match QColor::name(), which gives "#rrggbb" in lower case, and so
    // one colour written in two cases counts once.
    std::set<QString> fills;
};

SvgSummary Summarize(const QByteArray &svg)
{
    SvgSummary s;
    QXmlStreamReader xml(svg);
    // Every token is read, but only start elements are counted; a fill is collected from any
    // element, groups and the root included.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"image")
            ++s.images;
        if (name == u"rect" || name == u"polygon" || name == u"polyline" || name == u"path" ||
            name == u"line")
            ++s.shapes;
        const QStringView fill = xml.attributes().value(QStringLiteral("fill"));
        if (!fill.isEmpty())
            s.fills.insert(fill.toString().toLower());
    }
    // Set after the loop because atEnd also turns true when parsing stops on an error, which
    // hasError then reports.
    s.wellFormed = !xml.hasError();
    return s;
}

// The white fill is what shows wherever the SVG paints nothing.
QImage RenderSvg(const QByteArray &svg, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// The record colour as "#rrggbb" in lower case, the form in which Summarize stores fills.
QString Hex(std::uint32_t colorRef)
{
    return QColor::fromRgb(Rgb(colorRef)).name();
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<ExportRun>(); }
    void cleanup() { m_run.reset(); }

    // At scale 1 the picture must equal the editor's PictureView image pixel for pixel; at scale 2
    // each sampled 1x point (x, y) must reappear at (2x, 2y).
    void editorPicturesAreTheWindowsPicture()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        const ui::Picture picture = ui::EditorPicture(*m_run->source);
        const QImage window = Shown(Widget<PictureView>(f, "Im").image(), picture.size);
        QCOMPARE(picture.size, ui::CurrentEditorGeometry(f.Controller().Edit).ImageSize());
        QCOMPARE(ui::RenderPicture(picture, 1), window);

        // Twice as large: the same picture at every doubled point; the fills
        // of the two figures and the black line between them.
        const QImage doubled = ui::RenderPicture(picture, 2);
        QCOMPARE(doubled.size(), picture.size * 2);
        const QRgb square = Rgb(f.Controller().Task.records[1].color),
                   domino = Rgb(f.Controller().Task.records[2].color);
        // Columns 0 and 2 always hold different figures, since the square takes two adjacent
        // columns and the domino one, so the two sampled fills are the two figure colours
        // whichever side the domino lies on.
        const QPoint cellCentres[] = {CellPoint(f, 0, 0, 0), CellPoint(f, 1, 1, 0),
                                      CellPoint(f, 2, 0, 0)};
        for (const QPoint p : cellCentres)
            QCOMPARE(Pixel(doubled, 2 * p.x(), 2 * p.y()), Pixel(window, p.x(), p.y()));
        const QSet<QRgb> fills = {
            Pixel(window, CellPoint(f, 0, 0, 0).x(), CellPoint(f, 0, 0, 0).y()),
            Pixel(window, CellPoint(f, 2, 0, 0).x(), CellPoint(f, 2, 0, 0).y())};
        QCOMPARE(fills, (QSet<QRgb>{square, domino}));
        // The border between the square (x 0..1 or 1..2) and the domino lies
        // on a vertical grid line; at 2x it is black too.
        const int borderX =
            Pixel(window, CellPoint(f, 0, 0, 0).x(), CellPoint(f, 0, 0, 0).y()) == domino
                ? ui::kEditorLeft + 20
                : ui::kEditorLeft + 40;
        QCOMPARE(Pixel(window, borderX, CellPoint(f, 0, 0, 0).y()), kBlack);
        QCOMPARE(Pixel(doubled, 2 * borderX, 2 * CellPoint(f, 0, 0, 0).y()), kBlack);
        // Point (5, 5) at 2x comes from 1x point (2, 2), in the top-left margin, which is expected
        // to be white.
        QCOMPARE(Pixel(doubled, 5, 5), kWhite);

        // Saved files hold exactly these images.
        const std::string png = m_run->File("picture.png"), png2 = m_run->File("picture2.png");
        QVERIFY(ui::SavePicture(picture, ui::PictureFormat::Png, png));
        QVERIFY(ui::SavePicture(picture, ui::PictureFormat::Png2x, png2));
        // Reloaded PNGs are converted too, since the loaded format need not be RGB32.
        QCOMPARE(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32), window);
        QCOMPARE(QImage(QString::fromStdString(png2)).convertToFormat(QImage::Format_RGB32),
                 doubled);
    }

    void view3DPicturesAreTheWindowsPicture_data()
    {
        QTest::addColumn<bool>("isometric");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("colour");
        // Each row sets the 3-D window's options; "grey" unchecks the colour box.
        QTest::newRow("oblique") << false << false << false << true;
        QTest::newRow("isometric") << true << false << false << true;
        QTest::newRow("transparent with cells") << false << true << true << true;
        QTest::newRow("grey") << true << false << true << false;
    }
    void view3DPicturesAreTheWindowsPicture()
    {
        QFETCH(bool, isometric);
        QFETCH(bool, transparent);
        QFETCH(bool, grid);
        QFETCH(bool, colour);
        ui::TPlenixForm &f = m_run->StartBrowsing();
        if (isometric)
            Click(m_run->view->IsoBt);
        // Clicking toggles a box, so a box is clicked only when its state differs from the row's;
        // clicking it unconditionally would invert boxes already set.
        for (auto [box, on] :
             {std::pair{m_run->view->IsTranspCB, transparent},
              std::pair{m_run->view->IsGridCB, grid}, std::pair{m_run->view->IsColorCB, colour}})
            if (box->isChecked() != on)
                Click(box);
        // The transparency box must reach the main window's shared View3D settings.
        QCOMPARE(f.View3D.IsTransp, transparent);

        const ui::Picture picture = ui::View3DPicture(*m_run->view);
        // The fixture sizes the 3-D window to give 300 x 240 pixels of picture.
        QCOMPARE(picture.size, m_run->view->Im->size());
        const QImage window = Shown(m_run->view->Im->image(), picture.size);
        QCOMPARE(ui::RenderPicture(picture, 1), window);
        const QImage doubled = ui::RenderPicture(picture, 2);
        // The centre of the picture shows the field; at 2x it is the same colour.
        const QPoint centre(picture.size.width() / 2, picture.size.height() / 2);
        QVERIFY(Pixel(window, centre.x(), centre.y()) != kWhite);
        // At 2x the centre pixel becomes a 2 x 2 block; the +1 samples its lower-right pixel.
        QCOMPARE(Pixel(doubled, 2 * centre.x() + 1, 2 * centre.y() + 1),
                 Pixel(window, centre.x(), centre.y()));
    }

    // For both pictures the SVG must be well-formed, hold no embedded bitmap and have at least six
    // shapes, with both figure colours among its fills.
    void svgPicturesAreVectorShapesThatDrawTheSamePicture()
    {
        ui::TPlenixForm &f = m_run->StartBrowsing();
        for (const ui::Picture &picture :
             {ui::EditorPicture(*m_run->source), ui::View3DPicture(*m_run->view)}) {
            const QByteArray svg = ui::SvgBytes(picture);
            const SvgSummary s = Summarize(svg);
            QVERIFY(s.wellFormed);
            QCOMPARE(s.images, 0);
            QVERIFY2(s.shapes >= 6, qPrintable(QString::number(s.shapes)));
            for (int record : {1, 2})
                QVERIFY2(s.fills.count(Hex(f.Controller().Task.records[record].color)),
                         qPrintable(Hex(f.Controller().Task.records[record].color)));

            // Drawn again from the SVG, the fills are where the PNG has them.
            const QImage png = ui::RenderPicture(picture, 1);
            const QImage drawn = RenderSvg(svg, picture.size);
            int compared = 0;
            // Samples every 7th pixel from (2, 2) and compares only figure-coloured ones whose
            // five-pixel horizontal and vertical crosses are all that colour.
            for (int y = 2; y < png.height(); y += 7)
                for (int x = 2; x < png.width(); x += 7) {
                    const QRgb c = Pixel(png, x, y);
                    if (c == Rgb(f.Controller().Task.records[1].color) ||
                        c == Rgb(f.Controller().Task.records[2].color)) {
                        // Away from edges, where a vector line may fall a pixel aside.
                        bool inside = true;
                        for (int d = -2; d <= 2 && inside; ++d)
                            inside = Pixel(png, x + d, y) == c && Pixel(png, x, y + d) == c;
                        if (!inside)
                            continue;
                        QCOMPARE(Pixel(drawn, x, y), c);
                        ++compared;
                    }
                }
            // Ten or more samples must have qualified, so the check cannot pass with nothing
            // compared.
            QVERIFY(compared >= 10);
        }
    }

    void copyPutsTheImageAndTheSvgOnTheClipboard()
    {
        m_run->StartBrowsing();
        // With false the editor's picture is copied, with true the 3-D window's: the first
        // clipboard image must equal the 1x editor render, the second must have the 3-D picture's
        // size.
        m_run->commands->CopyPictureExecute(false);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
                 ui::RenderPicture(ui::EditorPicture(*m_run->source), 1));
        // The SVG is placed beside the bitmap under the image/svg+xml type.
        QVERIFY(Summarize(data->data(QStringLiteral("image/svg+xml"))).wellFormed);
        m_run->commands->CopyPictureExecute(true);
        QCOMPARE(
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(),
            m_run->view->Im->size());
    }

  private:
    std::unique_ptr<ExportRun> m_run;
};

// Returns qExec's result, which main adds to its failure count.
int RunPicturesTests(int argc, char **argv)
{
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pictures_test.moc"
