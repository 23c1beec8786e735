// SPDX-License-Identifier: GPL-3.0-or-later
// The real 3-D window driven as a user would: synthetic mouse drags in both
// projections with their buttons and keys, the turn pad, the width, slope and
// projection buttons, the check boxes, resize, close and placement.
#include "scene_builder.h"
#include "support/settings/ini_file.h"
#include "test_suites.h"
#include "ui/view3d/d3_form.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/picture_view.h"
#include "ui/view3d/view_button.h"
#include "ui/view3d/zoom.h"

#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace view3d_test {
namespace {

using view3d::TD3Form;

constexpr int kPicture = 400; // the picture is made 400 x 400: a quarter of it is 100 pixels
constexpr QPoint kStart(200, 200);

// A one-cell field, selected, and the window on it.
struct Window
{
    TestScene ts;
    bool updating = false;
    int helpShown = 0;
    std::unique_ptr<TD3Form> form;

    explicit Window(settings::IniFile *ini = nullptr, bool show = true)
    {
        ts.Build({"#"});
        ts.Paint();
        Create(ini, show);
    }
    void Create(settings::IniFile *ini = nullptr, bool show = true)
    {
        form = std::make_unique<TD3Form>(view3d::D3Links{&ts.task, &ts.edit, &ts.settings,
                                                         &ts.solutionMode, &updating, ini,
                                                         [this] { ++helpShown; }});
        if (show) {
            form->show();
            form->resize(TD3Form::kLeftWidth + kPicture, TD3Form::kStripHeight + kPicture);
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
    }
    view3d::ViewState &View() { return ts.settings.view; }

    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *im = form->Im;
        QMouseEvent event(type, QPointF(pos), im->mapToGlobal(QPointF(pos)), button, buttons,
                          modifiers);
        QApplication::sendEvent(im, &event);
    }
    // Presses at kStart and moves by (dx, dy) with the buttons and keys held.
    void DragBy(int dx, int dy, Qt::MouseButtons buttons,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton first =
            buttons.testFlag(Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
        Mouse(QEvent::MouseButtonPress, kStart, first, buttons, modifiers);
        Mouse(QEvent::MouseMove, kStart + QPoint(dx / 2, dy / 2), Qt::NoButton, buttons, modifiers);
        Mouse(QEvent::MouseMove, kStart + QPoint(dx, dy), Qt::NoButton, buttons, modifiers);
    }
    void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
};

void SetIsometric(view3d::ViewState &view, int azimuth, int elevation)
{
    view.Isometric = true;
    view.XParam = azimuth;
    view.YParam = elevation;
}

// The 20 x 20 staircase: row y holds 20 - y cells.
void BuildStaircase(TestScene &ts)
{
    ts.Build({
        "####################", "###################.", "##################..",
        "#################...", "################....", "###############.....",
        "##############......", "#############.......", "############........",
        "###########.........", "##########..........", "#########...........",
        "########............", "#######.............", "######..............",
        "#####...............", "####................", "###.................",
        "##..................", "#...................",
    });
    ts.Paint();
}

// The bounding box of the pixels that are not white in the top-left `area` of
// the image; empty when all are white.
QRect DrawnBox(const QImage &image, QSize area)
{
    QRect box;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu)
                box |= QRect(x, y, 1, 1);
    return box;
}

void SendWheel(QWidget *im, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), im->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(im, &event);
}

} // namespace

class D3FormTest : public QObject
{
    Q_OBJECT

