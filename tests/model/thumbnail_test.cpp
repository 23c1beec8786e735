#include "model/thumbnail.h"

#include <gtest/gtest.h>

#include "model/figure.h"
#include "task_builder.h"

using namespace model;
using testing_support::CellsFromRows;

namespace {

int g_fixedWidth = 0;
int FixedWidth(const std::string &)
{
    return g_fixedWidth;
}

class ThumbnailTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = SetCaptionWidthFunction(&FixedWidth); }
    void TearDown() override { SetCaptionWidthFunction(m_previous); }

private:
    CaptionWidthFunction m_previous = nullptr;
};

TFigure Record(int index, const std::vector<CellCode> &cells)
{
    TFigure r;
    r.Init(index, false);
    testing_support::SetRecordCells(r, cells);
    return r;
}

} // namespace

TEST_F(ThumbnailTest, Captions)
{
    EXPECT_EQ(FigureCaption(Record(0, CellsFromRows({"#######", "#######", "#######", "#######",
                                                     "#######", "#######", "#######"}))),
              "Поле 7x7, 49");
    EXPECT_EQ(FigureCaption(Record(12, CellsFromRows({"##", "##", "", "##", "##"}))),
              "№12 2x2x2, 8");
    EXPECT_EQ(FigureCaption(Record(4, {})), "№4");
    EXPECT_EQ(FigureCaption(Record(0, {})), "Поле");
}

TEST_F(ThumbnailTest, Geometry)
{
    struct Case
    {
        const char *name;
        std::vector<CellCode> cells;
        int captionWidth;
        int listW, listH, drawDX, drawDY;
    };
    const Case cases[] = {
        {"empty", {}, 0, 40, 52, 10, 22},
        {"empty, wide caption", {}, 50, 61, 52, 20, 22},
        {"flat domino", CellsFromRows({"##"}), 0, 60, 52, 10, 22},
        {"flat domino, wide caption", CellsFromRows({"##"}), 100, 111, 52, 35, 22},
        {"2x2x2 cube", CellsFromRows({"##", "##", "", "##", "##"}), 0, 63, 75, 10, 22},
        // The lowest layer's shift makes the drawing start right of the box corner.
        {"upper cell left of lower", {MakeCellCode(1, 0, 0), MakeCellCode(0, 0, 1)}, 0, 57, 55, 7,
         22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_fixedWidth = c.captionWidth;
        const TFigure r = Record(3, c.cells);
        EXPECT_EQ((std::array{r.listW, r.listH, r.drawDX, r.drawDY}),
                  (std::array{c.listW, c.listH, c.drawDX, c.drawDY}));
    }
}

TEST_F(ThumbnailTest, TheDefaultMeasureCountsCharactersNotBytes)
{
    SetCaptionWidthFunction(nullptr);
    EXPECT_EQ(CaptionWidth("Поле"), CaptionWidth("Pole"));
    SetCaptionWidthFunction(&FixedWidth);
}
