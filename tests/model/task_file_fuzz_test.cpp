// SPDX-License-Identifier: GPL-3.0-or-later
// Random and mutated task files: the reader must never crash or read out of
// bounds (run under the sanitizers), and must always leave a valid task.
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "task_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace model;
using Bytes = std::vector<unsigned char>;

namespace {

// A valid task; `values`, when given, hold an edit area the editor can show.
void ExpectValidTask(const TTask &task, const TaskFileValues *values = nullptr)
{
    // Record 0 always exists, so a task with no records is invalid, as is one above kMaxRecords.
    ASSERT_GE(task.count, 1);
    ASSERT_LE(task.count, TTask::kMaxRecords);
    // The edit area is checked only when values are given and the file marked the area valid. Each
    // side must be from 1 to 30.
    if (values && values->areaValid) {
        EXPECT_TRUE(values->areaX >= 1 && values->areaX <= 30 && values->areaY >= 1 &&
                    values->areaY <= 30 && values->areaZ >= 1 && values->areaZ <= 30);
    }
    // In each record, cells has exactly capacity slots and only the first cellCount are used.
    // Those cells must be valid codes in strictly ascending order, so they are sorted and hold no
    // duplicates.
    for (int i = 0; i < task.count; ++i) {
        const TFigure &r = task.records[i];
        ASSERT_LE(r.cellCount, r.capacity);
        ASSERT_EQ(static_cast<int>(r.cells.size()), r.capacity);
        for (int k = 0; k < r.cellCount; ++k) {
            ASSERT_TRUE(IsValidCellCode(r.cells[k]));
            if (k > 0) {
                ASSERT_LT(r.cells[k - 1], r.cells[k]);
            }
        }
    }
}

// A well-formed file of a random task, the seed of the mutations.
Bytes RandomValidFile(std::mt19937 &rng, const testing_support::TempDir &dir)
{
    auto task = std::make_unique<TTask>();
    task->Reset();
    // One to twelve records. Record 0 exists after Reset; the rest are added by Init at
    // task->count, which is then increased.
    const int records = std::uniform_int_distribution<int>(1, 12)(rng);
    std::uniform_int_distribution<int> coord(0, 29);
    for (int i = 0; i < records; ++i) {
        if (i > 0)
            task->records[task->count++].Init(i, rng() % 2);
        std::vector<CellCode> cells;
        const int n = std::uniform_int_distribution<int>(0, 20)(rng);
        // x and y run over 0 to 29, while z is kept to 0 to 2.
        for (int k = 0; k < n; ++k)
            cells.push_back(MakeCellCode(coord(rng), coord(rng), coord(rng) % 3));
        // Sorting and removing duplicates gives strictly ascending cells, the order
        // ExpectValidTask demands.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        testing_support::SetRecordCells(task->records[i], cells);
        // A random 24-bit colour.
        task->records[i].color = static_cast<std::uint32_t>(rng() & 0xFFFFFF);
    }
    task->rotation = static_cast<int>(rng() % 3);
    const auto edit = std::make_unique<EditState>();
    edit->OnField = rng() % 2;
    const std::string name = dir.File("seed.f3d");
    EXPECT_TRUE(WriteTaskFile(*task, *edit, name, nullptr));
    // Returns the bytes as written. Each call writes the same file name, so the seed file is
    // replaced every time.
    return testing_support::TempDir::Load(name);
}

} // namespace

