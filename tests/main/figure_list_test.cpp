// SPDX-License-Identifier: GPL-3.0-or-later
// The figure list of the real window: where the thumbnails go, selection by
// plain, Ctrl and Shift clicks, the buttons that add, copy, delete and reorder,
// the feasibility check behind the solve button, and the pixels of thumbnails.
#include "form_fixture.h"
#include "model/colors.h"
#include "model/thumbnail.h"
#include "solver/check_task.h"
#include "test_suites.h"
#include "ui/dialogs/ui_font.h"
#include "ui/main/cell_painting.h"
#include "ui/main/figure_list_drawing.h"
#include "ui/main/message_line.h"

#include <QFontMetrics>

using namespace testing_support;

namespace {

// Figure k has k cells in a row, so the order of the list shows in the counts.
void LoadNumberedFigures(ui::TPlenixForm &f, int n)
{
    // Record 0 is the field, here the one-cell row "#". Records 1 to n are filled in place after
    // it, so the field is not among the numbers that CellCounts returns.
    BuildTask(f.Controller().Task, {"#"});
    for (int k = 1; k <= n; ++k) {
        f.Controller().Task.records[k].Init(k, false);
        f.Controller().Task.records[k].color = model::StandardColor(k);
        std::vector<model::CellCode> cells;
        // Cells x = 0 to k - 1 lie on row 0 of layer 0, so figure 3, for example, is a row of
        // three cells.
        for (int x = 0; x < k; ++x)
            cells.push_back(model::MakeCellCode(x, 0, 0));
        SetRecordCells(f.Controller().Task.records[k], cells);
    }
    // count includes the field at index 0, so n figures need n + 1 records. The refresh lays out
    // the thumbnails that ClickRecord then clicks.
    f.Controller().Task.count = n + 1;
    f.RefreshViews(false);
}

// Reads records 1 to count - 1 and leaves out the field. After LoadNumberedFigures(f, 5) it gives
// {1, 2, 3, 4, 5}, so any move of a figure shows as a moved number.
std::vector<int> CellCounts(const model::TTask &task)
{
    std::vector<int> counts;
    for (int i = 1; i < task.count; ++i)
        counts.push_back(task.records[i].cellCount);
    return counts;
}

// Sets the selection flags directly instead of clicking, so no Shift or Ctrl rule is involved. The
// refresh makes the views follow the new selection.
void Select(ui::TPlenixForm &f, std::initializer_list<int> records)
{
    f.Controller().Task.ClearSelection();
    for (int r : records)
        f.Controller().Task.records[r].selected = 1;
    f.RefreshViews(false);
}

} // namespace

class FigureListTest : public QObject
{
    Q_OBJECT

  private slots:
    // Each test slot gets a fresh FormRun, dropped again in cleanup, so no selection, layout or
    // file state passes from one test to the next.
    void init() { m_run = std::make_unique<FormRun>(); }
    void cleanup() { m_run.reset(); }

    void layoutInTheWindow()
    {
        ui::TPlenixForm &f = m_run->Start();
        const model::TFigure &field = f.Controller().Task.field();
        // The field's thumbnail starts at the 10-pixel margin. With no figures, the used width is
        // that thumbnail plus 10 pixels on each side.
        QCOMPARE(QPoint(field.listX, field.listY), QPoint(10, 10));
        QCOMPARE(f.Controller().Task.listUsedW, 20 + field.listW);
        // The list area is the full width of the ImF picture, not the width the thumbnails use.
        QCOMPARE(f.Controller().Task.listAreaW, Widget<PictureView>(f, "ImF").width());
        QVERIFY(f.Controller().Task.listAreaW > 300);

        LoadTask(f, {"#######", "#######", "#######", "#######", "#######", "#######", "#######"},
                 {CellsFromRows({"#"}), CellsFromRows({"##################"})});
        // A thumbnail takes 20 pixels per cell plus 20 in width and 32 in height, so the 7 x 7
        // field is 160 x 172.
        QCOMPARE(f.Controller().Task.field().listW, 7 * 20 + 20);
        QCOMPARE(f.Controller().Task.field().listH, 7 * 20 + 32);
        const model::TFigure &first = f.Controller().Task.records[1];
        // The one-cell figure fits beside the field, at x = 10 + 160 = 170, on the same top
        // margin.
        QCOMPARE(QPoint(first.listX, first.listY), QPoint(10 + field.listW, 10));
        // Eighteen cells do not fit beside the field: the row below it, at the margin.
        const model::TFigure &line = f.Controller().Task.records[2];
        QCOMPARE(line.listW, 18 * 20 + 20);
        QCOMPARE(QPoint(line.listX, line.listY), QPoint(10, 10 + field.listH));
        // The used height adds both 10-pixel margins to the two rows, 10 + 172 + line.listH + 10,
        // and the ImFP panel takes exactly that height.
        QCOMPARE(f.Controller().Task.listUsedH, 10 + field.listH + line.listH + 10);
        QCOMPARE(Widget<QWidget>(f, "ImFP").height(), f.Controller().Task.listUsedH);
        QVERIFY(Widget<PictureView>(f, "ImF").image().height() >= f.Controller().Task.listUsedH);

        // The list never shrinks its picture, the panel follows the list.
        const int tall = Widget<PictureView>(f, "ImF").image().height();
        // Deleting the 18-cell figure removes the second row of thumbnails. The image height is
        // read beforehand, so the comparison shows that it was kept.
        Select(f, {2});
        Click(Widget<SpeedButton>(f, "MinusBt"));
        QCOMPARE(Widget<PictureView>(f, "ImF").image().height(), tall);
        QCOMPARE(Widget<QWidget>(f, "ImFP").height(), f.Controller().Task.listUsedH);
    }

