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

#include <QTest>

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>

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

int RunD3FormTests(int argc, char **argv)
{
    D3FormTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace view3d_test

#include "d3_form_test.moc"
