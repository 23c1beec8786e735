// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the editor and the figure list in the real window (keys, Ctrl+
// wheel, clicks at scaled cells, the setting kept from one run to the next),
// scroll bars that reach every part of both pictures, and the window's width
// following the editor panel, within the screen.
#include "form_fixture.h"
#include "support/settings/win_position.h"
#include "test_suites.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/window_width.h"

#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <string>

using namespace testing_support;

namespace {

const std::string kExamples = PLENIX_EXAMPLES;

// A turn of the wheel over a point of a widget with the given keys held, as
// the window system sends it: what the widget leaves goes on to its parents.
// (A picture leaves the wheel to the viewport of its scroll box.)
void Wheel(QWidget &target, QPoint at, int delta, Qt::KeyboardModifiers keys)
{
    QWheelEvent event(QPointF(at), QPointF(target.mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    // sendEvent would mark it as sent by the program, which goes to the target only.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&target, &event);
}

// The window active, as the keys need it on the offscreen platform.
void Activate(ui::TPlenixForm &f)
{
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// Every part of the picture in the scroll box can be brought into view: the
// scroll bars' ranges reach its right and bottom edges.
bool ScrollsToEveryPart(QScrollArea &box)
{
    QApplication::processEvents();
    const QWidget &picture = *box.widget();
    return box.horizontalScrollBar()->maximum() + box.viewport()->width() >= picture.width() &&
           box.verticalScrollBar()->maximum() + box.viewport()->height() >= picture.height();
}

// The widest client area the screen shows beside the window's frame.
int MaxClientWidth(const QWidget &w)
{
    return w.screen()->availableGeometry().width() - (w.frameGeometry().width() - w.width());
}

int PanelWidth(ui::TPlenixForm &f)
{
    return Widget<QWidget>(f, "DPanel").width();
}

void Open(ui::TPlenixForm &f, const char *sample)
{
    QVERIFY(f.OpenTaskFile(kExamples + "/" + sample));
    // The field selected alone: the editor shows.
    ClickRecord(f, 0);
    QVERIFY(Widget<QScrollArea>(f, "ImSB").isVisible());
}

// The black right edge of the field's rightmost cell in the list's picture,
// at 100 %: one pixel right of the thumbnail's drawing.
QPoint FieldRightEdge(const model::TFigure &field)
{
    int right = 0, row = 0;
    for (const ui::CellPos &c : CellsOf(field)) {
        if (c.z == 0 && c.x - field.minX >= right) {
            right = c.x - field.minX;
            row = c.y - field.minY;
        }
    }
    return {field.listX + field.drawDX + 20 * right + 20,
            field.listY + field.drawDY + 20 * row + 10};
}

} // namespace

class ZoomWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    // The keys climb the ladder and come back to pictures equal pixel for
    // pixel to those before; both pictures change size with every step.
    void keysScaleBothPictures()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"#######", "#######", "#######"}, {CellsFromRows({"##", "#."})});
        const PictureView &im = Widget<PictureView>(f, "Im");
        const QWidget &listPanel = Widget<QWidget>(f, "ImFP");
        const model::TTask &task = f.Controller().Task;
        const QRect used(0, 0, task.listUsedW, task.listUsedH);
        const QImage editorAt100 = im.image().copy();
        const QImage listAt100 = Widget<PictureView>(f, "ImF").image().copy(used);
        QCOMPARE(f.Zoom(), 100);
        Activate(f);

        struct Key
        {
            Qt::Key key;
            int zoom;
        };
        const Key keys[] = {{Qt::Key_Equal, 110}, {Qt::Key_Plus, 125}, {Qt::Key_Minus, 110},
                            {Qt::Key_0, 100},     {Qt::Key_Minus, 90}, {Qt::Key_Minus, 75},
                            {Qt::Key_0, 100}};
        for (const Key &k : keys) {
            QTest::keyClick(&f, k.key, Qt::ControlModifier);
            QCOMPARE(f.Zoom(), k.zoom);
            QCOMPARE(im.size(), ui::ZoomedEditorGeometry(
                                    ui::CurrentEditorGeometry(f.Controller().Edit), k.zoom)
                                    .ImageSize());
            QCOMPARE(listPanel.height(), ui::ZoomExtent(task.listUsedH, k.zoom));
        }
        QCOMPARE(im.image(), editorAt100);
        QCOMPARE(Widget<PictureView>(f, "ImF").image().copy(used), listAt100);

