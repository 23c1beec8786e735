// Reading a task file when memory runs out: any one allocation of the reader
// can fail (this binary replaces the global operator new), and the reader must
// then refuse the file with the memory message, never let an exception escape
// and never say the file cannot be read.
#include "model/task_file.h"

#include <gtest/gtest.h>

#include "failing_new.h"
#include "model/task.h"
#include "recording_sink.h"
#include "task_builder.h"
#include "temp_dir.h"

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
        ASSERT_TRUE(model::Write(task, edit, name, false));
    }
    const auto whole = std::make_unique<model::TTask>();
    const long total = CountAllocations(0, [&] { ASSERT_TRUE(model::Read(*whole, edit, name, false)); });
    ASSERT_GT(total, 4);
    const std::vector<std::uint8_t> expected = model::TaskBytes(*whole, edit);
    int refused = 0;
    for (long k = 1; k <= total; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        testing_support::RecordingSink sink;
        auto task = std::make_unique<model::TTask>();
        task->Reset();
        model::ReadFailure failure = model::ReadFailure::None;
        bool read = false;
        CountAllocations(k, [&] { read = model::Read(*task, edit, name, false, nullptr, &failure); });
        if (read) {
            EXPECT_EQ(model::TaskBytes(*task, edit), expected);
            EXPECT_TRUE(sink.messages.empty());
            continue;
        }
        ++refused;
        EXPECT_EQ(failure, model::ReadFailure::OutOfMemory);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].caption, model::kNoMemoryForFile);
        EXPECT_EQ(sink.messages[0].text, name);
        // The task is whole: the one it was, or the empty one.
        EXPECT_GE(task->count, 1);
    }
    EXPECT_GT(refused, 0);
}

} // namespace
