// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_step.h"
#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "support/system_error_text.h"
#include "task_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

using namespace model;
using Bytes = std::vector<unsigned char>;
using testing_support::TempDir;

namespace {

// The 2x2 field with one one-cell figure, rotation 2, area 7x7x7, field selected.
const Bytes kExample = {
    0x80, 0xA6, 0x0D, 0x53, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x07, 0x07, 0x07,
    0x02, 0x00, 0x00, 0x00, // header
    0x01, 0x00, 0xE6, 0xE6, 0xE6, 0x00, 0x04, 0x00, 0x21, 0x04, 0x22, 0x04, 0x41, 0x04, 0x42,
    0x04,                                                       // field
    0x00, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x21, 0x04, // figure 1
};

// Overwrites bytes of a copy, starting at at. It never grows the vector, so at plus the number of
// values must stay within its size.
Bytes Patched(Bytes b, std::size_t at, std::initializer_list<unsigned char> with)
{
    for (const unsigned char v : with)
        b[at++] = v;
    return b;
}

// Each test gets a reset task and a fresh temporary folder. The task is held through owner and
// used through the reference task.
class TaskFileTest : public ::testing::Test
{
  protected:
    void SetUp() override { task.Reset(); }

    // A task with a figure and a non-default state, to see what a failing read keeps.
    void BuildOtherTask()
    {
        // A 3-cell field and two figures, the second given as raw codes 1058 and 1059, with
        // rotation 1. A count of 3 and rotation 1 afterwards show that a failed read did not touch
        // this task.
        testing_support::BuildTask(task, {"###"}, {{MakeCellCode(0, 0, 0)}, {1058, 1059}});
        task.rotation = 1;
    }

    std::unique_ptr<TTask> owner = std::make_unique<TTask>();
    TTask &task = *owner;
    EditState edit;
    TempDir dir;
};

} // namespace

TEST_F(TaskFileTest, WritesTheExampleByteForByteAndReadsItBack)
{
    // The same task kExample describes: a 2x2 field and one one-cell figure whose colour is set
    // next.
    testing_support::BuildTask(task, {"##", "##"}, {{MakeCellCode(0, 0, 0)}});
    task.records[1].color = 0xFFFF80;
    const std::string name = dir.File("example.f3d");
    FileError error;
    ASSERT_TRUE(WriteTaskFile(task, edit, name, &error));
    EXPECT_EQ(TempDir::Load(name), kExample);

    // Rotation is changed after writing, so the 2 read back must come from the file.
    task.rotation = 0;
    const std::optional<TaskFileData> read = ReadTask(name, &error);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->values.areaValid);
    EXPECT_EQ(read->values.areaX, 7);
    EXPECT_EQ(read->values.areaY, 7);
    EXPECT_EQ(read->values.areaZ, 7);
    EXPECT_FALSE(read->values.onField);
    const TTask &readBack = *read->task;
    EXPECT_EQ(readBack.rotation, 2);
    ASSERT_EQ(readBack.count, 2);
    EXPECT_EQ(readBack.records[0].color, 0xE6E6E6u);
    EXPECT_EQ(readBack.records[1].color, 0xFFFF80u);
    // After reading, the selection summary points to the field record.
    EXPECT_EQ(readBack.single, &readBack.records[0]);
    EXPECT_EQ(readBack.records[0].sizeX, 2);
    EXPECT_EQ(readBack.records[1].index, 1);
    // The field's capacity equals its 4 cells.
    EXPECT_EQ(readBack.records[0].capacity, 4);

    // Written again with the values it was read with, it gives the same bytes.
    EXPECT_EQ(TaskBytes(readBack, read->values), kExample);
    const std::string again = dir.File("again.f3d");
    ASSERT_TRUE(WriteTaskFile(readBack, edit, again, &error));
    EXPECT_EQ(TempDir::Load(again), kExample);
}

