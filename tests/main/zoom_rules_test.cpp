// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the main window's pictures and the window's width, from tables
// and without a window: the ladder of steps, the wheel, the rounding of
// lengths, the editor's hit test against its own drawing at every step, the
// editor panel's width and the width the window is given.
#include "model/colors.h"
#include "model/task.h"
#include "task_builder.h"
#include "test_suites.h"
#include "ui/main/cell_painting.h"
#include "ui/main/editor_drawing.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/window_width.h"

#include <QTest>

#include <QImage>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the message shown when a check in a loop over the steps fails, so the failing step can be
// read from it; Name("cell", 67) gives "cell at 67 %".
std::string Name(const char *what, int percent)
{
    return std::string(what) + " at " + std::to_string(percent) + " %";
}

} // namespace

// Each slot feeds a table of inputs through one function of the zoom or width rules and compares
// the result with the expected value, so no window is created. RunZoomRulesTests runs the slots in
// turn.
class ZoomRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    // ClampZoomPercent moves a stored value to the nearest step of the ladder. 82 is 7 above 75
    // and 8 below 90, so it gives 75. 105 is 5 from both 100 and 110, so the tie goes to 110.
    // Anything under 50 gives 50 and anything over 300 gives 300, and the int extremes must give
    // the ends too.
    void storedValuesSnapToSteps()
    {
        struct Case
        {
            const char *name;
            int stored;
            int expected;
        };
        const Case cases[] = {
            {"normal", 100, 100},
            {"first step", 50, 50},
            {"last step", 300, 300},
            {"between, nearer below", 82, 75},
            {"between, nearer above", 83, 90},
            {"tie takes the larger", 105, 110},
            {"zero", 0, 50},
            {"negative", -20, 50},
            {"just below the ladder", 49, 50},
            {"far above", 100000, 300},
            {"largest int", INT_MAX, 300},
            {"smallest int", INT_MIN, 50},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::ClampZoomPercent(c.stored) == c.expected, c.name);
    }

    // StepZoom moves from any value to its neighbouring steps, not from the snapped value. 80
    // snaps to 75, yet one down from 80 gives 75 and not 67. Counts past an end stop there: 200
    // with -40 gives 50.
    void stepsClimbTheLadder()
    {
        struct Case
        {
            const char *name;
            int from;
            int steps;
            int expected;
        };
        const Case cases[] = {
            {"one up from 100", 100, 1, 110},
            {"one down from 100", 100, -1, 90},
            {"up from between steps", 80, 1, 90},
            {"down from between steps", 80, -1, 75},
            {"up at the top stays", 300, 1, 300},
            {"down at the bottom stays", 50, -1, 50},
            {"three up", 100, 3, 150},
            {"many down stop at the bottom", 200, -40, 50},
            {"none", 125, 0, 125},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::StepZoom(c.from, c.steps) == c.expected, c.name);

        // Up from the bottom visits every step once, in order; down returns.
        int zoom = ui::kZoomSteps.front();
        for (std::size_t i = 1; i < ui::kZoomSteps.size(); ++i) {
            QCOMPARE(ui::NextZoomStep(zoom), ui::kZoomSteps[i]);
            QCOMPARE(ui::PrevZoomStep(ui::kZoomSteps[i]), zoom);
            zoom = ui::kZoomSteps[i];
        }
    }

    // TurnWheel adds the delta to the kept rest and counts whole notches of 120 as steps, keeping
    // what is left over. 0 plus 250 gives 2 steps with 10 kept. A delta against the kept rest
    // first throws the rest away: rest 60 with delta -30 gives rest -30, not 30. Rest 90 with
    // delta -120 gives exactly one step down.
    void wheelNotchesAddUp()
    {
        struct Case
        {
            const char *name;
            int rest;
            int delta;
            // Holds the whole steps taken and the part of a notch still waiting, in that order.
            ui::WheelTurn expected;
        };
        const Case cases[] = {
            {"one notch away", 0, 120, {1, 0}},
            {"two notches toward", 0, -240, {-2, 0}},
            {"half a notch waits", 0, 60, {0, 60}},
            {"second half steps", 60, 60, {1, 0}},
            {"turning back drops the part", 60, -30, {0, -30}},
            {"turning back by a notch", 90, -120, {-1, 0}},
            {"more than two notches", 0, 250, {2, 10}},
            {"nothing", 40, 0, {0, 40}},
        };
        for (const Case &c : cases) {
            const ui::WheelTurn t = ui::TurnWheel(c.rest, c.delta);
            QVERIFY2(t.steps == c.expected.steps && t.rest == c.expected.rest, c.name);
        }
    }

    // ZoomLength rounds to the nearest pixel, as in 67 % of 20, which is 13.4 and gives 13. A
    // length of 1 never vanishes, even at 50 %, where the exact value is only 0.5. The map must
    // hold every step, since at() throws for a missing key.
    void lengthsAtEveryStep()
    {
        // The cell side of the editor at each step.
        const std::map<int, int> cell = {{50, 10},  {67, 13},  {75, 15},  {90, 18},
                                         {100, 20}, {110, 22}, {125, 25}, {150, 30},
                                         {175, 35}, {200, 40}, {250, 50}, {300, 60}};
        for (const int percent : ui::kZoomSteps) {
            const std::string name = Name("cell", percent);
            QVERIFY2(ui::ZoomLength(20, percent) == cell.at(percent), name.c_str());
            QVERIFY2(ui::ZoomLength(1, percent) >= 1, name.c_str());
            QVERIFY2(ui::ZoomLength(0, percent) == 0, name.c_str());
            // The extent covers every pixel drawn into the length at 100 %,
            // and the length found back from the extent holds it again.
            for (const int length : {1, 7, 381, 2500}) {
                // The extent is rounded up. For length 7 at 67 %, 469/100 gives 5, because 500 ≥
                // 469 while 400 < 469. Together, the two checks below pin it to exactly that
                // value.
                const int extent = ui::ZoomExtent(length, percent);
                QVERIFY2(extent * 100 >= length * percent, name.c_str());
                QVERIFY2((extent - 1) * 100 < length * percent, name.c_str());
                // Scaling back with UnzoomLength and then forward again must never need more
                // pixels than the extent it started from.
                QVERIFY2(ui::ZoomExtent(ui::UnzoomLength(extent, percent), percent) <= extent,
                         name.c_str());
            }
        }
        // A pixel of a list drawn through a scaled painter: the place at 100 %
        // under its centre.
        struct Case
        {
            const char *name;
            int pixel;
            int percent;
            int expected;
        };
        // UnzoomPixel maps the centre of a pixel back and rounds down. Pixel 3 at 50 % has its
        // centre at 3.5, which maps to 7. Pixel 10 at 67 % gives 10.5 × 100 / 67 ≈ 15.7, so 15.
        // Pixel -1 at 200 % gives -0.25, which rounds down to -1 and not toward zero.
        const Case cases[] = {
            {"doubled, first pixel", 0, 200, 0},
            {"doubled, second pixel", 1, 200, 0},
            {"doubled, third pixel", 2, 200, 1},
            {"halved, first pixel", 0, 50, 1},
            {"halved", 3, 50, 7},
            {"two thirds", 10, 67, 15},
            {"left of the picture", -1, 200, -1},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::UnzoomPixel(c.pixel, c.percent) == c.expected, c.name);
        // At 100 % all four conversions must be the identity, so the unzoomed window draws exactly
        // as before.
        for (int x = 0; x < 700; ++x) {
            QCOMPARE(ui::ZoomLength(x, 100), x);
            QCOMPARE(ui::ZoomExtent(x, 100), x);
            QCOMPARE(ui::UnzoomPixel(x, 100), x);
            QCOMPARE(ui::UnzoomLength(x, 100), x);
        }
    }

    // AnchoredZoomScroll scales the point's picture coordinate from the old percentage to the new
    // one, rounds it, and subtracts where that point sits in the viewport. Doubling gives 300 × 2
    // − 100 = 500. Going from 150 % to 175 % gives 100 × 175 / 150 ≈ 116.7, so 117.
    void anchoredScrollKeepsThePoint()
    {
        struct Case
        {
            const char *name;
            int inPicture;
            int oldPercent;
            int newPercent;
            int inViewport;
            int expected;
        };
        const Case cases[] = {
            {"doubling", 300, 100, 200, 100, 500},
            {"halving", 300, 200, 100, 100, 50},
            {"unchanged", 250, 125, 125, 40, 210},
            {"top left stays", 0, 100, 300, 0, 0},
            {"rounded to the nearest pixel", 100, 150, 175, 0, 117},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::AnchoredZoomScroll(c.inPicture, c.oldPercent, c.newPercent,
                                            c.inViewport) == c.expected,
                     c.name);
    }

    // Every cell of a small area in a colour of its own: at every step, each
    // pixel the drawing fills with a cell's colour hits that cell, and so does
    // the middle of every cell.
    void editorHitTestMatchesTheDrawing()
    {
        // The field comes from BuildTask, and then one record is added for each of the 3 × 2 × 2
        // cells, numbered on from the task's current count. Each record's grid entry is k + 1.
        model::TTask task;
        testing_support::BuildTask(task, {"#"});
        model::EditState state;
        state.AreaX = 3;
        state.AreaY = 2;
        state.AreaZ = 2;
        std::map<QRgb, ui::CellPos> owner;
        for (int z = 0; z < state.AreaZ; ++z) {
            for (int y = 0; y < state.AreaY; ++y) {
                for (int x = 0; x < state.AreaX; ++x) {
                    const int k = task.count++;
                    task.records[k].Init(k, false);
                    task.records[k].color = model::StandardColor(k);
                    state.EditGrid[model::MakeCellCode(x, y, z)] = static_cast<std::uint8_t>(k + 1);
                    // The alpha byte is dropped here and from every pixel read below, so keys and
                    // pixels of the RGB32 image compare on colour alone.
                    owner[ui::FromColorRef(task.records[k].color).rgb() & 0xFFFFFF] = {x, y, z};
                }
            }
        }
        // Twelve keys mean the standard colours of these twelve records differ after masking;
        // otherwise a pixel could not name its cell.
        QCOMPARE(owner.size(), std::size_t(12));

        for (const int percent : ui::kZoomSteps) {
            const std::string name = Name("editor", percent);
            ui::EditorScene scene;
            scene.task = &task;
            scene.grid = state.EditGrid.data();
            scene.geometry = ui::ZoomedEditorGeometry(ui::CurrentEditorGeometry(state), percent);
            scene.prevLayer = false;
            scene.nextLayer = false;
            QImage image(scene.geometry.ImageSize(), QImage::Format_RGB32);
            ui::DrawEditor(image, scene, QFont());

            int filled = 0;
            for (int py = 0; py < image.height(); ++py) {
                for (int px = 0; px < image.width(); ++px) {
                    // The hit test runs for every pixel, but only pixels in a record's colour are
                    // checked. Borders and background are skipped here and tested separately.
                    const auto it = owner.find(image.pixel(px, py) & 0xFFFFFF);
                    const auto hit = ui::HitTest({px, py}, scene.geometry);
                    if (it == owner.end())
                        continue;
                    ++filled;
                    QVERIFY2(hit && *hit == it->second, name.c_str());
                }
            }
            // Most of each cell is fill; its border is one pixel wide.
            const int side = scene.geometry.cell;
            // Each of the twelve cells keeps at least a (side − 2)² interior inside its one-pixel
            // border. At 50 % the side is 10, so at least 12 × 64 = 768 pixels must be filled.
            QVERIFY2(filled >= 12 * (side - 2) * (side - 2), name.c_str());
            for (const auto &[colour, cell] : owner) {
                const QPoint middle =
                    scene.geometry.CellCorner(cell.x, cell.y, cell.z) + QPoint(side / 2, side / 2);
                QVERIFY2(ui::HitTest(middle, scene.geometry) == cell, name.c_str());
                QVERIFY2((image.pixel(middle) & 0xFFFFFF) == colour, name.c_str());
            }
            // Right of and below the grid nothing is hit.
            const QSize size = scene.geometry.ImageSize();
            // The last column and the last row of the image lie beyond the grid, so HitTest must
            // return no cell there.
            QVERIFY2(!ui::HitTest({size.width() - 1, size.height() / 2}, scene.geometry),
                     name.c_str());
            QVERIFY2(!ui::HitTest({size.width() / 2, size.height() - 1}, scene.geometry),
                     name.c_str());
        }
    }

    // EditorZoom keeps a chosen step at or below 100 %. Above 100 %, it keeps the largest step
    // whose picture stays within kMaxEditorPixels, and falls back no lower than 100 %. A 30 × 30 ×
    // 10 area asked at 300 % gets 175.
    void hugeEditorPicturesStayWithinTheirPixels()
    {
        struct Case
        {
            const char *name;
            int x, y, z;
            int chosen;
            int expected;
        };
        const Case cases[] = {
            {"small area, largest step", 7, 7, 7, 300, 300},
            {"small area, smallest step", 7, 7, 7, 50, 50},
            {"largest area at 100 %", 30, 30, 30, 100, 100},
            {"largest area falls back to 100 %", 30, 30, 30, 300, 100},
            {"largest area, zoomed out", 30, 30, 30, 67, 67},
            {"ten layers: the largest step within", 30, 30, 10, 300, 175},
            {"one layer of 30 x 30", 30, 30, 1, 300, 300},
        };
        for (const Case &c : cases) {
            ui::EditorGeometry g;
            g.areaX = c.x;
            g.areaY = c.y;
            g.areaZ = c.z;
            const int zoom = ui::EditorZoom(g, c.chosen);
            QVERIFY2(zoom == c.expected, c.name);
            const QSize size = ui::ZoomedEditorGeometry(g, zoom).ImageSize();
            // Only steps above 100 % are bound by the pixel limit, matching the fallback to 100 %.
            QVERIFY2(zoom <= 100 || static_cast<long long>(size.width()) * size.height() <=
                                        ui::kMaxEditorPixels,
                     c.name);
        }
    }

    // The tables fit panel = max(266, min(picture + 36, maxClient − 432)) and scrollBox =
    // min(picture, panel − 36) + bar. For 7 cells the picture is 170, the panel is 266 and the box
    // is 170 + bar. Capped by the screen, the panel is 848 and the box is 812 + bar. The 266 floor
    // holds even against a narrow screen.
    void editorPanelFollowsThePicture()
    {
        const int bar = 15;
        struct Case
        {
            const char *name;
            int picture;
            int maxClient;
            ui::EditorPanelWidths expected;
        };
        const Case cases[] = {
            {"7 cells", 7 * 20 + 30, 1900, {266, 170 + bar}},
            {"10 cells", 10 * 20 + 30, 1900, {266, 230 + bar}},
            {"11 cells", 11 * 20 + 30, 1900, {11 * 20 + 66, 250 + bar}},
            {"18 cells", 18 * 20 + 30, 1900, {426, 390 + bar}},
            {"capped by the screen", 1000, 1280, {1280 - 432, 1280 - 432 - 36 + bar}},
            {"screen narrower than the design", 400, 600, {266, 230 + bar}},
        };
        for (const Case &c : cases) {
            const ui::EditorPanelWidths w = ui::EditorPanelFor(c.picture, bar, c.maxClient);
            QVERIFY2(w.panel == c.expected.panel && w.scrollBox == c.expected.scrollBox, c.name);
        }
    }

    // Decide returns the larger of the minimum and the width taken as chosen by the user. A
    // current width that differs from the last width the rule gave becomes the new choice. In the
    // third case, 858 was given by the rule, so the next step returns to the chosen 720.
    void windowWidthReturnsToTheChosenOne()
    {
        struct Step
        {
            int current; // the window's width before the decision
            int minimum; // what its panels need
            int expected;
        };
        struct Case
        {
            const char *name;
            std::vector<Step> steps;
        };
        const Case cases[] = {
            {"wide task, then a small one", {{698, 698, 698}, {698, 858, 858}, {858, 698, 698}}},
            {"wider by the user while wide",
             {{698, 858, 858}, {900, 858, 900}, {900, 698, 900}, {900, 1000, 1000}}},
            {"narrower by the user, then wide and small again",
             {{800, 698, 800}, {720, 698, 720}, {720, 858, 858}, {858, 698, 720}}},
            {"the restored width is the chosen one", {{1000, 858, 1000}, {1000, 698, 1000}}},
            {"no change", {{698, 698, 698}, {698, 698, 698}}},
        };
        for (const Case &c : cases) {
            // A fresh rule for each case, so remembered widths carry only across one case's steps.
            ui::WindowWidthRule rule;
            for (const Step &s : c.steps)
                QVERIFY2(rule.Decide(s.current, s.minimum) == s.expected, c.name);
        }
    }

    // FittedLeft shifts the window left until its right edge is within the area: 600 + 800
    // overflows 1280 by 120, giving 480. A frame wider than the area goes to the area's left edge.
    void windowStaysOnTheScreen()
    {
        struct Case
        {
            const char *name;
            int left;
            int frameWidth;
            int expected;
        };
        // The available area runs from 0 to 1280.
        const Case cases[] = {
            {"fits", 100, 800, 100},
            {"right edge just on the screen", 480, 800, 480},
            {"moved left to fit", 600, 800, 480},
            {"wider than the screen: at its left", 300, 1400, 0},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::FittedLeft(c.left, c.frameWidth, 0, 1280) == c.expected, c.name);
    }
};

// Returns qExec's result, which is zero when every slot passes.
int RunZoomRulesTests(int argc, char **argv)
{
    ZoomRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "zoom_rules_test.moc"