  private slots:
    void pictureSize();
    void obliqueDrag_data();
    void obliqueDrag();
    void isometricDragModes_data();
    void isometricDragModes();
    void isometricReleaseTurnsBackTheAzimuth();
    void isometricReleaseTurnsBackTheElevation();
    void obliqueReleaseKeepsTheSlope();
    void moveWithoutButtonEndsTheDrag();
    void zeroWidthFromTheSettingsDisablesDragging();
    void turnPad();
    void widthSpinEdit();
    void slopeButtons();
    void projectionButtons();
    void checkBoxes();
    void settingsShownInControls();
    void resizeGrowsThePictureOnly();
    void closeReleasesTheMainWindowsButton();
    void placementStoredInSection3D();
    void helpButton();
    void largePictureScrolls();
    void fitShowsTheWholePicture();
    void wheelZoomsAboutTheMouse();
    void zoomStoredInSection3D_data();
    void zoomStoredInSection3D();
    void captionsFitTheirControls();
};

void D3FormTest::pictureSize()
{
    Window w;
    QCOMPARE(w.form->Im->size(), QSize(kPicture, kPicture));
    QVERIFY(w.form->Im->image().width() >= kPicture);
    QCOMPARE(w.form->Im0->size(), QSize(106, 106));
}

// Oblique, width 25, slope (6, 9).
void D3FormTest::obliqueDrag_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPoint>("slope");
    // The slope grows along its direction until YParam reaches half a cell.
    QTest::newRow("Ctrl, far lower right")
        << int(Qt::LeftButton) << int(Qt::ControlModifier) << QPoint(1000, 1000) << QPoint(8, 12);
    QTest::newRow("right button, far lower right")
        << int(Qt::RightButton) << int(Qt::NoModifier) << QPoint(1000, 1000) << QPoint(8, 12);
    // The slope follows the mouse and stops at half a cell.
    QTest::newRow("free, far right")
        << int(Qt::LeftButton) << int(Qt::NoModifier) << QPoint(1000, 0) << QPoint(12, 9);
    QTest::newRow("free, a quarter down")
        << int(Qt::LeftButton) << int(Qt::NoModifier) << QPoint(0, 50) << QPoint(6, 12);
    QTest::newRow("free with Shift, a quarter left")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << QPoint(-100, 0) << QPoint(-6, 9);
}

void D3FormTest::obliqueDrag()
{
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(QPoint, move);
    QFETCH(QPoint, slope);
    Window w;
    w.DragBy(move.x(), move.y(), Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));

    QVERIFY(w.form->Dragging());
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), slope);
    // Each step that changed the state becomes the reference and is drawn.
    QCOMPARE(QPoint(w.View().XParam0, w.View().YParam0), slope);
    QVERIFY(w.form->Renderer().PreviewMemo() == w.View());
}

// Isometric from 30/30, a move of a quarter right and an eighth down.
void D3FormTest::isometricDragModes_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("angles");
    const int left = int(Qt::LeftButton), right = int(Qt::RightButton);
    QTest::newRow("plain left: both") << left << int(Qt::NoModifier) << QPoint(1200, 750);
    QTest::newRow("Shift: azimuth") << left << int(Qt::ShiftModifier) << QPoint(1200, 300);
    QTest::newRow("Alt: azimuth") << left << int(Qt::AltModifier) << QPoint(1200, 300);
    QTest::newRow("both buttons: azimuth")
        << (left | right) << int(Qt::NoModifier) << QPoint(1200, 300);
    QTest::newRow("Ctrl: elevation") << left << int(Qt::ControlModifier) << QPoint(300, 750);
    QTest::newRow("right button: elevation") << right << int(Qt::NoModifier) << QPoint(300, 750);
}

void D3FormTest::isometricDragModes()
{
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(QPoint, angles);
    Window w;
    SetIsometric(w.View(), 300, 300);
    w.DragBy(100, 50, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), angles);
}