// In these cases, the second argument true adds the file's name without folder or extension, and
// the third true adds an asterisk. With no file, a task that holds work shows "*новая задача".
// Both backslash and slash paths work.
TEST_F(TaskFileTest, TheTitleNamesTheCurrentFile)
{
    TaskFileState files;
    files.CurrentFileName = "C:\\t\\example.f3d";
    const std::string title = "Заполнение 2 или 3-мерного поля фигурками";
    EXPECT_EQ(TitleText(files, false, false), title);
    // A task that is no file's still shows that it holds work.
    EXPECT_EQ(TitleText(files, false, true), title + " (*новая задача)");
    EXPECT_EQ(TitleText(files, true, false), title + " (example)");
    EXPECT_EQ(TitleText(files, true, true), title + " (*example)");
    files.CurrentFileName = "/home/u/6x10_60-12.f3d";
    EXPECT_EQ(TitleText(files, true, false), title + " (6x10_60-12)");
}

TEST_F(TaskFileTest, ReadingAcceptsWhatTheFormatAllows)
{
    struct Case
    {
        const char *name;
        Bytes bytes;
        int rotation;
        bool onField;
        std::uint32_t fieldColor, figureColor;
    };
    // Three extra bytes follow the last record.
    Bytes trailing = kExample;
    trailing.insert(trailing.end(), {1, 2, 3});
    // Each case patches kExample at the offset shown and must load without error.
    const Case cases[] = {
        {"no colours get the standard ones",
         Patched(Patched(kExample, 21, {0, 0, 0, 0}), 37, {0, 0, 0, 0}), 2, false, 0xE6E6E6,
         0xFFFF80},
        {"version 0", Patched(kExample, 4, {0}), 2, false, 0xE6E6E6, 0xFFFF80},
        {"negative version", Patched(kExample, 4, {0xFF, 0xFF, 0xFF, 0xFF}), 2, false, 0xE6E6E6,
         0xFFFF80},
        {"rotation 3 is taken", Patched(kExample, 8, {0x0C}), 3, false, 0xE6E6E6, 0xFFFF80},
        {"header says on field, records say no", Patched(kExample, 8, {0x18}), 2, false, 0xE6E6E6,
         0xFFFF80},
        {"the last record decides the mode", Patched(kExample, 36, {1}), 2, true, 0xE6E6E6,
         0xFFFF80},
        {"trailing bytes ignored", trailing, 2, false, 0xE6E6E6, 0xFFFF80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileError error;
        const std::optional<TaskFileData> read = ReadTask(dir.Write("case.f3d", c.bytes), &error);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->task->rotation, c.rotation);
        EXPECT_EQ(read->values.onField, c.onField);
        EXPECT_EQ(read->task->records[0].color, c.fieldColor);
        EXPECT_EQ(read->task->records[1].color, c.figureColor);
        EXPECT_EQ(error.kind, ReadFailure::None);
    }
}

