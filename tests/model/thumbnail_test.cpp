// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/figure.h"
#include "model/thumbnail.h"
#include "task_builder.h"

#include <gtest/gtest.h>

using namespace model;
using testing_support::CellsFromRows;

namespace {

// A caption-width stub that ignores the text and returns Width, so each geometry case fixes the
// caption's share of the layout.
template <int Width>
int FixedWidth(const std::string &)
{
    return Width;
}

// Builds a record with the given index and cells, as the thumbnail functions take them.
TFigure Record(int index, const std::vector<CellCode> &cells)
{
    TFigure r;
    r.Init(index, false);
    testing_support::SetRecordCells(r, cells);
    return r;
}

} // namespace

TEST(ThumbnailTest, Captions)
{
    // Index 0 is captioned as the field and other indices by number. A record with cells adds its
    // extent and cell count, and an empty row in CellsFromRows starts the next layer, hence 2x2x2.
    // An empty record gets only the name.
    EXPECT_EQ(FigureCaption(Record(0, CellsFromRows({"#######", "#######", "#######", "#######",
                                                     "#######", "#######", "#######"}))),
              "Поле 7x7, 49");
    EXPECT_EQ(FigureCaption(Record(12, CellsFromRows({"##", "##", "", "##", "##"}))),
              "№12 2x2x2, 8");
    EXPECT_EQ(FigureCaption(Record(4, {})), "№4");
    EXPECT_EQ(FigureCaption(Record(0, {})), "Поле");
}

TEST(ThumbnailTest, Geometry)
{
    struct Case
    {
        const char *name;
        std::vector<CellCode> cells;
        CaptionWidthFunction captionWidth;
        int listW, listH, drawDX, drawDY;
    };
    // When the caption is wider than the drawing, listW is caption + 11 and the drawing is
    // centred. The wide domino gives 100 + 11 = 111 and drawDX 10 + (111 - 60) / 2 = 35, rounded
    // down.
    const Case cases[] = {
        {"empty", {}, &FixedWidth<0>, 40, 52, 10, 22},
        {"empty, wide caption", {}, &FixedWidth<50>, 61, 52, 20, 22},
        {"flat domino", CellsFromRows({"##"}), &FixedWidth<0>, 60, 52, 10, 22},
        {"flat domino, wide caption", CellsFromRows({"##"}), &FixedWidth<100>, 111, 52, 35, 22},
        {"2x2x2 cube", CellsFromRows({"##", "##", "", "##", "##"}), &FixedWidth<0>, 63, 75, 10, 22},
        // The lowest layer's shift makes the drawing start right of the box corner.
        {"upper cell left of lower",
         {MakeCellCode(1, 0, 0), MakeCellCode(0, 0, 1)},
         &FixedWidth<0>,
         57,
         55,
         7,
         22},
        // The model's own measure: 7 pixels for each of the 9 characters of
        // "№3 1x1, 1", plus the margin.
        {"estimated caption", CellsFromRows({"#"}), &EstimatedCaptionWidth, 74, 52, 27, 22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFigure r = Record(3, c.cells);
        MeasureThumbnail(r, c.captionWidth);
        EXPECT_EQ((std::array{r.listW, r.listH, r.drawDX, r.drawDY}),
                  (std::array{c.listW, c.listH, c.drawDX, c.drawDY}));
    }
}

TEST(ThumbnailTest, TheEstimateCountsCharactersNotBytes)
{
    // Four characters at 7 pixels give 28 both for the Cyrillic word, which is eight bytes in
    // UTF-8, and for the Latin one.
    EXPECT_EQ(EstimatedCaptionWidth("Поле"), 28);
    EXPECT_EQ(EstimatedCaptionWidth("Pole"), 28);
}