    void captionsWiderThanTheDrawing()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Figure 1 has no cells and figure 2 has a single cell. The field is one cell.
        LoadTask(f, {"#"}, {{}, CellsFromRows({"#"})});
        const model::TFigure &empty = f.Controller().Task.records[1];
        QCOMPARE(model::FigureCaption(empty), std::string("№1"));
        // The caption of an empty figure has no size part. Its thumbnail is 52 = 20 + 32 pixels
        // high, the height of a one-cell drawing.
        QCOMPARE(empty.listH, 52);
        const int captionW = ui::ListCaptionWidth("№2 1x1, 1");
        // The caption of the one-cell figure is wider than its drawing width of 1 * 20 + 20 = 40
        // pixels, so the caption sets listW at captionW + 11.
        QVERIFY(captionW + 11 > 40);
        QCOMPARE(f.Controller().Task.records[2].listW, captionW + 11);
        // The 20-pixel drawing is centred under the wider caption. A caption 59 pixels wide gives
        // listW 70 and drawDX (70 - 20) / 2 = 25.
        QCOMPARE(f.Controller().Task.records[2].drawDX, (captionW + 11 - 20) / 2);
    }

    void selectionClicks()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadNumberedFigures(f, 5);
        // A plain click selects only that record and sets Task.single to it.
        ClickRecord(f, 2);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2}));
        QVERIFY(f.Controller().Task.single == &f.Controller().Task.records[2]);
        ClickRecord(f, 4, Qt::ControlModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2, 4}));
        // With two records selected there is no single record, and the ImSB scroll area is hidden.
        QVERIFY(f.Controller().Task.single == nullptr);
        QVERIFY(!Widget<QScrollArea>(f, "ImSB").isVisible());
        // Ctrl on a record that is already selected removes it again.
        ClickRecord(f, 4, Qt::ControlModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2}));
        // Shift extends from the lowest selected record to the clicked one, so {2} and a click on
        // 5 give 2 to 5.
        ClickRecord(f, 5, Qt::ShiftModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2, 3, 4, 5}));
        // A click before the selection reaches up to its highest record, giving 1 to 5. The next
        // Shift click, on 3, cuts the range back to 1 to 3, because the lowest selected record is
        // still 1.
        ClickRecord(f, 1, Qt::ShiftModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{1, 2, 3, 4, 5}));
        ClickRecord(f, 3, Qt::ShiftModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{1, 2, 3}));

        // With the field selected a Shift range starts at the field.
        ClickRecord(f, 0);
        ClickRecord(f, 3, Qt::ControlModifier);
        // The field and record 3 are selected, so Shift on 2 gives 0 to 2, counted from the lowest
        // selected record, the field.
        ClickRecord(f, 2, Qt::ShiftModifier);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{0, 1, 2}));

        // A click between thumbnails or beside the list changes nothing.
        const model::TFigure &last = f.Controller().Task.records[5];
        // (5, 5) lies in the 10-pixel margin above and to the left of the field's thumbnail.
        QTest::mouseClick(&Widget<PictureView>(f, "ImF"), Qt::LeftButton, {}, QPoint(5, 5));
        // Two pixels right of the used width, level with the last figure, is outside every
        // thumbnail.
        QTest::mouseClick(&Widget<PictureView>(f, "ImF"), Qt::LeftButton, {},
                          QPoint(f.Controller().Task.listUsedW + 2, last.listY + 2));
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{0, 1, 2}));
        // Any button selects.
        ClickRecord(f, 4);
        // A right-button click on figure 5 replaces the selection {4} just as a plain left click
        // does.
        QTest::mouseClick(&Widget<PictureView>(f, "ImF"), Qt::RightButton, {},
                          QPoint(last.listX + 3, last.listY + 3));
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{5}));
    }

    void addCopyDelete()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadNumberedFigures(f, 3);
        ClickRecord(f, 2);

        // The new empty figure goes right after the selected figure 2 and becomes the only
        // selection. Figure 3 moves to index 4.
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(CellCounts(f.Controller().Task), (std::vector<int>{1, 2, 0, 3}));
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{3}));
        // The new figure's colour is the least used one, not that of figure 2.
        QVERIFY(f.Controller().Task.records[3].color != f.Controller().Task.records[2].color);
        // The test requires the palette slot of the new colour to be at least 3.
        QVERIFY(model::PaletteSlot(f.Controller().Task.records[3].color) >= 3);

        ClickRecord(f, 2);
        // Copy inserts a figure with the same cells after the source, in another colour. The index
        // fields are renumbered, so the copy reads 3.
        Click(Widget<SpeedButton>(f, "CopyBt"));
        QCOMPARE(CellCounts(f.Controller().Task), (std::vector<int>{1, 2, 2, 0, 3}));
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{3}));
        QCOMPARE(CellsOf(f.Controller().Task.records[3]), CellsOf(f.Controller().Task.records[2]));
        QVERIFY(f.Controller().Task.records[3].color != f.Controller().Task.records[2].color);
        QCOMPARE(f.Controller().Task.records[3].index, 3);

        ClickRecord(f, 1);
        // Copy1Bt also inserts after the source, but it keeps the source's colour.
        Click(Widget<SpeedButton>(f, "Copy1Bt"));
        QCOMPARE(CellCounts(f.Controller().Task), (std::vector<int>{1, 1, 2, 2, 0, 3}));
        QCOMPARE(f.Controller().Task.records[2].color, f.Controller().Task.records[1].color);

        // Copying the field gives a figure with the field's cells.
        ClickRecord(f, 0);
        // The field's copy goes in at index 1, after the field, with the field's one cell, and
        // count rises from 7 to 8.
        Click(Widget<SpeedButton>(f, "CopyBt"));
        QCOMPARE(f.Controller().Task.records[1].cellCount, f.Controller().Task.field().cellCount);
        QCOMPARE(f.Controller().Task.count, 8);

        ClickRecord(f, 2);
        // The counts are now {1, 1, 1, 2, 2, 0, 3}, so records 2 and 5 are the first 1 and the
        // copied 2. Copy is disabled while more than one record is selected.
        ClickRecord(f, 5, Qt::ControlModifier);
        QVERIFY(!Widget<SpeedButton>(f, "CopyBt").isEnabled());
        // Both records go, and the selection moves to the record that now stands at index 2.
        Click(Widget<SpeedButton>(f, "MinusBt"));
        QCOMPARE(CellCounts(f.Controller().Task), (std::vector<int>{1, 1, 2, 0, 3}));
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2}));

        // Only the field selected: nothing is deleted.
        ClickRecord(f, 0);
        // The field is not removed, so count stays at 6.
        Click(Widget<SpeedButton>(f, "MinusBt"));
        QCOMPARE(f.Controller().Task.count, 6);
    }

    void copyAvoidsTheSourceColourWhenAllAreUsed()
    {
        ui::TPlenixForm &f = m_run->Start();
        // There are 28 figures, in StandardColor(1) to StandardColor(28). Even then, the copy of
        // figure 1 must not take figure 1's colour.
        LoadNumberedFigures(f, 28);
        ClickRecord(f, 1);
        Click(Widget<SpeedButton>(f, "CopyBt"));
        QVERIFY(f.Controller().Task.records[2].color != f.Controller().Task.records[1].color);
    }

    // button indexes the array FirstBt, PrevBt, NextBt, LastBt in reorder. order is the expected
    // CellCounts, that is, the figure numbers in list order.
    void reorder_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<std::vector<int>>("selected");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("first") << 0 << std::vector<int>{2, 4} << std::vector<int>{2, 4, 1, 3, 5};
        // The selected figures move as one block in their own order. With {2, 4}, Prev puts the
        // block before 1 and Next puts it after 3. Both rows differ from what swapping each figure
        // with its neighbour would give, for example {2, 1, 4, 3, 5} for Prev.
        QTest::newRow("prev") << 1 << std::vector<int>{2, 4} << std::vector<int>{2, 4, 1, 3, 5};
        QTest::newRow("next") << 2 << std::vector<int>{2, 4} << std::vector<int>{1, 3, 2, 4, 5};
        QTest::newRow("last") << 3 << std::vector<int>{2, 4} << std::vector<int>{1, 3, 5, 2, 4};
        // A block already at an end stays where it is: Prev of 1 and Next of 5 leave the order
        // unchanged.
        QTest::newRow("prev of the first")
            << 1 << std::vector<int>{1} << std::vector<int>{1, 2, 3, 4, 5};
        QTest::newRow("next of the last")
            << 2 << std::vector<int>{5} << std::vector<int>{1, 2, 3, 4, 5};
        // With the field among the selection, First moves nothing.
        QTest::newRow("field selected")
            << 0 << std::vector<int>{0, 3} << std::vector<int>{1, 2, 3, 4, 5};
    }
    void reorder()
    {
        QFETCH(int, button);
        QFETCH(std::vector<int>, selected);
        QFETCH(std::vector<int>, order);
        ui::TPlenixForm &f = m_run->Start();
        LoadNumberedFigures(f, 5);
        // The first record gets a plain click, which drops the earlier selection; the rest are
        // added with Ctrl.
        ClickRecord(f, selected[0]);
        for (std::size_t i = 1; i < selected.size(); ++i)
            ClickRecord(f, selected[i], Qt::ControlModifier);
        ui::SpeedButton *const buttons[] = {
            &Widget<SpeedButton>(f, "FirstBt"), &Widget<SpeedButton>(f, "PrevBt"),
            &Widget<SpeedButton>(f, "NextBt"), &Widget<SpeedButton>(f, "LastBt")};
        Click(buttons[button]);
        QCOMPARE(CellCounts(f.Controller().Task), order);
        // After any move, including none, each record's index equals its position, the field's
        // included.
        for (int i = 0; i < f.Controller().Task.count; ++i)
            QCOMPARE(f.Controller().Task.records[i].index, i);
    }

    void solveButtonFollowsTheCheck()
    {
        ui::TPlenixForm &f = m_run->Start();
        // A new window has no figures, so Solve is off and the red ErL line reports zero figures.
        QVERIFY(!Widget<SpeedButton>(f, "SolveBt").isEnabled());
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), QStringLiteral("Нулевое количество фигурок"));

        LoadTask(f, {"##"}, {CellsFromRows({"##"})});
        // A figure that covers the two-cell field exactly clears the message and enables Solve.
        QVERIFY(Widget<SpeedButton>(f, "SolveBt").isEnabled());
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), QString());

        ClickRecord(f, 1);
        // With figure 1 selected, the click on editor cell 0, 0, 0 leaves it one cell. The message
        // then shows field cells minus figure cells as 2 - 1 = 1.
        ClickCell(f, 0, 0, 0);
        QVERIFY(!Widget<SpeedButton>(f, "SolveBt").isEnabled());
        QCOMPARE(Widget<QLabel>(f, "ErL").text(),
                 QStringLiteral("Клеток поля - клеток фигурок = 1"));
    }

    // Every message of the check is readable in full in the red line at the
    // window's size, and the line's tooltip holds it too.
    void everyMessageFitsItsLine_data()
    {
        // task picks a case in everyMessageFitsItsLine. message is the exact text expected in ErL,
        // empty for a solvable task.
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("message");
        QTest::newRow("no figures") << 0 << "Нулевое количество фигурок";
        QTest::newRow("cell difference") << 1 << "Клеток поля - клеток фигурок = -1000";
        QTest::newRow("empty field") << 2 << "Поле не содержит клеток";
        QTest::newRow("empty figure") << 3 << "Фигурка №2 не содержит клеток";
        QTest::newRow("not flat") << 4 << "Фигурка №1 не плоская, хотя поле плоское";
        QTest::newRow("chessboard")
            << 5 << "Анализ шахматной раскраски говорит о невозможности заполнения";
        QTest::newRow("solvable") << 6 << "";
    }
    void everyMessageFitsItsLine()
    {
        QFETCH(int, task);
        QFETCH(QString, message);
        // The window exactly as designed, without the menu bar.
        m_run->StoreMenuBar(false);
        ui::TPlenixForm &f = m_run->Start({"-"});
        QCOMPARE(f.size(), QSize(698, 619));
        switch (task) {
        case 0:
            LoadTask(f, {"##"});
            break;
        case 1: {
            std::vector<model::CellCode> big;
            // A 10 x 10 x 10 cube gives one figure of 1000 cells on an empty field, and 0 - 1000 =
            // -1000.
            for (int z = 0; z < 10; ++z)
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x)
                        big.push_back(model::MakeCellCode(x, y, z));
            LoadTask(f, {}, {big});
            break;
        }
        case 2:
            // An empty field with one empty figure.
            LoadTask(f, {}, {{}});
            break;
        case 3:
            // The first figure covers the one-cell field, but the second figure has no cells.
            LoadTask(f, {"#"}, {CellsFromRows({"#"}), {}});
            break;
        case 4:
            // The empty row puts the figure's second cell on the layer below, so the figure is not
            // flat while the field "##" is.
            LoadTask(f, {"##"}, {CellsFromRows({"#", "", "#"})});
            break;
        case 5:
            // The cell counts agree, 2 and 2, but the field's two cells are two apart in the row
            // and share a chessboard colour, while the domino covers one cell of each colour.
            LoadTask(f, {"#.#"}, {CellsFromRows({"##"})});
            break;
        case 6:
            LoadTask(f, {"##"}, {CellsFromRows({"##"})});
            break;
        }
        QCOMPARE(Widget<QLabel>(f, "ErL").text(), message);
        QCOMPARE(Widget<QLabel>(f, "ErL").toolTip(), message);
        // The red line is 349 x 18 pixels at the top left corner of its parent, and the message
        // must fit on one line of it.
        QCOMPARE(Widget<QLabel>(f, "ErL").geometry(), QRect(0, 0, 349, 18));
        const QFontMetrics metrics(Widget<QLabel>(f, "ErL").font());
        QVERIFY(!Widget<QLabel>(f, "ErL").wordWrap());
        // On failure, the message printed is the text's width in pixels.
        QVERIFY2(metrics.horizontalAdvance(message) <= Widget<QLabel>(f, "ErL").width(),
                 qPrintable(QString::number(metrics.horizontalAdvance(message))));
        QVERIFY(Widget<QLabel>(f, "ErL").font().pixelSize() >= 9);
        // The text reaches no further than the line: nothing red beyond it.
        const QImage shot = Widget<QWidget>(f, "Panel5").grab().toImage();
        const QRect line = Widget<QWidget>(f, "Panel1").geometry();
        // Scans each column from the line's left edge to the end of the grab, within the line's
        // rows, for strong red pixels (red above 200, green below 80). redRight ends as the
        // rightmost one, or -1 if there is none.
        int redRight = -1;
        for (int x = line.left(); x < shot.width(); ++x)
            for (int y = line.top(); y <= line.bottom(); ++y)
                if (qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) < 80)
                    redRight = x;
        QVERIFY(redRight <= line.right());
        // Red is found exactly when there is a message, so an empty message draws no text.
        QCOMPARE(redRight >= 0, !message.isEmpty());
    }

    // A text longer than one narrowed line takes two lines of a smaller font.
    void longerTextsWrap()
    {
        const QFont base = dialogs::UiFont(11);
        // The chessboard message twice, joined by a space, is longer than one line of 349 pixels.
        const QString text =
            QString::fromUtf8(solver::kChessboard) + " " + QString::fromUtf8(solver::kChessboard);
        const ui::MessageFit fit = ui::FitMessage(text, base, QSize(349, 18));
        QVERIFY(fit.wrap);
        // The fitted font, wrapped to 349 pixels, must need no more than the line's 18 pixels of
        // height.
        const QRect needed =
            QFontMetrics(fit.font).boundingRect(QRect(0, 0, 349, 1000), Qt::TextWordWrap, text);
        QVERIFY(needed.width() <= 349);
        QVERIFY(needed.height() <= 18);
        // The short empty-field message fits on one line without wrapping.
        QVERIFY(
            !ui::FitMessage(QStringLiteral("Поле не содержит клеток"), base, QSize(349, 18)).wrap);
    }

    void thumbnailPixels()
    {
        ui::TPlenixForm &f = m_run->Start();
        // Figure 1 is two cells on the top layer over one cell on the layer below, at the left.
        // Figure 2 has no cells.
        LoadTask(f, {"#"}, {CellsFromRows({"##", "", "#"}), {}});
        // Selecting figure 1 gives it the grey frame checked below.
        ClickRecord(f, 1);
        const model::TFigure &r = f.Controller().Task.records[1];
        const QImage &im = Widget<PictureView>(f, "ImF").image();
        // When PLENIX_TEST_SHOTS names a folder, the list picture is saved there for viewing.
        if (const QByteArray dir = qgetenv("PLENIX_TEST_SHOTS"); !dir.isEmpty())
            im.save(QString::fromUtf8(dir) + "/figure_list.png");
        const QRgb fill = Rgb(r.color);
        // ox, oy is the drawing's top left corner: the thumbnail's position plus its drawing
        // offset.
        const int ox = r.listX + r.drawDX;
        const int oy = r.listY + r.drawDY;

        // The top layer: two cells at the drawing offset, outlined together.
        QCOMPARE(Pixel(im, ox + 5, oy + 5), fill);
        QCOMPARE(Pixel(im, ox + 25, oy + 5), fill);
        // x = 20 is the border between the two top cells and is still fill, because they share one
        // outline.
        QCOMPARE(Pixel(im, ox + 20, oy + 10), fill);
        QCOMPARE(Pixel(im, ox, oy + 10), kBlack);
        QCOMPARE(Pixel(im, ox + 40, oy + 10), kBlack);
        // At x = 30, y = 20 is the bottom edge of the second top cell, where no lower cell hides
        // it.
        QCOMPARE(Pixel(im, ox + 30, oy + 20), kBlack);
        // The layer below shows 3 pixels right and down, with its own outline.
        QCOMPARE(Pixel(im, ox + 10, oy + 22), fill);
        QCOMPARE(Pixel(im, ox + 10, oy + 23), kBlack);
        QCOMPARE(Pixel(im, ox + 3, oy + 22), kBlack);
        QCOMPARE(Pixel(im, ox + 23, oy + 22), kBlack);
        // Nothing lies below the second top cell, so the point beside the lower cell is white.
        QCOMPARE(Pixel(im, ox + 30, oy + 22), kWhite);
        // The selected thumbnail is framed in grey, the others are not.
        QCOMPARE(Pixel(im, r.listX + 1, r.listY + r.listH / 2), kGrey);
        // Both the left side and the bottom right corner of the thumbnail carry the frame.
        QCOMPARE(Pixel(im, r.listX + r.listW - 1, r.listY + r.listH - 1), kGrey);
        const model::TFigure &field = f.Controller().Task.field();
        // The field is not selected, so its corner is white.
        QCOMPARE(Pixel(im, field.listX + 1, field.listY + 1), kWhite);
        // The caption above the drawing.
        bool dark = false;
        // Scans the caption band from 5 to 17 pixels below the thumbnail's top, 3 pixels in from
        // each side, for any pixel with a grey value below 100.
        for (int y = r.listY + 5; y < r.listY + 18; ++y)
            for (int x = r.listX + 3; x < r.listX + r.listW - 3; ++x)
                dark = dark || qGray(im.pixel(x, y)) < 100;
        QVERIFY(dark);
        // An empty figure: a hatched square, no outline.
        const model::TFigure &e = f.Controller().Task.records[2];
        const int ex = e.listX + e.drawDX;
        const int ey = e.listY + e.drawDY;
        int hatch = 0;
        // Each pixel of the 20 x 20 square must be black exactly where IsHatchPixel says so and
        // white elsewhere, which also rules out an outline.
        for (int y = ey; y < ey + 20; ++y)
            for (int x = ex; x < ex + 20; ++x) {
                QCOMPARE(Pixel(im, x, y), ui::IsHatchPixel(x, y) ? kBlack : kWhite);
                hatch += ui::IsHatchPixel(x, y);
            }
        // More than 40 hatch pixels, so the square is not nearly blank.
        QVERIFY(hatch > 40);
        // Right of the list the button face.
        QCOMPARE(im.pixel(f.Controller().Task.listUsedW + 2, 5),
                 f.palette().color(QPalette::Window).rgb());
    }

  private:
    std::unique_ptr<FormRun> m_run;
};

// Runs every private slot of FigureListTest with qExec, passing argc and argv so that QTest's
// command line options apply.
int RunFigureListTests(int argc, char **argv)
{
    FigureListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "figure_list_test.moc"