// Three quarters of the picture to the right: the azimuth runs to 3000; the
// release brings it back to 300 with a clockwise quarter turn.
void D3FormTest::isometricReleaseTurnsBackTheAzimuth()
{
    Window w;
    SetIsometric(w.View(), 300, 300);
    w.DragBy(300, 0, Qt::LeftButton);
    QCOMPARE(w.View().XParam, 3000);
    QCOMPARE(w.View().YParam, 300);
    QCOMPARE(w.View().Orientation, 3);

    w.Release(kStart + QPoint(300, 0));
    QVERIFY(!w.form->Dragging());
    QCOMPARE(w.View().XParam, 300);
    QCOMPARE(w.View().YParam, 300);
    QCOMPARE(w.View().Orientation, 9); // 3 turned by RTurnBt's code 10
    QVERIFY(w.form->Renderer().PreviewMemo() == w.View());
}

// Elevation 1000 on release: -800, the azimuth changes sign, a half turn about V0.
void D3FormTest::isometricReleaseTurnsBackTheElevation()
{
    Window w;
    SetIsometric(w.View(), 200, 100);
    w.DragBy(0, 100, Qt::LeftButton);
    QCOMPARE(w.View().YParam, 1000);
    QCOMPARE(w.View().XParam, 200);

    w.Release(kStart + QPoint(0, 100));
    QCOMPARE(w.View().XParam, -200);
    QCOMPARE(w.View().YParam, -800);
    QCOMPARE(w.View().Orientation, view3d::ComposeTurn(3, view3d::turn::kHalfAboutV0));
}

void D3FormTest::obliqueReleaseKeepsTheSlope()
{
    Window w;
    w.DragBy(1000, 1000, Qt::LeftButton, Qt::ControlModifier);
    w.Release(kStart + QPoint(1000, 1000));
    QVERIFY(!w.form->Dragging());
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(8, 12));
    QCOMPARE(w.View().Orientation, 3);
}

// A move with neither the left nor the right button held ends the drag; a
// later move with the button changes nothing. A middle-button drag does nothing.
void D3FormTest::moveWithoutButtonEndsTheDrag()
{
    Window w;
    w.Mouse(QEvent::MouseButtonPress, kStart, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(w.form->Dragging());
    w.Mouse(QEvent::MouseMove, kStart + QPoint(10, 0), Qt::NoButton, Qt::NoButton);
    QVERIFY(!w.form->Dragging());
    w.Mouse(QEvent::MouseMove, kStart + QPoint(100, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(6, 9));

    w.Mouse(QEvent::MouseButtonPress, kStart, Qt::MiddleButton, Qt::MiddleButton);
    w.Mouse(QEvent::MouseMove, kStart + QPoint(100, 0), Qt::NoButton, Qt::MiddleButton);
    QVERIFY(!w.form->Dragging());
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(6, 9));
}

// A width of 0 can come only from the settings: the picture is drawn flat and
// a drag ends at its first move without changing anything.
void D3FormTest::zeroWidthFromTheSettingsDisablesDragging()
{
    Window w;
    w.View().CellWidth = 0;
    w.form->Redraw3D();
    w.DragBy(100, 100, Qt::LeftButton);
    QVERIFY(!w.form->Dragging());
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(6, 9));
    QCOMPARE(w.View().CellWidth, 0);
}

void D3FormTest::turnPad()
{
    Window w;
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        w.form->LTurnBt->click();
        seen << w.View().Orientation;
    }
    QCOMPARE(seen, (QList<int>{10, 0, 9, 3}));
    w.form->RTurnBt->click();
    QCOMPARE(w.View().Orientation, 9);
    w.form->InitOrBt->click();
    QCOMPARE(w.View().Orientation, 3);
    w.form->LeftBt->click();
    QCOMPARE(w.View().Orientation, 23);
    w.form->RightBt->click();
    QCOMPARE(w.View().Orientation, 3);
    w.form->UpBt->click();
    QCOMPARE(w.View().Orientation, 7);
    w.form->DownBt->click();
    QCOMPARE(w.View().Orientation, 3);
    w.form->UpBt->click();
    // Every click redraws; the preview follows the orientation.
    QCOMPARE(w.form->Renderer().PreviewMemo().Orientation, 7);
}

