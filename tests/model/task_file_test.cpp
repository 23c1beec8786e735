#include "model/task_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "recording_sink.h"
#include "task_builder.h"
#include "temp_dir.h"

using namespace model;
using Bytes = std::vector<unsigned char>;
using testing_support::RecordingSink;
using testing_support::TempDir;

namespace {

// The 2x2 field with one one-cell figure, rotation 2, area 7x7x7, field selected.
const Bytes kExample = {
    0x80, 0xA6, 0x0D, 0x53, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x07, 0x07, 0x07,
    0x02, 0x00, 0x00, 0x00, // header
    0x01, 0x00, 0xE6, 0xE6, 0xE6, 0x00, 0x04, 0x00, 0x21, 0x04, 0x22, 0x04, 0x41, 0x04, 0x42,
    0x04, // field
    0x00, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x21, 0x04, // figure 1
};

Bytes Patched(Bytes b, std::size_t at, std::initializer_list<unsigned char> with)
{
    for (const unsigned char v : with)
        b[at++] = v;
    return b;
}

class TaskFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CurrentFileName.clear();
        TaskFileEvents = {};
        TaskFileEvents.setTitle = [this](const std::string &t) { titles.push_back(t); };
        task.Reset();
    }
    void TearDown() override
    {
        TaskFileEvents = {};
        CurrentFileName.clear();
    }

    // A task with a figure and a non-default state, to see what a failing read keeps.
    void BuildOtherTask()
    {
        testing_support::BuildTask(task, {"###"}, {{MakeCellCode(0, 0, 0)}, {1058, 1059}});
        task.rotation = 1;
    }

    std::unique_ptr<TTask> owner = std::make_unique<TTask>();
    TTask &task = *owner;
    EditState edit;
    TempDir dir;
    RecordingSink sink;
    std::vector<std::string> titles;
};

} // namespace

