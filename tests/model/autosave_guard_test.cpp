// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave written at exit never destroys work of an earlier run: a table
// of what the autosave held at start-up and what happened during the run, and
// the copies kept beside it.
#include "model/autosave_guard.h"
#include "model/task_file.h"
#include "task_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using model::TAutosaveGuard;
using testing_support::TempDir;
using Bytes = std::vector<unsigned char>;

namespace {

namespace fs = std::filesystem;

// The bytes Write gives a task drawn as a field picture with one figure of
// `figureCells` cells; `selectFigure` changes only the selection.
Bytes TaskFileBytes(std::initializer_list<const char *> field, int figureCells = 1,
                    bool selectFigure = false)
{
    model::TTask task;
    std::vector<model::CellCode> cells;
    for (int x = 0; x < figureCells; ++x)
        cells.push_back(model::MakeCellCode(x, 0, 0));
    testing_support::BuildTask(task, field, {cells});
    if (selectFigure) {
        task.records[0].selected = false;
        task.records[1].selected = true;
    }
    return model::TaskBytes(task, model::EditState{}, true);
}

Bytes ComparableOf(const Bytes &file)
{
    return *model::ComparableTaskBytes(file);
}

const Bytes kWork = TaskFileBytes({"###", "###"}, 3);
const Bytes kOtherWork = TaskFileBytes({"####"}, 2);
const Bytes kEmptyTask = [] {
    model::TTask task;
    task.Reset();
    return model::TaskBytes(task, model::EditState{}, true);
}();

Bytes NewerVersion(Bytes b)
{
    b[4] = 2;
    return b;
}

Bytes Truncated(const Bytes &b)
{
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2));
}

// A program folder with the autosave and its copies.
class AutosaveFolder
{
  public:
    std::string Autosave() const { return dir.File("Current.f3d"); }
    std::string Backup(int k) const { return dir.File("Current-" + std::to_string(k) + ".f3d"); }
    static bool Exists(const std::string &name) { return fs::exists(name); }
    // Runs the exit: makes room and writes `content` as the new autosave.
    bool Exit(const TAutosaveGuard &guard, const Bytes &content) const
    {
        if (!guard.MakeRoom(ComparableOf(content)))
            return false;
        dir.Write("Current.f3d", content);
        return true;
    }

    TempDir dir;
};

class AutosaveGuardTest : public ::testing::Test, public AutosaveFolder
{};

TEST(AutosaveGuard, KeepsEveryAutosaveThatHoldsWorkOfItsOwn)
{
    struct Case
    {
        const char *name;
        std::optional<Bytes> atStart;   // Current.f3d before the run
        std::optional<Bytes> savedFile; // the file the settings name
        bool savedFileIsAutosave;       // the settings name Current.f3d itself
        bool takenOver;                 // the run read the autosave at start-up
        std::optional<Bytes> duringRun; // another program wrote Current.f3d meanwhile
        Bytes atExit;                   // the task this run saves
        TAutosaveGuard::Holds holds;
        bool kept; // the earlier bytes end up in Current-1.f3d
    };
    using H = TAutosaveGuard::Holds;
    const Bytes selectedDiffers = TaskFileBytes({"###", "###"}, 3, true);
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, false, false, std::nullopt, kWork, H::Nothing,
         false},
        {"read at start-up", kWork, std::nullopt, false, true, std::nullopt, kOtherWork,
         H::TakenOver, false},
        {"saved in its file, the selection aside", kWork, selectedDiffers, false, false,
         std::nullopt, kOtherWork, H::SavedTask, false},
        {"its file holds another task", kWork, kOtherWork, false, false, std::nullopt, kOtherWork,
         H::Unsaved, true},
        {"its file is missing", kWork, std::nullopt, false, false, std::nullopt, kOtherWork,
         H::Unsaved, true},
        {"never saved anywhere", kWork, std::nullopt, true, false, std::nullopt, kOtherWork,
         H::Unsaved, true},
        {"an empty task", kEmptyTask, std::nullopt, true, false, std::nullopt, kWork, H::EmptyTask,
         false},
        {"damaged", Truncated(kWork), std::nullopt, true, false, std::nullopt, kWork, H::Unreadable,
         true},
        {"damaged, though read", Truncated(kWork), std::nullopt, true, true, std::nullopt, kWork,
         H::Unreadable, true},
        {"newer version", NewerVersion(kWork), std::nullopt, true, false, std::nullopt, kWork,
         H::Unreadable, true},
        {"not a task file at all", Bytes(40, 0x11), std::nullopt, true, false, std::nullopt, kWork,
         H::Unreadable, true},
        {"unsaved, but the run ends with the same task", kWork, std::nullopt, true, false,
         std::nullopt, selectedDiffers, H::Unsaved, false},
        {"read, then rewritten by another program", kWork, std::nullopt, true, true, kOtherWork,
         kWork, H::TakenOver, true},
        {"absent, then written by another program", std::nullopt, std::nullopt, true, false,
         kOtherWork, kWork, H::Nothing, true},
        {"read, then emptied by another program", kWork, std::nullopt, true, true, kEmptyTask,
         kWork, H::TakenOver, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AutosaveFolder f;
        const TempDir &dir = f.dir;
        if (c.atStart)
            dir.Write("Current.f3d", *c.atStart);
        std::string saved = dir.File("saved.f3d");
        if (c.savedFileIsAutosave)
            saved = f.Autosave();
        else if (c.savedFile)
            dir.Write("saved.f3d", *c.savedFile);

        TAutosaveGuard guard;
        guard.Inspect(f.Autosave(), saved);
        if (c.takenOver)
            guard.TakenOver();
        EXPECT_EQ(guard.AtStart(), c.holds);
        if (c.duringRun)
            dir.Write("Current.f3d", *c.duringRun);
        const Bytes before = TempDir::Load(f.Autosave());

        ASSERT_TRUE(f.Exit(guard, c.atExit));
        EXPECT_EQ(TempDir::Load(f.Autosave()), c.atExit);
        EXPECT_EQ(f.Exists(f.Backup(1)), c.kept);
        if (c.kept) {
            EXPECT_EQ(TempDir::Load(f.Backup(1)), before);
        }
        EXPECT_FALSE(f.Exists(f.Backup(2)));
    }
}