void D3FormTest::widthSpinEdit()
{
    Window w;
    QSpinBox *spin = w.form->WidthCE;
    QCOMPARE(spin->value(), 25);

    // Typed 5: drawn at width 10, the spin edit keeps the 5.
    spin->selectAll();
    QTest::keyClicks(spin, "5");
    QCOMPARE(spin->value(), 5);
    QCOMPARE(w.View().CellWidth, 10);
    QCOMPARE(w.form->Renderer().PreviewMemo().CellWidth, 10);

    spin->selectAll();
    QTest::keyClicks(spin, "50");
    QCOMPARE(w.View().CellWidth, 50);
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(12, 18));

    w.form->DefWidthBt->click();
    QCOMPARE(spin->value(), 25);
    QCOMPARE(w.View().CellWidth, 25);
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(6, 9));
    QVERIFY(!w.updating);

    // While the main window sets controls, a change is ignored.
    w.updating = true;
    spin->setValue(40);
    QCOMPARE(w.View().CellWidth, 25);
}

void D3FormTest::slopeButtons()
{
    Window w;
    w.form->Slope45Bt->click();
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(8, 8));
    w.form->Slope0Bt->click();
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(0, 0));
    w.form->DefSlopeBt->click();
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(6, 9));
    QVERIFY(w.form->Renderer().PreviewMemo() == w.View());
}

void D3FormTest::projectionButtons()
{
    Window w;
    w.View().CellWidth = 40;
    w.form->IsoBt->click();
    QVERIFY(w.View().Isometric);
    QVERIFY(w.form->IsoBt->isChecked() && !w.form->RectPrBt->isChecked());
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(300, 300));

    w.form->RectPrBt->click();
    QVERIFY(!w.View().Isometric);
    QCOMPARE(QPoint(w.View().XParam, w.View().YParam), QPoint(10, 14));
    QCOMPARE(w.View().CellWidth, 40);

    w.updating = true;
    w.form->IsoBt->click();
    QVERIFY(!w.View().Isometric);
}

void D3FormTest::checkBoxes()
{
    Window w;
    const QPoint face(w.form->Im->width() / 2, w.form->Im->height() / 2);
    const auto picture = [&] { return w.form->Im->image().pixel(face) | 0xFF000000u; };
    QCOMPARE(picture(), Rgb(model::FieldColor));

    w.ts.task.records[0].color = 0x0000FF;
    w.form->IsColorCB->click();
    QVERIFY(!w.ts.settings.IsColor);
    QCOMPARE(picture(), Rgb(model::FieldColor));
    w.form->IsColorCB->click();
    QVERIFY(w.ts.settings.IsColor);
    QCOMPARE(picture(), Rgb(0x0000FF));

    w.form->IsTranspCB->click();
    w.form->IsGridCB->click();
    w.form->IsFieldCB->click();
    QVERIFY(w.ts.settings.IsTransp);
    QVERIFY(w.ts.settings.IsGrid);
    QVERIFY(!w.ts.settings.IsField);

    w.updating = true;
    for (QCheckBox *box :
         {w.form->IsColorCB, w.form->IsTranspCB, w.form->IsGridCB, w.form->IsFieldCB})
        box->click();
    QVERIFY(w.ts.settings.IsColor);
    QVERIFY(w.ts.settings.IsTransp);
    QVERIFY(w.ts.settings.IsGrid);
    QVERIFY(!w.ts.settings.IsField);
}

// The controls take the settings the main window read, without firing their handlers.
void D3FormTest::settingsShownInControls()
{
    TestScene ts;
    ts.Build({"#"});
    ts.settings = {false, true, true, false, {}};
    SetIsometric(ts.settings.view, 450, 300);
    ts.settings.view.CellWidth = 40;
    bool updating = false;
    TD3Form form({&ts.task, &ts.edit, &ts.settings, &ts.solutionMode, &updating, nullptr, {}});

    QVERIFY(form.IsoBt->isChecked());
    QVERIFY(!form.RectPrBt->isChecked());
    QVERIFY(!form.IsColorCB->isChecked());
    QVERIFY(form.IsTranspCB->isChecked());
    QVERIFY(form.IsGridCB->isChecked());
    QVERIFY(!form.IsFieldCB->isChecked());
    QCOMPARE(form.WidthCE->value(), 40);
    QCOMPARE(ts.settings.view.XParam, 450);
    QVERIFY(!updating);
    QCOMPARE(form.windowTitle(), QStringLiteral("3-мерный показ"));
}