TEST_F(TaskFileTest, WritesTheExampleByteForByteAndReadsItBack)
{
    testing_support::BuildTask(task, {"##", "##"}, {{MakeCellCode(0, 0, 0)}});
    task.records[1].color = 0xFFFF80;
    const std::string name = dir.File("example.f3d");
    ASSERT_TRUE(Write(task, edit, name, true));
    EXPECT_EQ(TempDir::Load(name), kExample);
    EXPECT_EQ(CurrentFileName, name);
    EXPECT_EQ(titles.back(), "Заполнение 2 или 3-мерного поля фигурками (example)");

    auto readBack = std::make_unique<TTask>();
    readBack->Reset();
    edit.AreaX = 3;
    task.rotation = 0;
    bool accepted = false;
    int shown = 0;
    TaskFileEvents.showLoadedTask = [&shown] { ++shown; };
    ASSERT_TRUE(Read(*readBack, edit, name, false, &accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(edit.AreaX, 7);
    EXPECT_EQ(readBack->rotation, 2);
    EXPECT_FALSE(edit.OnField);
    ASSERT_EQ(readBack->count, 2);
    EXPECT_EQ(readBack->records[0].color, 0xE6E6E6u);
    EXPECT_EQ(readBack->records[1].color, 0xFFFF80u);
    EXPECT_EQ(readBack->single, &readBack->records[0]);
    EXPECT_EQ(readBack->records[0].sizeX, 2);
    EXPECT_EQ(readBack->records[1].index, 1);
    EXPECT_EQ(readBack->records[0].capacity, 4);
    EXPECT_TRUE(sink.messages.empty());

    // Written again it gives the same bytes.
    const std::string again = dir.File("again.f3d");
    ASSERT_TRUE(Write(*readBack, edit, again, false));
    EXPECT_EQ(TempDir::Load(again), kExample);
    EXPECT_EQ(titles.back(), "Заполнение 2 или 3-мерного поля фигурками");
    EXPECT_EQ(CurrentFileName, name);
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
    Bytes trailing = kExample;
    trailing.insert(trailing.end(), {1, 2, 3});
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
        edit = EditState{};
        ASSERT_TRUE(Read(task, edit, dir.Write("case.f3d", c.bytes), true));
        EXPECT_EQ(task.rotation, c.rotation);
        EXPECT_EQ(edit.OnField, c.onField);
        EXPECT_EQ(task.records[0].color, c.fieldColor);
        EXPECT_EQ(task.records[1].color, c.figureColor);
        EXPECT_EQ(CurrentFileName, dir.File("case.f3d"));
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TaskFileTest, FailuresAndWhatTheyLeave)
{
    enum class After
    {
        Unchanged,
        Reset
    };
    struct Case
    {
        const char *name;
        Bytes bytes;
        const char *message; // "" for none
        bool accepted;
        After after;
    };
    Bytes shortRecord = kExample;
    shortRecord.resize(19 + 16 + 7);
    Bytes cellsPastEnd = kExample;
    cellsPastEnd.resize(kExample.size() - 1);
    const Case cases[] = {
        {"22 bytes", Bytes(kExample.begin(), kExample.begin() + 22), kBadTaskFile, false,
         After::Unchanged},
        {"23 bytes, wrong magic", Patched(Bytes(kExample.begin(), kExample.begin() + 23), 0, {0x81}),
         kBadTaskHeader, false, After::Unchanged},
        {"version 2", Patched(kExample, 4, {2}), kNewerTaskVersion, false, After::Unchanged},
        {"record count 0", Patched(kExample, 15, {0}), kBadTaskFile, true, After::Reset},
        {"record count 256", Patched(kExample, 15, {0, 1}), kBadTaskFile, true, After::Reset},
        {"record count -1", Patched(kExample, 15, {0xFF, 0xFF, 0xFF, 0xFF}), kBadTaskFile, true,
         After::Reset},
        {"record count 3 with two records", Patched(kExample, 15, {3}), kBadTaskFile, true,
         After::Reset},
        {"a record's fixed bytes missing", shortRecord, kBadTaskFile, true, After::Reset},
        {"negative cell count", Patched(kExample, 25, {0xFF, 0xFF}), kBadTaskFile, true,
         After::Reset},
        {"cells run past the end", cellsPastEnd, kBadTaskFile, true, After::Reset},
        {"edit area 0", Patched(kExample, 12, {0}), kBadTaskFile, true, After::Reset},
        {"edit area 31", Patched(kExample, 14, {31}), kBadTaskFile, true, After::Reset},
        {"cell outside the area", Patched(kExample, 27, {0x3F, 0x04}), kBadTaskFile, true,
         After::Reset},
        {"cell code 0", Patched(kExample, 43, {0, 0}), kBadTaskFile, true, After::Reset},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit = EditState{};
        BuildOtherTask();
        sink.messages.clear();
        CurrentFileName = "before.f3d";
        const std::string name = dir.Write("bad.f3d", c.bytes);
        bool accepted = !c.accepted;
        EXPECT_FALSE(Read(task, edit, name, true, &accepted));
        EXPECT_EQ(accepted, c.accepted);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].caption, c.message);
        EXPECT_EQ(sink.messages[0].text, name);
        EXPECT_EQ(CurrentFileName, "before.f3d");
        if (c.after == After::Unchanged) {
            EXPECT_EQ(task.count, 3);
            EXPECT_EQ(task.rotation, 1);
        } else {
            EXPECT_EQ(task.count, 1);
            EXPECT_EQ(task.records[0].cellCount, 0);
            EXPECT_EQ(task.records[0].selected, 1);
            EXPECT_EQ(task.rotation, 2); // as taken from the header
            EXPECT_GE(edit.AreaX, 1);
            EXPECT_LE(edit.AreaX, 30);
        }
    }
}

