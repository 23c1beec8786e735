// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell_code.h"

#include <gtest/gtest.h>

using namespace model;

// Each coordinate is stored plus one in a 5-bit group, x lowest and z highest: (1,0,2) packs to
// 3*1024 + 1*32 + 2 = 3106, and (0,0,0) to 1057.
TEST(CellCode, PacksAndUnpacks)
{
    struct Case
    {
        int x, y, z, code;
    };
    const Case cases[] = {{0, 0, 0, 1057}, {29, 29, 29, 31710}, {6, 6, 6, 7399}, {1, 0, 2, 3106}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MakeCellCode(c.x, c.y, c.z), c.code);
        EXPECT_EQ(CellX(c.code), c.x);
        EXPECT_EQ(CellY(c.code), c.y);
        EXPECT_EQ(CellZ(c.code), c.z);
        EXPECT_TRUE(IsValidCellCode(c.code));
    }
}

TEST(CellCode, OffsetsStepAlongTheAxes)
{
    const CellCode c = MakeCellCode(3, 4, 5);
    // Each group is 5 bits wide, so adding 32 raises y by one and subtracting 1024 lowers z by
    // one.
    EXPECT_EQ(ShiftedCode(c, 32), MakeCellCode(3, 5, 5));
    EXPECT_EQ(ShiftedCode(c, -1024), MakeCellCode(3, 4, 4));
    EXPECT_EQ(ShiftedCode(c, PackedOffset(-3, -4, -5)), kMinCellCode);
}

TEST(CellCode, RejectsCodesOutsideTheArea)
{
    // Each 5-bit group must hold 1..30: 0 and 31 form the grid's empty border.
    const int bad[] = {0,
                       -1,
                       1056,
                       31711,
                       32767,
                       1024 + 32 + 0,
                       1024 + 32 + 31,
                       1024 + 0 * 32 + 1,
                       1024 + 31 * 32 + 1,
                       31 * 1024 + 32 + 1};
    // 1056 and 31711 lie just outside the codes of (0,0,0) and (29,29,29); the other codes each
    // put 0 or 31 into one group.
    for (const int code : bad) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IsValidCellCode(code));
    }
}