void D3FormTest::resizeGrowsThePictureOnly()
{
    Window w;
    w.form->resize(TD3Form::kLeftWidth + 600, TD3Form::kStripHeight + 500);
    QTRY_COMPARE(w.form->Im->size(), QSize(600, 500));
    QCOMPARE(w.form->Im->image().size(), QSize(600, 500));
    // Redrawn at the new size: the cell sits in the middle of the larger picture.
    QCOMPARE(w.form->Im->image().pixel(300, 250) | 0xFF000000u, Rgb(model::FieldColor));

    w.form->resize(TD3Form::kLeftWidth + 300, TD3Form::kStripHeight + 300);
    QTRY_COMPARE(w.form->Im->size(), QSize(300, 300));
    QCOMPARE(w.form->Im->image().size(), QSize(600, 500));
    QCOMPARE(w.form->Im->image().pixel(150, 150) | 0xFF000000u, Rgb(model::FieldColor));
}

void D3FormTest::closeReleasesTheMainWindowsButton()
{
    Window w;
    QSignalSpy closed(w.form.get(), &TD3Form::closed);
    QVERIFY(w.form->close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.form->isVisible());
}

void D3FormTest::placementStoredInSection3D()
{
    settings::IniFile ini;
    {
        Window w(&ini);
        QVERIFY(!ini.Find("3D", "WinPosition").has_value());
    }
    const auto stored = ini.Find("3D", "WinPosition");
    QVERIFY(stored.has_value());
    QCOMPARE(QString::fromStdString(*stored).split(',').size(), 5);
}

void D3FormTest::helpButton()
{
    Window w;
    w.form->HelpBt->click();
    QCOMPARE(w.helpShown, 1);
}

// The staircase at width 25 is larger than the designed window: scroll bars
// reach every part of it, and the whole picture lies inside the scrolled control.
void D3FormTest::largePictureScrolls()
{
    Window w;
    BuildStaircase(w.ts);
    w.form->resize(TD3Form::kClientWidth, TD3Form::kClientHeight);
    QTRY_COMPARE(w.form->ImSB->size(), QSize(TD3Form::kClientWidth - TD3Form::kLeftWidth,
                                             TD3Form::kClientHeight - TD3Form::kStripHeight));
    w.form->Redraw3D();

    QScrollBar *h = w.form->ImSB->horizontalScrollBar();
    QScrollBar *v = w.form->ImSB->verticalScrollBar();
    QTRY_VERIFY(h->isVisible() && v->isVisible());
    const QSize view = w.form->ImSB->viewport()->size();
    const QSize picture = w.form->Im->size();
    QVERIFY(picture.width() > view.width());
    QVERIFY(picture.height() > view.height());
    QCOMPARE(h->maximum(), picture.width() - view.width());
    QCOMPARE(v->maximum(), picture.height() - view.height());

    const QRect drawn = DrawnBox(w.form->Im->image(), picture);
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(QRect(QPoint(1, 1), picture - QSize(2, 2)).contains(drawn),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(picture.width())
                            .arg(picture.height())));
    // The staircase at its own width: 20 cells of 25 pixels and the slope.
    QVERIFY(drawn.width() > 500 && drawn.height() > 500);
}