// Each bad file is refused with its kind and the message the window shows,
// naming the file; the edit state stays. Parsed into a task, a file whose
// header passed leaves the task reset, any other leaves it unchanged.
TEST_F(TaskFileTest, FailuresAndWhatTheyLeave)
{
    // Unchanged means the task was left as BuildOtherTask made it. Reset means it was reset to an
    // empty selected field with the rotation from the header.
    enum class After
    {
        Unchanged,
        Reset
    };
    struct Case
    {
        const char *name;
        Bytes bytes;
        ReadFailure kind;
        const char *message;
        After after;
    };
    Bytes shortRecord = kExample;
    // 19 header bytes and 16 field bytes, as the table's comments mark them, plus only 7 bytes of
    // the figure record.
    shortRecord.resize(19 + 16 + 7);
    Bytes cellsPastEnd = kExample;
    // Dropping the last byte leaves the figure's last cell incomplete.
    cellsPastEnd.resize(kExample.size() - 1);
    const ReadFailure bad = ReadFailure::BadFile;
    const Case cases[] = {
        {"empty", Bytes(), bad, kBadTaskFile, After::Unchanged},
        {"22 bytes", Bytes(kExample.begin(), kExample.begin() + 22), bad, kBadTaskFile,
         After::Unchanged},
        {"23 bytes, wrong magic",
         Patched(Bytes(kExample.begin(), kExample.begin() + 23), 0, {0x81}), ReadFailure::BadHeader,
         kBadTaskHeader, After::Unchanged},
        {"version 2", Patched(kExample, 4, {2}), ReadFailure::NewerVersion, kNewerTaskVersion,
         After::Unchanged},
        {"record count 0", Patched(kExample, 15, {0}), bad, kBadTaskFile, After::Reset},
        {"record count 256", Patched(kExample, 15, {0, 1}), bad, kBadTaskFile, After::Reset},
        {"record count -1", Patched(kExample, 15, {0xFF, 0xFF, 0xFF, 0xFF}), bad, kBadTaskFile,
         After::Reset},
        {"record count 3 with two records", Patched(kExample, 15, {3}), bad, kBadTaskFile,
         After::Reset},
        {"a record's fixed bytes missing", shortRecord, bad, kBadTaskFile, After::Reset},
        {"negative cell count", Patched(kExample, 25, {0xFF, 0xFF}), bad, kBadTaskFile,
         After::Reset},
        {"cells run past the end", cellsPastEnd, bad, kBadTaskFile, After::Reset},
        {"edit area 0", Patched(kExample, 12, {0}), bad, kBadTaskFile, After::Reset},
        {"edit area 31", Patched(kExample, 14, {31}), bad, kBadTaskFile, After::Reset},
        {"cell outside the area", Patched(kExample, 27, {0x3F, 0x04}), bad, kBadTaskFile,
         After::Reset},
        {"cell code 0", Patched(kExample, 43, {0, 0}), bad, kBadTaskFile, After::Reset},
    };
    // Each case is checked twice. ReadTask must report the kind, the caption, the file name and an
    // empty reason. ParseTaskFile, run on the other task, shows what the failure leaves behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir.Write("bad.f3d", c.bytes);
        FileError error;
        EXPECT_FALSE(ReadTask(name, &error));
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.caption, c.message);
        EXPECT_EQ(error.text, name);
        EXPECT_EQ(error.reason, "");

        // The other task is rebuilt for every case, since the Reset cases replace it.
        BuildOtherTask();
        EXPECT_EQ(ParseTaskFile(c.bytes.data(), c.bytes.size(), task), c.kind);
        if (c.after == After::Unchanged) {
            EXPECT_EQ(task.count, 3);
            EXPECT_EQ(task.rotation, 1);
        } else {
            // A reset task holds only the field, with no cells, and the field is selected.
            EXPECT_EQ(task.count, 1);
            EXPECT_EQ(task.records[0].cellCount, 0);
            EXPECT_EQ(task.records[0].selected, 1);
            EXPECT_EQ(task.rotation, 2); // as taken from the header
        }
    }
}

// No task file can be larger than the format's limit; a larger one (here sparse,
// so a test can afford them) is refused with the header message at once, without
// being read. Bytes after the records up to the limit are still allowed.
TEST_F(TaskFileTest, FilesLargerThanTheFormatAreRefusedUnread)
{
    // Each case writes kExample and extends it with zero bytes to the given size.
    struct Case
    {
        const char *name;
        std::uint64_t size;
        bool loads;
    };
    const Case cases[] = {
        {"the largest possible file", kMaxTaskFileSize, true},
        {"one byte more", kMaxTaskFileSize + 1, false},
        {"2 GiB", std::uint64_t{1} << 31, false},
        {"5 GiB", std::uint64_t{5} << 30, false},
    };
    // The limit is pinned here, so a change to it shows up as a failing test.
    EXPECT_EQ(kMaxTaskFileSize, 16713229u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // At exactly the limit the file still loads with 2 records, because bytes after the
        // records are ignored.
        const std::string name = dir.Write("large.f3d", kExample);
        std::filesystem::resize_file(name, c.size);
        FileError error;
        const std::optional<TaskFileData> read = ReadTask(name, &error);
        EXPECT_EQ(read.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(read->task->count, 2);
        } else {
            EXPECT_EQ(error.kind, ReadFailure::BadHeader);
            EXPECT_EQ(error.caption, kBadTaskHeader);
            EXPECT_EQ(error.text, name);
        }
    }
}