TEST_F(AutosaveGuardTest, KeepsTheLastFiveCopiesNewestFirst)
{
    // Seven runs in a row, each started with another file while the autosave
    // holds work of its own: every autosave but the last is kept, the two oldest dropped.
    std::vector<Bytes> written;
    for (int run = 0; run < 7; ++run) {
        TAutosaveGuard guard;
        guard.Inspect(Autosave(), Autosave());
        EXPECT_EQ(guard.KeepsPrevious(), run > 0);
        written.push_back(TaskFileBytes({"#"}, run + 1));
        ASSERT_TRUE(Exit(guard, written.back()));
    }
    EXPECT_EQ(TempDir::Load(Autosave()), written[6]);
    for (int k = 1; k <= TAutosaveGuard::kBackups; ++k)
        EXPECT_EQ(TempDir::Load(Backup(k)), written[static_cast<std::size_t>(6 - k)]) << k;
    EXPECT_FALSE(Exists(Backup(6)));
}

TEST_F(AutosaveGuardTest, AnAutosaveThatCannotBeMovedAsideIsNotWrittenOver)
{
    dir.Write("Current.f3d", kWork);
    dir.Write("Current-4.f3d", kOtherWork);
    // Current-4 cannot move on to Current-5: a folder of that name holds a file.
    fs::create_directories(dir.File("Current-5.f3d"));
    dir.Write("Current-5.f3d/inside", {1});
    TAutosaveGuard guard;
    guard.Inspect(Autosave(), Autosave());
    EXPECT_FALSE(guard.MakeRoom(ComparableOf(kEmptyTask)));
    EXPECT_EQ(TempDir::Load(Autosave()), kWork);
    EXPECT_EQ(TempDir::Load(Backup(4)), kOtherWork);
    EXPECT_FALSE(Exists(Backup(1)));
}

TEST(ComparableTaskBytes, IgnoresSelectionAndTrailingBytesButNothingElse)
{
    const Bytes plain = TaskFileBytes({"###", "###"}, 3);
    Bytes trailing = TaskFileBytes({"###", "###"}, 3, true);
    trailing.insert(trailing.end(), {9, 9, 9});
    EXPECT_EQ(model::ComparableTaskBytes(trailing), model::ComparableTaskBytes(plain));
    EXPECT_NE(model::ComparableTaskBytes(TaskFileBytes({"###", "###"}, 2)),
              model::ComparableTaskBytes(plain));
    EXPECT_FALSE(model::ComparableTaskBytes(Truncated(plain)));
    EXPECT_FALSE(model::ComparableTaskBytes(NewerVersion(plain)));
    EXPECT_FALSE(model::ComparableTaskBytes({}));
}

} // namespace