void D3FormTest::fitShowsTheWholePicture()
{
    Window w;
    BuildStaircase(w.ts);
    w.form->resize(TD3Form::kClientWidth, TD3Form::kClientHeight);
    QTRY_COMPARE(w.form->ImSB->width(), TD3Form::kClientWidth - TD3Form::kLeftWidth);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QVERIFY(w.form->FitA->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_0));
    QTest::keyClick(w.form.get(), Qt::Key_0, Qt::ControlModifier);

    const QSize area = w.form->ImSB->size();
    QVERIFY(w.ts.settings.Zoom < 1.0);
    QCOMPARE(w.form->Im->size(), area);
    QVERIFY(!w.form->ImSB->horizontalScrollBar()->isVisible());
    QVERIFY(!w.form->ImSB->verticalScrollBar()->isVisible());
    const QRect drawn = DrawnBox(w.form->Im->image(), area);
    QVERIFY(QRect(QPoint(1, 1), area - QSize(2, 2)).contains(drawn));
    // Fitted, not merely shrunk: the picture fills the height of the area.
    QVERIFY(drawn.height() >= area.height() * 0.9);

    // Fitting a small figure enlarges it; the panels' menus offer the command.
    w.ts.Build({"##", "#."});
    w.ts.Paint();
    w.form->FitToWindow();
    QVERIFY(w.ts.settings.Zoom > 2.0);
    QVERIFY(DrawnBox(w.form->Im->image(), area).height() >= area.height() * 0.9);
    for (QWidget *panel : {w.form->LeftP, w.form->StripP}) {
        QCOMPARE(panel->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(panel->actions().contains(w.form->FitA));
    }
    QCOMPARE(w.form->FitA->text(), QStringLiteral("По размеру окна"));
    w.form->ActualSizeA->trigger();
    QCOMPARE(w.ts.settings.Zoom, 1.0);
}

// A notch of the wheel scales the picture by a step and keeps the point under
// the mouse where it was; the zoom stops at its limit.
void D3FormTest::wheelZoomsAboutTheMouse()
{
    Window w;
    BuildStaircase(w.ts);
    w.form->FitToWindow();
    const double fitted = w.ts.settings.Zoom;
    const QRect before = DrawnBox(w.form->Im->image(), w.form->Im->size());
    // A point three quarters across and down the picture.
    const QPoint mouse = before.topLeft() + QPoint(before.width() * 3 / 4, before.height() * 3 / 4);
    const QPointF share(double(mouse.x() - before.x()) / before.width(),
                        double(mouse.y() - before.y()) / before.height());

    for (int notches = 1; notches <= 3; ++notches) {
        const QPoint atMouse = mouse - w.form->Im->pos(); // the mouse in the picture control
        SendWheel(w.form->Im, atMouse, 120);
        QCOMPARE(w.ts.settings.Zoom, fitted * std::pow(1.25, notches));
        const QRect after = DrawnBox(w.form->Im->image(), w.form->Im->size())
                                .translated(w.form->Im->pos()); // in the visible area
        QVERIFY(after.width() > before.width() * std::pow(1.25, notches) * 0.95);
        QVERIFY(qAbs(double(mouse.x() - after.x()) / after.width() - share.x()) < 0.02);
        QVERIFY(qAbs(double(mouse.y() - after.y()) / after.height() - share.y()) < 0.02);
    }
    for (int notches = 0; notches < 3; ++notches)
        SendWheel(w.form->Im, mouse - w.form->Im->pos(), -120);
    QVERIFY(qAbs(w.ts.settings.Zoom - fitted) < 1e-9);

    for (int notches = 0; notches < 60; ++notches)
        SendWheel(w.form->Im, QPoint(10, 10), 120);
    QCOMPARE(w.ts.settings.Zoom, view3d::ZoomLimit(w.View(), {20, 20, 1}));
    QVERIFY(w.form->Im->width() <= view3d::kMaxPictureSide + 2 * view3d::kFitMargin);
    for (int notches = 0; notches < 60; ++notches)
        SendWheel(w.form->Im, QPoint(10, 10), -120);
    QCOMPARE(w.ts.settings.Zoom, view3d::kMinZoom);
}