        // Both ends of the ladder hold.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), ui::kZoomSteps.front());
        for (int i = 0; i < 20; ++i)
            Widget<QAction>(f, "ZoomInA").trigger();
        QCOMPARE(f.Zoom(), ui::kZoomSteps.back());
        QCOMPARE(Widget<QAction>(f, "ZoomResetA").text(), QStringLiteral("Исходный масштаб"));
    }

    // At twice the size the cells and the thumbnails are drawn twice as large.
    void picturesDrawnAtTheZoom()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"##", "##"}, {CellsFromRows({"#"})});
        f.SetZoom(200);
        const QImage &editor = Widget<PictureView>(f, "Im").image();
        const QRgb field = Rgb(model::FieldColor);
        const QPoint corner = f.ShownEditorGeometry().CellCorner(1, 1, 0);
        QCOMPARE(f.ShownEditorGeometry().cell, 40);
        QCOMPARE(Pixel(editor, corner.x() + 2, corner.y() + 2), field);
        QCOMPARE(Pixel(editor, corner.x() + 37, corner.y() + 37), field);
        QCOMPARE(Pixel(editor, corner.x() + 40, corner.y() + 20), kBlack); // right edge
        QCOMPARE(Pixel(editor, corner.x() + 41, corner.y() + 20), kWhite);

        const QImage &list = Widget<PictureView>(f, "ImF").image();
        const model::TFigure &r = f.Controller().Task.field();
        // The field's second cell in the thumbnail: 20 to 40 right of its drawing at 100 %.
        const int x = r.listX + r.drawDX, y = r.listY + r.drawDY;
        QCOMPARE(Pixel(list, 2 * (x + 30), 2 * (y + 30)), field);
        QCOMPARE(Pixel(list, 2 * (x + 21), 2 * (y + 21)), field);
        QCOMPARE(Pixel(list, 2 * (x + 45), 2 * (y + 30)), kWhite);
    }

    // Ctrl+wheel over either picture steps the zoom and keeps the cell under
    // the mouse; the wheel alone scrolls as before.
    void ctrlWheelZoomsAroundTheMouse()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"#"});
        QCOMPARE(f.Controller().Edit.AreaZ, 7);
        QScrollArea &box = Widget<QScrollArea>(f, "ImSB");
        PictureView &im = Widget<PictureView>(f, "Im");
        // Layer 4 in view: the point under the mouse is in the middle of a tall picture.
        box.verticalScrollBar()->setValue(f.ShownEditorGeometry().LayerTop(3) - 40);
        const QPoint inPicture = CellPoint(f, 2, 3, 3);
        const QPoint inViewport = im.mapTo(box.viewport(), inPicture);

        QWidget &viewport = *box.viewport();
        Wheel(viewport, inViewport, 120, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 110);
        const QPoint after = im.mapFrom(box.viewport(), inViewport);
        QCOMPARE(ui::HitTest(after, f.ShownEditorGeometry()), std::optional(ui::CellPos{2, 3, 3}));

        // Half a notch waits for the other half.
        Wheel(viewport, inViewport, 60, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 110);
        Wheel(viewport, inViewport, 60, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 125);

        Wheel(*Widget<QScrollArea>(f, "ImFSB").viewport(), QPoint(5, 5), -240, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 100);
        // Over the picture itself: the picture leaves the wheel to the viewport.
        Wheel(im, inPicture, 120, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 110);
        Wheel(im, inPicture, -120, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 100);

        box.verticalScrollBar()->setValue(0);
        Wheel(viewport, QPoint(30, 30), -120, Qt::NoModifier);
        QCOMPARE(f.Zoom(), 100);
        QVERIFY(box.verticalScrollBar()->value() > 0);
    }

    // At every step a click paints the cell under it, up to the last pixel of
    // the cell; the next pixel is the next cell.
    void clickAtAScaledCellPaintsIt()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"#"});
        PictureView &im = Widget<PictureView>(f, "Im");
        const QRgb field = Rgb(model::FieldColor);
        for (std::size_t i = 0; i < ui::kZoomSteps.size(); ++i) {
            const int zoom = ui::kZoomSteps[i];
            f.SetZoom(zoom);
            const std::string name = std::to_string(zoom) + " %";
            const int x = 1 + static_cast<int>(i) % 5, y = static_cast<int>(i * 3) % 7,
                      z = static_cast<int>(i) % 7;
            const ui::EditorGeometry g = f.ShownEditorGeometry();
            const QPoint corner = g.CellCorner(x, y, z);
            const QPoint last = corner + QPoint(g.cell - 1, g.cell - 1);

            QTest::mouseClick(&im, Qt::LeftButton, {}, corner);
            QVERIFY2(GridAt(f, x, y, z) == 1, name.c_str());
            QVERIFY2(Pixel(im.image(), corner.x() + g.cell / 2, corner.y() + g.cell / 2) == field,
                     name.c_str());
            QTest::mouseClick(&im, Qt::LeftButton, {}, last);
            QVERIFY2(GridAt(f, x, y, z) == 0, name.c_str());
            QTest::mouseClick(&im, Qt::LeftButton, {}, last + QPoint(1, 0));
            QVERIFY2(GridAt(f, x + 1, y, z) == 1, name.c_str());
            QVERIFY2(GridAt(f, x, y, z) == 0, name.c_str());
            QTest::mouseClick(&im, Qt::LeftButton, {}, last + QPoint(1, 0));
            QVERIFY2(GridAt(f, x + 1, y, z) == 0, name.c_str());
        }
    }

    // A click on a thumbnail of the scaled list selects its record.
    void clickOnTheScaledListSelects()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"###"}, {CellsFromRows({"#"}), CellsFromRows({"##"})});
        for (const int zoom : {50, 67, 150, 300}) {
            f.SetZoom(zoom);
            const model::TFigure &r = f.Controller().Task.records[2];
            const QPoint middle(ui::ZoomLength(r.listX + r.listW / 2, zoom),
                                ui::ZoomLength(r.listY + r.listH / 2, zoom));
            QTest::mouseClick(&Widget<PictureView>(f, "ImF"), Qt::LeftButton, {}, middle);
            QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{2});
            ClickRecord(f, 1);
            QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{1});
        }
    }

    void zoomKeptInTheSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("zoom");
        QTest::newRow("none") << QString() << 100;
        QTest::newRow("a step") << "150" << 150;
        QTest::newRow("between steps") << "80" << 75;
        QTest::newRow("far too large") << "100000" << 300;
        QTest::newRow("negative") << "-5" << 50;
        QTest::newRow("not a number") << "big" << 100;
    }
    void zoomKeptInTheSettings()
    {
        QFETCH(QString, stored);
        QFETCH(int, zoom);
        const std::string ini = m_run->Dir() + settings::kSettingsFileName;
        if (!stored.isNull()) {
            settings::IniFile file(ini);
            file.WriteString("Opt", "Zoom", stored.toStdString());
        }
        ui::TPlenixForm &f = m_run->Start();
        QCOMPARE(f.Zoom(), zoom);
        QCOMPARE(Widget<PictureView>(f, "Im").size(), f.ShownEditorGeometry().ImageSize());
        QCOMPARE(f.ShownEditorGeometry().cell, ui::ZoomLength(20, zoom));
        m_run->Stop();
        QCOMPARE(settings::IniFile(ini).ReadInteger("Opt", "Zoom", 0), zoom);
    }

    // Changed by the keys, the zoom comes back at the next start.
    void zoomSurvivesARestart()
    {
        ui::TPlenixForm &f = m_run->Start();
        Activate(f);
        QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 125);
        m_run->Stop();
        ui::TPlenixForm &again = m_run->Start();
        QCOMPARE(again.Zoom(), 125);
        QCOMPARE(Widget<PictureView>(again, "Im").size(), again.ShownEditorGeometry().ImageSize());
    }

    // The 20 x 20 staircase: the field's thumbnail is wider than the list's
    // view. Its right edge is drawn and can be scrolled to; so is every part
    // of both pictures at every step.
    void everyPartOfBothPicturesScrollsIntoView()
    {
        ui::TPlenixForm &f = m_run->Start();
        Open(f, "hexominoes_staircase.f3d");
        QScrollArea &list = Widget<QScrollArea>(f, "ImFSB");
        QScrollArea &editor = Widget<QScrollArea>(f, "ImSB");
        const model::TTask &task = f.Controller().Task;
        const model::TFigure &field = task.field();
        QVERIFY(field.listX + field.listW > list.viewport()->width());

        const QPoint edge = FieldRightEdge(field);
        QCOMPARE(Pixel(Widget<PictureView>(f, "ImF").image(), edge.x(), edge.y()), kBlack);
        QVERIFY(list.widget()->width() >= task.listUsedW);
        QVERIFY(list.horizontalScrollBar()->isVisible());
        QVERIFY(ScrollsToEveryPart(list));

        for (const int zoom : ui::kZoomSteps) {
            f.SetZoom(zoom);
            const std::string name = std::to_string(zoom) + " %";
            QVERIFY2(list.widget()->width() >= ui::ZoomExtent(task.listUsedW, zoom), name.c_str());
            QVERIFY2(list.widget()->height() >= ui::ZoomExtent(task.listUsedH, zoom), name.c_str());
            QVERIFY2(editor.widget()->size() == f.ShownEditorGeometry().ImageSize(), name.c_str());
            QVERIFY2(ScrollsToEveryPart(list), name.c_str());
            QVERIFY2(ScrollsToEveryPart(editor), name.c_str());
        }
    }

    // The window widens for a wide task and narrows again for a small one.
    void windowNarrowsWithTheEditorPanel()
    {
        ui::TPlenixForm &f = m_run->Start();
        const int designed = f.width();
        QCOMPARE(PanelWidth(f), 266);

        Open(f, "onesided_pentominoes_18x5.f3d");
        QCOMPARE(f.Controller().Edit.AreaX, 18);
        const int wide = std::min(18 * 20 + 66, MaxClientWidth(f) - ui::kListPanelMinWidth);
        QCOMPARE(PanelWidth(f), wide);
        QCOMPARE(f.width(), std::max(designed, wide + ui::kListPanelMinWidth));

        Open(f, "dominoes_4x4.f3d");
        QCOMPARE(PanelWidth(f), 266);
        QCOMPARE(f.width(), designed);

        // The zoom widens the editor panel as a wide task does.
        f.SetZoom(300);
        QVERIFY(PanelWidth(f) > 266);
        QCOMPARE(f.width(), PanelWidth(f) + ui::kListPanelMinWidth);
        f.SetZoom(100);
        QCOMPARE(f.width(), designed);
    }

    // The placement stored at the end holds the width the user chose, not the
    // width a wide task needed; the next start widens the window again for it.
    void storedWidthIsTheChosenOne()
    {
        ui::TPlenixForm &f = m_run->Start();
        const int designed = f.width();
        Open(f, "onesided_pentominoes_18x5.f3d");
        const int wide = f.width();
        QVERIFY(wide > designed);
        m_run->Stop();
        const std::string ini = m_run->Dir() + settings::kSettingsFileName;
        const auto stored =
            settings::ParseWinPosition(settings::IniFile(ini).ReadString("0", "WinPosition", ""));
        QVERIFY(stored);
        QCOMPARE(stored->width, designed);

        ui::TPlenixForm &again = m_run->Start();
        // Shown, the window measures its editor panel against the screen with its frame.
        QApplication::processEvents();
        QCOMPARE(again.Controller().Edit.AreaX, 18); // from the autosave
        QCOMPARE(again.width(), wide);
        Open(again, "dominoes_4x4.f3d");
        QCOMPARE(again.width(), designed);
    }

    // A width the user gave the window stays when the panel narrows again.
    void widthSetByTheUserStays()
    {
        ui::TPlenixForm &f = m_run->Start();
        const int chosen = f.width() + 30;
        f.resize(chosen, f.height());
        Open(f, "onesided_pentominoes_18x5.f3d");
        QVERIFY(f.width() > chosen);
        Open(f, "dominoes_4x4.f3d");
        QCOMPARE(f.width(), chosen);

        // Resized by the user while wide: that width stays too.
        Open(f, "onesided_pentominoes_18x5.f3d");
        const int wider = f.width() + 20;
        f.resize(wider, f.height());
        Open(f, "dominoes_4x4.f3d");
        QCOMPARE(f.width(), wider);
    }

    // No task and no zoom make the window wider than the screen: the editor
    // scrolls sideways then.
    void hugeEditorCappedByTheScreen()
    {
        ui::TPlenixForm &f = m_run->Start();
        Open(f, "pentominoes_frame_30x30.f3d");
        f.SetZoom(300);
        const int picture = f.ShownEditorGeometry().ImageSize().width();
        QVERIFY(picture + ui::kEditorPanelMargin + ui::kListPanelMinWidth > MaxClientWidth(f));
        QVERIFY(f.frameGeometry().width() <= f.screen()->availableGeometry().width());
        QCOMPARE(f.width(), MaxClientWidth(f));
        QScrollArea &editor = Widget<QScrollArea>(f, "ImSB");
        QVERIFY(editor.horizontalScrollBar()->isVisible());
        QVERIFY(ScrollsToEveryPart(editor));
        QCOMPARE(Widget<QWidget>(f, "Panel2").width(), ui::kListPanelMinWidth);

        f.SetZoom(100);
        QVERIFY(f.width() <= MaxClientWidth(f));
        QVERIFY(ScrollsToEveryPart(editor));
    }

  private:
    std::unique_ptr<FormRun> m_run;
};

int RunZoomWindowTests(int argc, char **argv)
{
    ZoomWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "zoom_window_test.moc"
