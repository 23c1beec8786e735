// SPDX-License-Identifier: GPL-3.0-or-later
// The colour strip of the real window: clicks that colour the selection or
// select by colour, the counts and the frame it draws, the colour dialog, the
// standard colours in order, and the colour a new figure takes from the counts.
#include "form_fixture.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/main/colour_strip_drawing.h"

#include <array>
#include <optional>

using namespace testing_support;

namespace {

void ClickSlot(ui::TPlenixForm &f, int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&Widget<PictureView>(f, "ImC"), button, {}, QPoint(20 * slot + 10, 10));
}

// The strip writes a count in black inside the square of a slot.
bool SlotShowsACount(const QImage &strip, int slot)
{
    for (int y = 2; y < 19; ++y)
        for (int x = 20 * slot + 2; x < 20 * slot + 19; ++x)
            if (Pixel(strip, x, y) == kBlack)
                return true;
    return false;
}

// The dotted white frame runs along the top edge of the marked slot.
bool SlotFramed(const QImage &strip, int slot)
{
    for (int x = 20 * slot + 1; x < 20 * slot + 20; ++x)
        if (Pixel(strip, x, 0) == kWhite)
            return true;
    return false;
}

std::vector<int> FramedSlots(const QImage &strip)
{
    std::vector<int> framed;
    for (int slot = 0; slot < model::kPaletteSize; ++slot)
        if (SlotFramed(strip, slot))
            framed.push_back(slot);
    return framed;
}

std::uint32_t ColorOf(const ui::TPlenixForm &f, int record)
{
    return f.Controller().Task.records[static_cast<std::size_t>(record)].color;
}

} // namespace