// An empty name and a missing file both give Missing with an empty caption and no system reason. A
// folder gives CannotRead with the text for EISDIR.
TEST_F(TaskFileTest, MissingOrUnreadableFilesAndFailedWrites)
{
    struct Case
    {
        const char *name;
        std::string file;
        ReadFailure kind;
        const char *message;
        int reason; // errno whose text the error carries
    };
    const Case cases[] = {
        {"no name", "", ReadFailure::Missing, "", 0},
        {"missing file", dir.File("missing.f3d"), ReadFailure::Missing, "", 0},
        {"folder", dir.path().string(), ReadFailure::CannotRead, "Невозможно считать файл", EISDIR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileError error;
        EXPECT_FALSE(ReadTask(c.file, &error));
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.caption, c.message);
        EXPECT_EQ(error.reason, support::SystemErrorText(c.reason));
    }

    BuildOtherTask();
    // ReadTaskInto that fails keeps the current task, which still has 3 records.
    EXPECT_FALSE(ReadTaskInto(task, dir.path().string()));
    EXPECT_EQ(task.count, 3);

    FileError error;
    // The parent folders do not exist, so the write fails with the text for ENOENT and the kind
    // CannotWrite.
    const std::string name = dir.File("no/folder/x.f3d");
    EXPECT_FALSE(WriteTaskFile(task, edit, name, &error));
    EXPECT_EQ(error.kind, ReadFailure::CannotWrite);
    EXPECT_EQ(error.caption, "Невозможно записать файл");
    EXPECT_EQ(error.text, name);
    EXPECT_EQ(error.reason, support::SystemErrorText(ENOENT));
}

