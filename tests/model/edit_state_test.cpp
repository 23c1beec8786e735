// SPDX-License-Identifier: GPL-3.0-or-later
// Each editing state belongs to its owner: the operations change only the
// state they are given, and a fresh state starts where the program starts.
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_change.h"
#include "model/task_file.h"
#include "task_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace model;
using testing_support::BuildTask;
using testing_support::CellsFromRows;

namespace {

bool Untouched(const EditState &s)
{
    return s.AreaX == 7 && s.AreaY == 7 && s.AreaZ == 7 && !s.OnField && !s.ShowOnlySelected &&
           s.GridCount == 0 && s.GridBox == std::array<int, 6>{} &&
           std::all_of(s.EditGrid.begin(), s.EditGrid.end(), [](std::uint8_t v) { return v == 0; });
}

struct TwoStates
{
    std::unique_ptr<TTask> task = std::make_unique<TTask>();
    std::unique_ptr<EditState> used = std::make_unique<EditState>();
    std::unique_ptr<EditState> other = std::make_unique<EditState>();

    // A field with a figure beyond the 7 x 7 x 7 area, on the field.
    TwoStates()
    {
        BuildTask(*task, {"###"}, {CellsFromRows({"#"}, 9, 0)});
        used->OnField = true;
    }
};

} // namespace

TEST(EditState, AFreshStateIsTheStartUpState)
{
    const auto fresh = std::make_unique<EditState>();
    EXPECT_TRUE(Untouched(*fresh));
}

TEST(EditState, OperationsChangeOnlyTheStateTheyAreGiven)
{
    TwoStates s;
    EXPECT_TRUE(s.task->PaintAllIntoGrid(*s.used));
    EXPECT_EQ(s.used->AreaX, 10);
    EXPECT_EQ(s.used->EditGrid[MakeCellCode(9, 0, 0)], 2);
    MeasureGrid(*s.used, s.task->field());
    EXPECT_EQ(s.used->GridCount, 4);
    s.task->records[1].TakeFromGrid(*s.used, false);
    EXPECT_EQ(s.task->records[1].minX, 9);
    EXPECT_TRUE(Untouched(*s.other));

    // The other state paints the single selected record (the field) on its own.
    s.task->PaintAllIntoGrid(*s.other);
    EXPECT_EQ(s.other->EditGrid[MakeCellCode(9, 0, 0)], 0);
    EXPECT_EQ(s.other->EditGrid[MakeCellCode(2, 0, 0)], 1);
    EXPECT_EQ(s.used->EditGrid[MakeCellCode(9, 0, 0)], 2);
    EXPECT_EQ(s.used->AreaX, 10);

    ClearEditGrid(*s.used);
    EXPECT_EQ(s.other->EditGrid[MakeCellCode(2, 0, 0)], 1);
}

TEST(EditState, UndoAndReadingWriteIntoTheGivenState)
{
    TwoStates s;
    const TaskSnapshot before = TaskSnapshot::Take(*s.task, *s.other);
    s.used->AreaY = 12;
    s.task->rotation = 0;
    // The change compares the snapshot with the state given now.
    const TaskChange change = TaskChange::Between(before, *s.task, *s.used);
    change.Undo(*s.task, *s.used);
    EXPECT_EQ(s.used->AreaY, 7);
    EXPECT_FALSE(s.used->OnField);
    change.Redo(*s.task, *s.used);
    EXPECT_EQ(s.used->AreaY, 12);
    EXPECT_TRUE(s.used->OnField);
    EXPECT_TRUE(Untouched(*s.other));

    // A file written from one state reads its header into another.
    testing_support::TempDir dir;
    const std::string name = dir.File("task.f3d");
    ASSERT_TRUE(WriteTaskFile(*s.task, *s.used, name, nullptr));
    const std::optional<TaskFileData> read = ReadTask(name, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(TaskBytes(*read->task, read->values), TaskBytes(*s.task, *s.used));
    EXPECT_EQ(read->values.areaY, 12);
    EXPECT_TRUE(read->values.onField);
    EXPECT_TRUE(Untouched(*s.other));
}