class ColourStripTest : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        m_run = std::make_unique<FormRun>();
        m_choices = {};
        m_run->companions.choices = &m_choices;
    }
    void cleanup() { m_run.reset(); }

    void clicksColourAndSelect()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"####"}, {{}, {}, {}});
        const QImage &strip = Widget<PictureView>(f, "ImC").image();
        // The field's own colour is no palette colour: nothing counted, no frame.
        QCOMPARE(f.Controller().Colors.ColorCounts[0], 1);
        QCOMPARE(f.Controller().Colors.ColorCounts[1], 1);
        QCOMPARE(f.Controller().Colors.ColorCounts[2], 1);
        QVERIFY(SlotShowsACount(strip, 2));
        QVERIFY(!SlotShowsACount(strip, 3));
        QVERIFY(FramedSlots(strip).empty());

        // Left: the selection (figures 1 and 3) takes the colour of slot 5.
        ClickRecord(f, 1);
        ClickRecord(f, 3, Qt::ControlModifier);
        ClickSlot(f, 5);
        QCOMPARE(ColorOf(f, 1), model::Palette[5]);
        QCOMPARE(ColorOf(f, 2), model::Palette[1]);
        QCOMPARE(ColorOf(f, 3), model::Palette[5]);
        QCOMPARE(f.Controller().Colors.ColorCounts[5], 2);
        QCOMPARE(f.Controller().Colors.ColorCounts[0], 0);
        QVERIFY(SlotShowsACount(strip, 5));
        QVERIFY(!SlotShowsACount(strip, 0));
        QCOMPARE(FramedSlots(strip), std::vector<int>{5});

        // The field coloured like figure 2 is selected with it by a right click.
        ClickRecord(f, 0);
        ClickSlot(f, 1);
        ClickSlot(f, 1, Qt::RightButton);
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{0, 2}));
        QCOMPARE(FramedSlots(strip), std::vector<int>{1});

        // A colour nobody has selects nothing; beside the squares nothing happens.
        ClickSlot(f, 20, Qt::RightButton);
        QVERIFY(SelectedRecords(f.Controller().Task).empty());
        QVERIFY(FramedSlots(strip).empty());
        ClickRecord(f, 2);
        QTest::mouseClick(&Widget<PictureView>(f, "ImC"), Qt::LeftButton, {}, QPoint(560, 10));
        QTest::mouseClick(&Widget<PictureView>(f, "ImC"), Qt::RightButton, {}, QPoint(560, 10));
        QCOMPARE(ColorOf(f, 2), model::Palette[1]);
        QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{2});
    }

    // After a right click, the editor, painting, the copy buttons and the box
    // fill act on the record the list shows selected, not the one before.
    void rightClickSelectsForEveryCommand()
    {
        m_run->companions.askBoxDimensions = [] {
            return std::optional<std::array<int, 3>>({{3, 1, 1}});
        };
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"####", "####"}, {CellsFromRows({"#"}), CellsFromRows({"##"})});
        ClickRecord(f, 1);
        QVERIFY(f.Controller().Task.single == &f.Controller().Task.records[1]);

        ClickSlot(f, 1, Qt::RightButton); // the colour of figure 2
        QCOMPARE(SelectedRecords(f.Controller().Task), std::vector<int>{2});
        QVERIFY(f.Controller().Task.single == &f.Controller().Task.records[2]);
        QCOMPARE(GridAt(f, 0, 0, 0), 3);
        QCOMPARE(GridAt(f, 1, 0, 0), 3);

        Stroke(f, {{2, 0, 0}});
        QCOMPARE(f.Controller().Task.records[2].cellCount, 3);
        QCOMPARE(f.Controller().Task.records[1].cellCount, 1);

        Click(Widget<SpeedButton>(f, "Copy1Bt"));
        QCOMPARE(f.Controller().Task.count, 4);
        QCOMPARE(CellsOf(f.Controller().Task.records[3]), CellsOf(f.Controller().Task.records[2]));
        QCOMPARE(ColorOf(f, 3), model::Palette[1]);

        ClickRecord(f, 1);
        ClickSlot(f, 0, Qt::RightButton); // figure 1 again
        ClickSlot(f, 1, Qt::RightButton); // figures 2 and 3: no single record
        QCOMPARE(SelectedRecords(f.Controller().Task), (std::vector<int>{2, 3}));
        QVERIFY(f.Controller().Task.single == nullptr);
        Click(Widget<SpeedButton>(f, "PrarllepBt"));
        QCOMPARE(f.Controller().Task.records[1].cellCount, 1);
        QCOMPARE(f.Controller().Task.records[2].cellCount, 3);
        ClickSlot(f, 0, Qt::RightButton);
        Click(Widget<SpeedButton>(f, "PrarllepBt"));
        QCOMPARE(f.Controller().Task.records[1].cellCount, 3);
    }

    void colourDialog()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"###"}, {{}, {}});
        ClickSlot(f, 27, Qt::RightButton); // selects nothing
        m_choices.colorAnswers = {0x123456};
        Click(Widget<SpeedButton>(f, "ChooseColBt"));
        QCOMPARE(m_choices.colorRequests.size(), std::size_t{1});
        QCOMPARE(m_choices.colorRequests[0].initial, std::uint32_t{0xFFFF00});
        QCOMPARE(m_choices.colorRequests[0].customColors, std::vector<std::uint32_t>{0xE6E6E6});
        QCOMPARE(ColorOf(f, 0), model::FieldColor);
        QCOMPARE(ColorOf(f, 1), model::Palette[0]);
        QCOMPARE(ColorOf(f, 2), model::Palette[1]);

        // A colour outside the palette is counted nowhere; the dialog offers it
        // for the first selected record while the strip marks the next one's slot.
        ClickRecord(f, 1);
        m_choices.colorAnswers = {0x123456};
        Click(Widget<SpeedButton>(f, "ChooseColBt"));
        QCOMPARE(m_choices.colorRequests[1].initial, model::Palette[0]);
        QCOMPARE(ColorOf(f, 1), std::uint32_t{0x123456});
        QCOMPARE(f.Controller().Colors.ColorCounts[0], 0);
        QVERIFY(FramedSlots(Widget<PictureView>(f, "ImC").image()).empty());
        ClickRecord(f, 2, Qt::ControlModifier);
        QCOMPARE(FramedSlots(Widget<PictureView>(f, "ImC").image()), std::vector<int>{1});
        Click(Widget<SpeedButton>(f, "ChooseColBt")); // cancelled
        QCOMPARE(m_choices.colorRequests[2].initial, std::uint32_t{0x123456});
        QCOMPARE(ColorOf(f, 1), std::uint32_t{0x123456});
        QCOMPARE(ColorOf(f, 2), model::Palette[1]);
    }

    void standardColoursInOrder()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        BuildTask(f.Controller().Task, {"#"});
        for (int k = 1; k <= 30; ++k) {
            f.Controller().Task.records[static_cast<std::size_t>(k)].Init(k, true);
            f.Controller().Task.records[static_cast<std::size_t>(k)].color = 0x010203;
        }
        f.Controller().Task.count = 31;
        f.RefreshViews(false);
        ClickRecord(f, 0);
        ClickSlot(f, 9);
        Click(Widget<SpeedButton>(f, "NormCol"));
        QCOMPARE(ColorOf(f, 0), model::Palette[9]);
        QCOMPARE(ColorOf(f, 1), model::Palette[0]);
        QCOMPARE(ColorOf(f, 28), model::Palette[27]);
        QCOMPARE(ColorOf(f, 29), ColorOf(f, 1));
        QCOMPARE(ColorOf(f, 30), model::Palette[1]);
        QCOMPARE(f.Controller().Colors.ColorCounts[0], 2);
        QCOMPARE(f.Controller().Colors.ColorCounts[9], 2);
    }

    // A new figure takes the least used palette colour, counted after the
    // last colouring.
    void newFigureTakesTheRarestColour()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadTask(f, {"##"}, {{}, {}});
        ClickRecord(f, 1);
        ClickSlot(f, 5);
        ClickRecord(f, 2);
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(f.Controller().Task.count, 4);
        QCOMPARE(ColorOf(f, 3), model::Palette[0]);
    }

  private:
    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
};

int RunColourStripTests(int argc, char **argv)
{
    ColourStripTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "colour_strip_test.moc"
