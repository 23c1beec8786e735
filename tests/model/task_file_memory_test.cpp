// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a task file when memory runs out: any one allocation of the reader
// can fail (this binary replaces the global operator new), and the reader must
// then refuse the file with the memory message, never let an exception escape
// and never say the file cannot be read.
#include "failing_new.h"
#include "model/task.h"
#include "model/task_file.h"
#include "task_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::CountAllocations;

TEST(TaskFileMemory, EveryFailingAllocationIsReportedAsMemory)
{
    testing_support::TempDir dir;
    const std::string name = dir.File("task.f3d");
    model::EditState edit;
    {
        model::TTask task;
        testing_support::BuildTask(task, {"#####", "#####"},
                                   {testing_support::CellsFromRows({"##", "#"}),
                                    testing_support::CellsFromRows({"###"}),
                                    testing_support::CellsFromRows({"#", "#", "#", "#"})});
        ASSERT_TRUE(model::WriteTaskFile(task, edit, name, nullptr));
    }
    std::optional<model::TaskFileData> whole;
    const long total = CountAllocations(0, [&] { whole = model::ReadTask(name, nullptr); });
    ASSERT_TRUE(whole);
    ASSERT_GT(total, 4);
    const std::vector<std::uint8_t> expected = model::TaskBytes(*whole->task, whole->values);
    int refused = 0;
    for (long k = 1; k <= total; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        model::FileError error;
        std::optional<model::TaskFileData> read;
        CountAllocations(k, [&] { read = model::ReadTask(name, &error); });
        if (read) {
            EXPECT_EQ(model::TaskBytes(*read->task, read->values), expected);
            EXPECT_EQ(error.kind, model::ReadFailure::None);
            continue;
        }
        ++refused;
        EXPECT_EQ(error.kind, model::ReadFailure::OutOfMemory);
        EXPECT_EQ(error.caption, model::kNoMemoryForFile);
        EXPECT_EQ(error.text, name);
    }
    EXPECT_GT(refused, 0);
}

} // namespace