void D3FormTest::zoomStoredInSection3D_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("written");
    QTest::newRow("missing") << QString() << 1.0 << 100;
    QTest::newRow("percent") << "250" << 2.5 << 250;
    QTest::newRow("zero") << "0" << view3d::kMinZoom << 5;
    QTest::newRow("negative") << "-70" << view3d::kMinZoom << 5;
    QTest::newRow("huge") << "2000000000" << view3d::kMaxZoom << 800;
    QTest::newRow("not a number") << "abc" << 1.0 << 100;
}

void D3FormTest::zoomStoredInSection3D()
{
    QFETCH(QString, stored);
    QFETCH(double, zoom);
    QFETCH(int, written);
    settings::IniFile ini;
    if (!stored.isNull())
        ini.WriteString("3D", "Zoom", stored.toStdString());
    {
        Window w(&ini, false);
        QCOMPARE(w.ts.settings.Zoom, zoom);
    }
    QCOMPARE(ini.ReadInteger("3D", "Zoom", -1), written);
}

// At the designed size every caption is whole on its lines, the slope row's
// caption on one, and the check boxes sit side by side inside the strip, clear
// of its edges.
void D3FormTest::captionsFitTheirControls()
{
    Window w(nullptr, false);
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QCOMPARE(w.form->size(), QSize(TD3Form::kClientWidth, TD3Form::kClientHeight));

    for (QLabel *label : {w.form->WidthL, w.form->SlopeL}) {
        const QFontMetrics fm(label->font());
        const QStringList lines = label->text().split('\n');
        QVERIFY(!label->wordWrap());
        QVERIFY(lines.size() * fm.lineSpacing() <= label->contentsRect().height() + 1);
        for (const QString &line : lines)
            QVERIFY2(fm.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
        QVERIFY(label->geometry().right() < w.form->WidthCE->x() ||
                label->geometry().right() < w.form->Slope0Bt->x());
    }
    // "Наклон" on one line, and the slope row left to right inside the panel,
    // clear of its neighbours and above the turn pad.
    QCOMPARE(w.form->SlopeL->text(), QStringLiteral("Наклон"));
    int rowRight = -1;
    const std::pair<QWidget *, const char *> row[] = {{w.form->SlopeL, "SlopeL"},
                                                      {w.form->Slope0Bt, "Slope0Bt"},
                                                      {w.form->Slope45Bt, "Slope45Bt"},
                                                      {w.form->DefSlopeBt, "DefSlopeBt"}};
    for (const auto &[control, name] : row) {
        const QRect g = control->geometry();
        QVERIFY2(g.left() > rowRight, name);
        QVERIFY2(g.top() > w.form->WidthCE->geometry().bottom(), name);
        QVERIFY2(g.bottom() < w.form->LTurnBt->y(), name);
        rowRight = g.right();
    }
    QVERIFY(rowRight < TD3Form::kLeftWidth);
    for (view3d::ViewButton *b : {w.form->DefWidthBt, w.form->Slope0Bt, w.form->Slope45Bt,
                                  w.form->DefSlopeBt, w.form->InitOrBt})
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width() - 2,
                 qPrintable(b->text()));

    const QRect strip(QPoint(0, 0), w.form->StripP->size());
    int right = 0;
    for (QCheckBox *box :
         {w.form->IsColorCB, w.form->IsTranspCB, w.form->IsGridCB, w.form->IsFieldCB}) {
        QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        QVERIFY2(box->x() > right, qPrintable(box->text()));
        QVERIFY2(strip.adjusted(3, 0, -3, 0).contains(box->geometry()), qPrintable(box->text()));
        right = box->geometry().right();
    }
}

int RunD3FormTests(int argc, char **argv)
{
    D3FormTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace view3d_test

#include "d3_form_test.moc"
