// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's decisions from tables, without a window: the editor's hit
// test, stroke values, move bounds and size changes, the list layout and its hit
// test, and the start-up file from the command line.
#include "model/task.h"
#include "task_builder.h"
#include "test_suites.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/editor_rules.h"
#include "ui/main/figure_list_layout.h"
#include "ui/main/start_options.h"

#include <QTest>

using ui::CellPos;

// Lets the data table below hold an optional cell, so a point that hits no cell is an empty
// std::optional and a hit is a CellPos of x, y and layer.
Q_DECLARE_METATYPE(std::optional<CellPos>)

namespace {

using Box =
    std::array<int, 6>; // largest x, smallest x, largest y, smallest y, largest z, smallest z
using Area = std::array<int, 3>;

// The width and height of one record's thumbnail in the figure list, in pixels, as
// TaskWithThumbnails copies them into listW and listH.
struct ThumbSize
{
    int w;
    int h;
};

// A task whose records have the given thumbnail sizes (the field first).
void TaskWithThumbnails(model::TTask &task, int listAreaW, std::vector<ThumbSize> sizes)
{
    // layoutRows refills one task object four times, so each call empties it before it sets the
    // new count and sizes.
    task.FreeAll();
    task.Reset();
    // Index 0 is the field and every later index a figure, so a list of n sizes gives a task of n
    // records.
    task.count = static_cast<int>(sizes.size());
    for (int i = 0; i < task.count; ++i) {
        model::TFigure &r = task.records[static_cast<std::size_t>(i)];
        // The field record is not passed through Init; only the figures from index 1 on get
        // Init(i, false) before their sizes are set.
        if (i > 0)
            r.Init(i, false);
        r.listW = sizes[static_cast<std::size_t>(i)].w;
        r.listH = sizes[static_cast<std::size_t>(i)].h;
    }
    // The width the layout wraps against. With 300 a row may reach x 290, leaving a 10 pixel
    // margin on the right as on the left.
    task.listAreaW = listAreaW;
}

} // namespace

class EditorRulesTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each row gives the area size of a cubic area, a point in the picture and the cell it should
    // hit. Cells are 20 pixels, the grid starts at (20, 10), and with 7 rows a layer is 140 pixels
    // tall plus a 10 pixel gap, so layers begin every 150 pixels: layer 1 covers y 10..149, the
    // gap y 150..159, layer 2 starts at 160.
    void hitTest_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<std::optional<CellPos>>("cell");
        const std::optional<CellPos> none;
        // x 19 is the last pixel left of the grid and y 9 the last one above it, so neither point
        // hits a cell.
        QTest::newRow("left margin") << 7 << QPoint(19, 50) << none;
        QTest::newRow("top margin") << 7 << QPoint(25, 9) << none;
        QTest::newRow("first pixel of the grid")
            << 7 << QPoint(20, 10) << std::optional(CellPos{0, 0, 0});
        QTest::newRow("last pixel of a cell")
            << 7 << QPoint(39, 29) << std::optional(CellPos{0, 0, 0});
        QTest::newRow("next column") << 7 << QPoint(40, 10) << std::optional(CellPos{1, 0, 0});
        // (159, 149) is the last pixel of cell (6, 6) on layer 1: 20 + 7 * 20 - 1 and 10 + 7 * 20
        // - 1.
        QTest::newRow("last cell of layer 1")
            << 7 << QPoint(159, 149) << std::optional(CellPos{6, 6, 0});
        QTest::newRow("gap below a layer") << 7 << QPoint(25, 150) << none;
        QTest::newRow("end of the gap") << 7 << QPoint(25, 159) << none;
        QTest::newRow("second layer") << 7 << QPoint(25, 160) << std::optional(CellPos{0, 0, 1});
        // x 160 = 20 + 7 * 20 is one pixel right of the last column.
        QTest::newRow("right of the grid") << 7 << QPoint(160, 20) << none;
        // Seven layers of 150 pixels end at 10 + 7 * 150 = 1060, which is already past the last
        // layer's gap.
        QTest::newRow("below the last layer") << 7 << QPoint(25, 10 + 7 * 150) << none;
        // With 30 rows the layer pitch is 30 * 20 + 10 = 610, so cell (29, 29, 29) lies at x 20 +
        // 29 * 20 and y 10 + 29 * 610 + 29 * 20; the extra 5 puts the point inside it.
        QTest::newRow("last cell of 30 x 30 x 30")
            << 30 << QPoint(20 + 29 * 20 + 5, 10 + 29 * 610 + 29 * 20 + 5)
            << std::optional(CellPos{29, 29, 29});
    }
    void hitTest()
    {
        QFETCH(int, area);
        QFETCH(QPoint, point);
        QFETCH(std::optional<CellPos>, cell);
        QCOMPARE(ui::HitTest(point, ui::EditorGeometry{area, area, area}), cell);
    }

    // StrokeValue gives the grid value a stroke writes, from the mode, the mark of the selected
    // record and the cell's current value; the field's mark is 1. Outside the mode a stroke
    // toggles: value equal to the mark gives 0, anything else the mark. On the field the field's
    // mark clears any non-empty cell, while a figure's mark gives its own cell back to the field
    // (1) and takes every other cell.
    void strokeValue()
    {
        struct Case
        {
            const char *name;
            bool onField;
            int mark;
            int cur;
            int expected;
        };
        const Case cases[] = {
            {"one record, empty cell: add", false, 3, 0, 3},
            {"one record, its cell: remove", false, 3, 3, 0},
            {"field on field, empty cell: add", true, 1, 0, 1},
            {"field on field, figure cell: clear", true, 1, 5, 0},
            {"field on field, field cell: clear", true, 1, 1, 0},
            {"figure on field, its cell: give back", true, 4, 4, 1},
            {"figure on field, empty cell: take", true, 4, 0, 4},
            {"figure on field, field cell: take", true, 4, 1, 4},
            {"figure on field, other figure: take", true, 4, 6, 4},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::StrokeValue(c.onField, c.mark, c.cur) == c.expected, c.name);
    }

    // Tags 0 to 5 are +x, -x, +y, -y, +z, -z. With an area of 7 the largest index is 6, so a +
    // move is allowed while the box's largest coordinate is below 6 and a - move while its
    // smallest is above 0.
    void moveAllowed()
    {
        struct Case
        {
            const char *name;
            int tag;
            Box box;
            bool allowed;
        };
        const Area area{7, 7, 7};
        const Case cases[] = {
            {"x+1 inside", 0, {5, 0, 0, 0, 0, 0}, true},
            {"x+1 at the edge", 0, {6, 0, 0, 0, 0, 0}, false},
            {"x-1 at the origin", 1, {3, 0, 0, 0, 0, 0}, false},
            {"x-1 off the origin", 1, {3, 1, 0, 0, 0, 0}, true},
            {"y+1 at the edge", 2, {0, 0, 6, 2, 0, 0}, false},
            {"y-1 off the origin", 3, {0, 0, 6, 2, 0, 0}, true},
            {"z+1 at the edge", 4, {0, 0, 0, 0, 6, 0}, false},
            {"z+1 inside", 4, {0, 0, 0, 0, 5, 5}, true},
            {"z-1 at the origin", 5, {0, 0, 0, 0, 6, 0}, false},
        };
        for (const Case &c : cases)
            QVERIFY2(ui::MoveAllowed(c.tag, c.box, area) == c.allowed, c.name);
        // +x is 1, -y is -32 and -z is -1024, so one row counts 32 and one layer 1024 in the value
        // a move shifts by.
        QCOMPARE(ui::MoveOffset(0), 1);
        QCOMPARE(ui::MoveOffset(3), -32);
        QCOMPARE(ui::MoveOffset(5), -1024);
    }

    // Each case gives the axis and typed size, the cells' bounding box, the cell count and the
    // area before, then the expected decision. A typed size below the cells first shifts them
    // toward the origin, by at most their smallest coordinate, then leaves an axis no smaller than
    // largest minus shift plus one. showAxis is true where the spin edit must show a value other
    // than the one typed. The area may hold at most 100 rows, AreaY times AreaZ; limitedAxis is
    // the axis lowered to keep that, -1 if none.
    void areaSize()
    {
        struct Case
        {
            const char *name;
            int axis;
            int value;
            Box box;
            int count;
            Area area;
            bool changes;
            int shift;
            Area after;
            bool showAxis;
            int limitedAxis;
        };
        // All zeros with a cell count of 0: no cells hold the area back.
        const Box noCells{};
        const Case cases[] = {
            {"grow without cells", 0, 8, noCells, 0, {7, 7, 7}, true, 0, {8, 7, 7}, false, -1},
            {"shrink without cells", 0, 3, noCells, 0, {7, 7, 7}, true, 0, {3, 7, 7}, false, -1},
            {"cells at the origin spring back",
             0,
             6,
             {6, 0, 0, 0, 0, 0},
             4,
             {7, 7, 7},
             false,
             0,
             {7, 7, 7},
             true,
             -1},
            {"cells off the origin move one cell",
             0,
             6,
             {6, 2, 0, 0, 0, 0},
             4,
             {7, 7, 7},
             true,
             1,
             {6, 7, 7},
             false,
             -1},
            {"typed size moves as far as needed",
             1,
             4,
             {0, 0, 6, 3, 0, 0},
             4,
             {7, 7, 7},
             true,
             3,
             {7, 4, 7},
             false,
             -1},
            {"typed size moves as far as possible",
             0,
             3,
             {6, 2, 0, 0, 0, 0},
             4,
             {7, 7, 7},
             true,
             2,
             {5, 7, 7},
             true,
             -1},
            {"typed size stops at the cells",
             2,
             3,
             {0, 0, 0, 0, 4, 0},
             4,
             {7, 7, 7},
             true,
             0,
             {7, 7, 5},
             true,
             -1},
            {"y over 100 rows is lowered",
             1,
             11,
             noCells,
             0,
             {7, 10, 10},
             true,
             0,
             {7, 10, 10},
             true,
             -1},
            {"z over 100 rows is lowered",
             2,
             11,
             noCells,
             0,
             {7, 10, 10},
             true,
             0,
             {7, 10, 10},
             true,
             -1},
            {"y of 15 over 7 layers", 1, 15, noCells, 0, {7, 7, 7}, true, 0, {7, 14, 7}, true, -1},
            {"x lowers z of a large area",
             0,
             8,
             noCells,
             0,
             {7, 20, 10},
             true,
             0,
             {8, 20, 5},
             false,
             2},
            {"the row limit keeps the cells",
             0,
             8,
             {0, 0, 0, 0, 8, 0},
             3,
             {7, 20, 10},
             true,
             0,
             {8, 20, 9},
             false,
             2},
        };
        // For "as far as possible": x 3 with cells at x 2..6 shifts by 2 to 0..4 and leaves the
        // area at 5, so the edit must show 5 instead of 3. For "the row limit keeps the cells":
        // with y 20, z would have to drop to 5 for 100 rows, but a cell at z 8 keeps it at 9.
        for (const Case &c : cases) {
            const ui::AreaSizeDecision d =
                ui::DecideAreaSize(c.axis, c.value, c.box, c.count, c.area);
            QVERIFY2(d.changes == c.changes, c.name);
            QVERIFY2(d.shiftCells == c.shift, c.name);
            QVERIFY2(d.area == c.after, c.name);
            QVERIFY2(d.showAxis == c.showAxis, c.name);
            QVERIFY2(d.limitedAxis == c.limitedAxis, c.name);
        }
    }

    // The layout puts the field at (10, 10) and places figures left to right beside it without
    // gaps. A figure that would pass x 290 starts a new row below the tallest of the current row,
    // beside the field while it reaches down that far, otherwise at x 10.
    void layoutRows()
    {
        model::TTask task;
        // Limit 290: three figures beside the field, a wider one on the next row
        // beside it, then a row below the field from the left margin.
        TaskWithThumbnails(task, 300,
                           {{100, 60}, {60, 40}, {60, 40}, {60, 40}, {150, 50}, {40, 40}});
        ui::LayoutThumbnails(task);
        // 230 + 60 = 290 still fits, 290 + 150 does not, so record 4 starts a row at y 50 beside
        // the field. 110 + 150 + 40 = 300 is too wide, and that row ends at 100, below the field's
        // 70, so record 5 goes to (10, 100).
        const QPoint expected[] = {{10, 10}, {110, 10}, {170, 10}, {230, 10}, {110, 50}, {10, 100}};
        for (int i = 0; i < task.count; ++i)
            QCOMPARE(QPoint(task.records[i].listX, task.records[i].listY), expected[i]);
        // Used size is the furthest edge plus the 10 pixel margin: 290 + 10 wide, 100 + 40 + 10
        // high.
        QCOMPARE(task.listUsedW, 300);
        QCOMPARE(task.listUsedH, 150);

        // A figure that does not fit beside the field goes below it, at the margin.
        TaskWithThumbnails(task, 300, {{100, 60}, {200, 40}, {30, 30}});
        ui::LayoutThumbnails(task);
        // 110 + 200 = 310 passes 290, so the figure starts under the field at y 70. The next one
        // fits beside it at 210, giving a width of 240 + 10 and a height of 70 + 40 + 10.
        QCOMPARE(QPoint(task.records[1].listX, task.records[1].listY), QPoint(10, 70));
        QCOMPARE(QPoint(task.records[2].listX, task.records[2].listY), QPoint(210, 70));
        QCOMPARE(task.listUsedW, 250);
        QCOMPARE(task.listUsedH, 120);

        // A figure wider than the list gets a row of its own and is cut off.
        TaskWithThumbnails(task, 300, {{100, 60}, {60, 40}, {400, 40}, {60, 40}});
        ui::LayoutThumbnails(task);
        // The 400 wide figure does not fit beside the field, so it opens the row at y 70, and the
        // row after it starts at 70 + 40.
        QCOMPARE(QPoint(task.records[2].listX, task.records[2].listY), QPoint(10, 70));
        QCOMPARE(QPoint(task.records[3].listX, task.records[3].listY), QPoint(10, 110));

        TaskWithThumbnails(task, 300, {{100, 60}});
        ui::LayoutThumbnails(task);
        // With the field alone, the margins of 10 on each side give 20 + 100 wide and 10 + 60 + 10
        // high.
        QCOMPARE(task.listUsedW, 20 + 100);
        QCOMPARE(task.listUsedH, 80);
    }

    void figureAt()
    {
        model::TTask task;
        TaskWithThumbnails(task, 300, {{100, 60}, {60, 40}});
        ui::LayoutThumbnails(task);
        struct Case
        {
            QPoint p;
            int record;
        };
        // The field covers x 10..109, y 10..69 and figure 1 x 110..169, y 10..49. (110, 50) lies
        // just below the figure beside the field, (50, 70) just below the field, so both hit
        // nothing and give -1.
        const Case cases[] = {{{10, 10}, 0}, {{109, 69}, 0},  {{110, 10}, 1},  {{169, 49}, 1},
                              {{9, 10}, -1}, {{170, 10}, -1}, {{110, 50}, -1}, {{50, 70}, -1}};
        for (const Case &c : cases)
            QCOMPARE(ui::FigureAt(task, c.p.x(), c.p.y()), c.record);
    }

    void startFiles()
    {
        struct Case
        {
            const char *name;
            std::vector<std::string> args;
            std::string start;
            std::string current;
        };
        // The autosave path is what DecideStartFiles opens when the command line names nothing.
        const std::string autosave = "/p/Current.f3d";
        // A first argument of "-" opens nothing, even with a file after it. A named file is both
        // opened and made current, and only the first of several files is used.
        const Case cases[] = {
            {"no argument", {}, autosave, ""},
            {"dash", {"-"}, "", ""},
            {"dash first", {"-", "/t/a.f3d"}, "", ""},
            {"a file", {"/t/a.f3d"}, "/t/a.f3d", "/t/a.f3d"},
            {"only the first file", {"/t/a.f3d", "/t/b.f3d"}, "/t/a.f3d", "/t/a.f3d"},
        };
        for (const Case &c : cases) {
            const ui::StartFiles f = ui::DecideStartFiles(c.args, autosave);
            QVERIFY2(f.startFile == c.start, c.name);
            QVERIFY2(f.currentFile == c.current, c.name);
        }
    }
};

int RunEditorRulesTests(int argc, char **argv)
{
    EditorRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "editor_rules_test.moc"