TEST(TaskFileFuzz, RandomAndMutatedFilesLeaveAValidTask)
{
    testing_support::TempDir dir;
    // A fixed seed makes every run produce the same files, so a failure can be repeated.
    std::mt19937 rng(20261216);
    auto task = std::make_unique<TTask>();
    task->Reset();
    const auto edit = std::make_unique<EditState>();
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        *edit = EditState{};
        Bytes bytes;
        // Rounds cycle so that one in four is pure noise and three in four are mutated valid
        // files.
        const int kind = round % 4;
        if (kind == 0) {
            // Pure noise, sometimes behind a correct magic and version.
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, 200)(rng));
            for (auto &b : bytes)
                b = static_cast<unsigned char>(rng());
            // Half the noise files of at least 8 bytes get a correct magic and version. Their
            // random bytes then reach the checks that follow the header.
            if (bytes.size() >= 8 && rng() % 2) {
                const unsigned char head[] = {0x80, 0xA6, 0x0D, 0x53, 1, 0, 0, 0};
                std::copy(std::begin(head), std::end(head), bytes.begin());
            }
        } else {
            bytes = RandomValidFile(rng, dir);
            const int flips = std::uniform_int_distribution<int>(1, 6)(rng);
            // The loop stops if a truncation has emptied the file, since rng() % bytes.size()
            // would then divide by zero.
            for (int f = 0; f < flips && !bytes.empty(); ++f) {
                const std::size_t at = rng() % bytes.size();
                // Each mutation does one of four things: replaces a byte, flips one bit, cuts the
                // file at that position, or inserts a random byte there.
                switch (rng() % 4) {
                case 0:
                    bytes[at] = static_cast<unsigned char>(rng());
                    break;
                case 1:
                    bytes[at] ^= static_cast<unsigned char>(1u << (rng() % 8));
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<long>(at),
                                 static_cast<unsigned char>(rng()));
                    break;
                }
            }
        }
        // Only a successful read is swapped into task. The following ParseTaskFile and painting
        // calls then work on whichever task was loaded last.
        if (std::optional<TaskFileData> read = ReadTask(dir.Write("fuzz.f3d", bytes), nullptr)) {
            ++loaded;
            ExpectValidTask(*read->task, &read->values);
            // ASSERT failures inside ExpectValidTask return only from that helper, so the test
            // checks for them and stops here.
            if (HasFatalFailure())
                return;
            if (read->values.areaValid) {
                edit->AreaX = read->values.areaX;
                edit->AreaY = read->values.areaY;
                edit->AreaZ = read->values.areaZ;
            }
            std::swap(task, read->task);
        }
        ExpectValidTask(*task);
        if (HasFatalFailure())
            return;
        // ParseTaskFile reads the same bytes into the existing task and its result is ignored.
        // Whether it succeeds or fails, the task must stay valid.
        ParseTaskFile(bytes.data(), bytes.size(), *task);
        ExpectValidTask(*task);
        if (HasFatalFailure())
            return;
        // Whatever was loaded paints into the grid without leaving it.
        edit->OnField = true;
        // Painting uses the edit area from the last read that had a valid area, or the default
        // area after the reset of the state.
        task->PaintAllIntoGrid(*edit);
    }
    // More than 100 loaded files show that the mutations do not all fail, so the code after a
    // successful read is exercised too.
    EXPECT_GT(loaded, 100);
}

TEST(TaskFileFuzz, EveryTruncatedPrefixIsRefused)
{
    testing_support::TempDir dir;
    std::mt19937 rng(7);
    const Bytes full = RandomValidFile(rng, dir);
    auto task = std::make_unique<TTask>();
    task->Reset();
    // Every proper prefix, from 0 bytes to one byte short, must be refused as a bad file. This
    // holds both through ReadTask and through ParseTaskFile, and it must leave a valid task.
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes prefix(full.begin(), full.begin() + static_cast<long>(n));
        FileError error;
        EXPECT_FALSE(ReadTask(dir.Write("prefix.f3d", prefix), &error));
        EXPECT_EQ(error.kind, ReadFailure::BadFile);
        EXPECT_EQ(error.caption, kBadTaskFile);
        EXPECT_EQ(ParseTaskFile(prefix.data(), prefix.size(), *task), ReadFailure::BadFile);
        ExpectValidTask(*task);
    }
    // The whole file still loads, so the refusals above come from the truncation alone.
    EXPECT_TRUE(ReadTaskInto(*task, dir.Write("whole.f3d", full)));
}