// A write that fails at any step keeps the old file and says why.
TEST_F(TaskFileTest, AFailedWriteKeepsTheOldFile)
{
    using support::WriteStep;
    testing_support::BuildTask(task, {"##", "##"}, {{MakeCellCode(0, 0, 0)}});
    const std::string name = dir.Write("kept.f3d", kExample);
    // FailAt makes the named step of the write fail with EIO. After each failure the old contents
    // remain, and the folder holds only that file, so no temporary file is left behind.
    for (const WriteStep step :
         {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::SyncFile, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        FileError error;
        EXPECT_FALSE(WriteTaskFile(task, edit, name, &error, testing_support::FailAt(step)));
        EXPECT_EQ(error.caption, "Невозможно записать файл");
        EXPECT_EQ(error.text, name);
        EXPECT_EQ(error.reason, support::SystemErrorText(EIO));
        EXPECT_EQ(TempDir::Load(name), kExample);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(TaskFileTest, CellsAreSortedAndDistinctAfterReading)
{
    // Field cells written out of order and one twice.
    const Bytes unordered = Patched(kExample, 27, {0x42, 0x04, 0x21, 0x04, 0x42, 0x04, 0x22, 0x04});
    // Reading succeeds even though the field cells in the file are out of order and one is
    // repeated.
    ASSERT_TRUE(ReadTaskInto(task, dir.Write("u.f3d", unordered)));
    const TFigure &f = task.records[0];
    // The cells come back ascending, with the repeated one kept once.
    EXPECT_EQ(std::vector<CellCode>(f.begin(), f.end()), (std::vector<CellCode>{1057, 1058, 1090}));
}

// In these cases the standard name has the form sizes_cells-figures. For example, a full 6x10
// field with 12 figures gives "6x10_60-12", and the same field with one cell missing gives
// "6x10_59-12". A three-layer 3x4x5 field gives "3x4x5_60-7". Names such as "Current" and "7x" do
// not look standard, while "2x1" and "2x1_2" do.
TEST_F(TaskFileTest, StandardNames)
{
    struct Case
    {
        const char *current;
        std::initializer_list<const char *> field; // rows; empty string starts a layer
        int figures;
        const char *standard;
        bool looks, needs;
    };
    const Case cases[] = {
        {"C:\\t\\6x10_60-12_3.f3d",
         {"######", "######", "######", "######", "######", "######", "######", "######", "######",
          "######"},
         12,
         "6x10_60-12",
         true,
         false},
        {"C:\\t\\6x10_60-12_3.f3d",
         {"######", "######", "######", "######", "######", "######", "######", "######", "######",
          "######"},
         13,
         "6x10_60-13",
         true,
         true},
        {"/t/6x10_60-12.f3d",
         {"######", "######", "######", "######", "######", "######", "######", "######", "######",
          "#####."},
         12,
         "6x10_59-12",
         true,
         true},
        {"C:\\t\\3x4x5.f3d",
         {"###", "###", "###", "###", "",    "###", "###", "###", "###", "",    "###", "###",
          "###", "###", "",    "###", "###", "###", "###", "",    "###", "###", "###", "###"},
         7,
         "3x4x5_60-7",
         true,
         false},
        {"/t/3x4x5_60-12.f3d",
         {"###", "###", "###", "###", "",    "###", "###", "###", "###", "",    "###", "###",
          "###", "###", "",    "###", "###", "###", "###", "",    "###", "###", "###", "###"},
         12,
         "3x4x5_60-12",
         true,
         false},
        {"/t/0x0_0-2.f3d", {}, 2, "0x0_0-2", true, true},
        {"/t/Current.f3d", {"##"}, 1, "2x1_2-1", false, false},
        {"/t/7x.f3d", {"##"}, 1, "2x1_2-1", false, false},
        {"/t/2x1.f3d", {"##"}, 5, "2x1_2-5", true, false},
        {"/t/2x1_2.f3d", {"###"}, 1, "3x1_3-1", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + std::to_string(c.figures));
        task.FreeAll();
        task.Reset();
        // Field rows come from the case, and an empty string starts a new layer. Figures are added
        // with no cells and counted through task.count.
        testing_support::SetRecordCells(task.records[0], testing_support::CellsFromRows(c.field));
        for (int k = 1; k <= c.figures; ++k)
            task.records[k].Init(k, false);
        task.count = c.figures + 1;
        TaskFileState files;
        files.CurrentFileName = c.current;
        EXPECT_EQ(StandardName(task), c.standard);
        EXPECT_EQ(LooksStandard(files), c.looks);
        EXPECT_EQ(NeedsStandardName(files, task), c.needs);
    }
}

// The writer starts with 1024 bytes of storage, and 700 words take 1400 bytes, so storage doubles
// to 2048. The further 5000 bytes make 6400 in all, and storage becomes exactly 6400. Words are
// stored low byte first, so word 1 puts 1 at offset 2.
TEST(TaskFileBuffers, WriterGrowsAndReaderStopsAtTheEnd)
{
    TWr w;
    EXPECT_EQ(w.storage(), 1024u);
    for (int i = 0; i < 700; ++i)
        w.Word(static_cast<std::uint16_t>(i));
    EXPECT_EQ(w.size(), 1400u);
    EXPECT_EQ(w.storage(), 2048u);
    std::vector<unsigned char> big(5000, 7);
    w.Bytes(big.data(), big.size());
    EXPECT_EQ(w.storage(), 6400u);
    EXPECT_EQ(w.data()[1], 0);
    EXPECT_EQ(w.data()[2], 1);

    // The reader takes values low byte first, so the four bytes give 0x12345678.
    TRe re;
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12, 0x02};
    re.Assign(bytes, sizeof bytes);
    EXPECT_EQ(re.DWord(), 0x12345678u);
    // With one byte left, a request for two returns null and consumes nothing. A word read past
    // the end gives 0 and leaves nothing remaining.
    EXPECT_EQ(re.Run(2), nullptr);
    EXPECT_EQ(re.Remaining(), 1u);
    EXPECT_EQ(re.Bool(), 1);
    EXPECT_EQ(re.Word(), 0);
    EXPECT_EQ(re.Remaining(), 0u);
}