// No task file can be larger than the format's limit; a larger one (here sparse,
// so a test can afford them) is refused with the header message at once, without
// being read, and the task stays as it was. Bytes after the records up to the
// limit are still allowed.
TEST_F(TaskFileTest, FilesLargerThanTheFormatAreRefusedUnread)
{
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
    EXPECT_EQ(kMaxTaskFileSize, 16713229u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuildOtherTask();
        sink.messages.clear();
        const std::string name = dir.Write("large.f3d", kExample);
        std::filesystem::resize_file(name, c.size);
        bool accepted = !c.loads;
        EXPECT_EQ(Read(task, edit, name, true, &accepted), c.loads);
        EXPECT_EQ(accepted, c.loads);
        if (c.loads) {
            EXPECT_TRUE(sink.messages.empty());
            EXPECT_EQ(task.count, 2);
        } else {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].caption, kBadTaskHeader);
            EXPECT_EQ(sink.messages[0].text, name);
            EXPECT_EQ(task.count, 3);
        }
    }
}

TEST_F(TaskFileTest, MissingOrUnreadableFiles)
{
    BuildOtherTask();
    bool accepted = true;
    EXPECT_FALSE(Read(task, edit, "", true, &accepted));
    EXPECT_FALSE(Read(task, edit, dir.File("missing.f3d"), true, &accepted));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(sink.messages.empty());

    EXPECT_FALSE(Read(task, edit, dir.path().string(), true, &accepted));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Невозможно считать файл");
    EXPECT_EQ(task.count, 3);

    CurrentFileName = "kept.f3d";
    titles.clear();
    EXPECT_FALSE(Write(task, edit, dir.File("no/folder/x.f3d"), true));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].caption, "Невозможно записать файл");
    EXPECT_EQ(CurrentFileName, "kept.f3d");
    EXPECT_TRUE(titles.empty());
}

TEST_F(TaskFileTest, CellsAreSortedAndDistinctAfterReading)
{
    // Field cells written out of order and one twice.
    const Bytes unordered = Patched(kExample, 27, {0x42, 0x04, 0x21, 0x04, 0x42, 0x04, 0x22, 0x04});
    ASSERT_TRUE(Read(task, edit, dir.Write("u.f3d", unordered), false));
    const TFigure &f = task.records[0];
    EXPECT_EQ(std::vector<CellCode>(f.begin(), f.end()),
              (std::vector<CellCode>{1057, 1058, 1090}));
}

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
        {"C:\\t\\6x10_60-12_3.f3d", {"######", "######", "######", "######", "######", "######",
                                     "######", "######", "######", "######"},
         12, "6x10_60-12", true, false},
        {"C:\\t\\6x10_60-12_3.f3d", {"######", "######", "######", "######", "######", "######",
                                     "######", "######", "######", "######"},
         13, "6x10_60-13", true, true},
        {"/t/6x10_60-12.f3d", {"######", "######", "######", "######", "######", "######",
                               "######", "######", "######", "#####."},
         12, "6x10_59-12", true, true},
        {"C:\\t\\3x4x5.f3d", {"###", "###", "###", "###", "", "###", "###", "###", "###", "",
                              "###", "###", "###", "###", "", "###", "###", "###", "###", "",
                              "###", "###", "###", "###"},
         7, "3x4x5_60-7", true, false},
        {"/t/3x4x5_60-12.f3d", {"###", "###", "###", "###", "", "###", "###", "###", "###", "",
                                "###", "###", "###", "###", "", "###", "###", "###", "###", "",
                                "###", "###", "###", "###"},
         12, "3x4x5_60-12", true, false},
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
        testing_support::SetRecordCells(task.records[0], testing_support::CellsFromRows(c.field));
        for (int k = 1; k <= c.figures; ++k)
            task.records[k].Init(k, false);
        task.count = c.figures + 1;
        CurrentFileName = c.current;
        EXPECT_EQ(StandardName(task), c.standard);
        EXPECT_EQ(LooksStandard(), c.looks);
        EXPECT_EQ(NeedsStandardName(task), c.needs);
    }
}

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

    TRe re;
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12, 0x02};
    re.Assign(bytes, sizeof bytes);
    EXPECT_EQ(re.DWord(), 0x12345678u);
    EXPECT_EQ(re.Run(2), nullptr);
    EXPECT_EQ(re.Remaining(), 1u);
    EXPECT_EQ(re.Bool(), 1);
    EXPECT_EQ(re.Word(), 0);
    EXPECT_EQ(re.Remaining(), 0u);
}
