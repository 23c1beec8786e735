// SPDX-License-Identifier: GPL-3.0-or-later
// Checkpoint, job and result files: what is written is read back, and every
// damaged, truncated, foreign, newer or mismatched file is refused without
// crashing (run under the sanitizers).
#include "search_files/search_file.h"
#include "support/replacing_write.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

using namespace searchfiles;

namespace {

// Builds a random file of the given kind whose values stay inside the ranges the decoder accepts.
TSearchFile SampleFile(std::mt19937 &rng, FileKind kind)
{
    // Both bounds of pick are inclusive.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TSearchFile f;
    f.kind = kind;
    TaskHash(std::to_string(rng()), f.binding.taskHash);
    f.binding.mode = pick(0, 2);
    // Count mode is drawn only for non-job files, about one time in four. A counting file gets
    // limit 0; any other file gets a limit from 1 to 40.
    f.binding.count = kind != FileKind::Job && pick(0, 3) == 0;
    f.binding.limit = f.binding.count ? 0 : pick(1, 40);
    f.binding.cells = pick(1, 30);
    f.binding.figures = pick(5, 12); // positions of up to 6 levels
    // Job fields are set only for job and result files, with job always below jobs.
    if (kind != FileKind::Checkpoint) {
        f.jobs = static_cast<std::uint32_t>(pick(1, 100));
        f.job = static_cast<std::uint32_t>(pick(0, static_cast<int>(f.jobs) - 1));
        f.jobPart = {{1, 2}, {1, 3, 0}, 0.25, 0.5};
    }
    f.ended = pick(0, 1) == 1;
    f.end = f.ended ? solver::SolveEnd::LimitReached : solver::SolveEnd::Stopped;
    // Seconds are multiples of 1/8, which a double holds exactly, so the exact comparison in
    // ExpectSame can pass.
    f.seconds = pick(0, 1000) / 8.0;
    f.state.nodes = rng();
    f.state.typeDeadEnds = rng();
    // The shift by 20 bits pushes the value beyond 32 bits, so the full 64-bit field is exercised.
    f.state.cellDeadEnds = std::uint64_t(rng()) << 20;
    f.state.counted = f.binding.count ? rng() : 0;
    f.state.fraction = 0.125;
    // The positions form a chain with no gap. Each step appends a level and raises the first
    // entry, so every end lies after its start, for example {0} → {1,x} → {2,x,y}. The last part
    // may instead end at the empty position, the end of the search, and nothing may follow it.
    solver::TPosition at = {0};
    for (int i = pick(0, 4); i > 0; --i) {
        solver::TSearchState::TPart part;
        part.start = at;
        at.push_back(pick(0, 3));
        at[0] += 1;
        part.end = i == 1 && pick(0, 1) ? solver::TPosition() : at;
        part.startFraction = 0.2;
        part.endFraction = 0.3;
        f.state.parts.push_back(part);
        if (part.end.empty())
            break;
    }
    // Solutions appear only without count mode, never more than the limit. Each cell value lies
    // between 2 and figures + 1.
    if (!f.binding.count)
        for (int i = pick(0, f.binding.limit); i > 0; --i) {
            std::vector<std::uint8_t> solution;
            for (int c = 0; c < f.binding.cells; ++c)
                solution.push_back(static_cast<std::uint8_t>(pick(2, f.binding.figures + 1)));
            f.solutions.push_back(solution);
        }
    return f;
}

void ExpectSame(const TSearchFile &a, const TSearchFile &b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(a.binding == b.binding);
    EXPECT_EQ(a.job, b.job);
    EXPECT_EQ(a.jobs, b.jobs);
    EXPECT_EQ(a.jobPart.start, b.jobPart.start);
    EXPECT_EQ(a.jobPart.end, b.jobPart.end);
    EXPECT_EQ(a.ended, b.ended);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.state.nodes, b.state.nodes);
    EXPECT_EQ(a.state.typeDeadEnds, b.state.typeDeadEnds);
    EXPECT_EQ(a.state.cellDeadEnds, b.state.cellDeadEnds);
    EXPECT_EQ(a.state.counted, b.state.counted);
    EXPECT_EQ(a.state.fraction, b.state.fraction);
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(a.state.parts.size(), b.state.parts.size());
    for (std::size_t i = 0; i < a.state.parts.size(); ++i) {
        EXPECT_EQ(a.state.parts[i].start, b.state.parts[i].start);
        EXPECT_EQ(a.state.parts[i].end, b.state.parts[i].end);
        EXPECT_EQ(a.state.parts[i].startFraction, b.state.parts[i].startFraction);
        EXPECT_EQ(a.state.parts[i].endFraction, b.state.parts[i].endFraction);
    }
    EXPECT_EQ(a.solutions, b.solutions);
}

// The bytes with a checksum that fits them again: the values themselves must
// be checked.
std::string Resealed(std::string bytes)
{
    // The last 8 bytes are taken as the checksum of all the bytes before them, written low byte
    // first. The input must hold at least 8 bytes.
    const std::uint64_t sum = Checksum(std::string_view(bytes).substr(0, bytes.size() - 8));
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (8 * i));
    return bytes;
}

} // namespace

TEST(SearchFile, WhatIsWrittenIsReadBack)
{
    std::mt19937 rng(811);
    for (int round = 0; round < 60; ++round) {
        // round % 3 cycles through the file kinds numbered 1 to 3.
        const TSearchFile f = SampleFile(rng, static_cast<FileKind>(1 + round % 3));
        TSearchFile back;
        ASSERT_EQ(Decode(Encode(f), back), ReadError::None) << round;
        ExpectSame(back, f);
    }
}

TEST(SearchFile, RefusesWhatIsNotAWholeFileOfThisVersion)
{
    std::mt19937 rng(812);
    const std::string good = Encode(SampleFile(rng, FileKind::Checkpoint));
    std::string newer = good;
    // Byte 8 follows the 8 bytes that "magic only" keeps. Setting it to 2 must read as Newer, and
    // setting it to 0 as Damaged.
    newer[8] = 2;
    std::string old = good;
    old[8] = 0;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string noSum = good.substr(0, good.size() - 8);
    const struct
    {
        const char *what;
        std::string bytes;
        ReadError error;
    } cases[] = {
        {"empty", "", ReadError::Foreign},
        {"a task file", "PLENIX3D task", ReadError::Foreign},
        {"magic only", good.substr(0, 8), ReadError::Foreign},
        {"newer", Resealed(newer), ReadError::Newer},
        {"newer, not resealed", newer, ReadError::Newer},
        {"version 0", Resealed(old), ReadError::Damaged},
        {"a bit flipped", flipped, ReadError::Damaged},
        {"no checksum", noSum, ReadError::Damaged},
        {"a byte more", good + "x", ReadError::Damaged},
    };
    for (const auto &c : cases) {
        TSearchFile f;
        EXPECT_EQ(Decode(c.bytes, f), c.error) << c.what;
    }
    // Every truncation.
    for (std::size_t n = 0; n < good.size(); ++n) {
        TSearchFile f;
        EXPECT_NE(Decode(good.substr(0, n), f), ReadError::None) << n;
    }
}

// Values out of range with a checksum that fits: a hand-made file.
TEST(SearchFile, RefusesValuesOutOfRange)
{
    std::mt19937 rng(813);
    const TSearchFile base = SampleFile(rng, FileKind::Result);
    // Encode writes a checksum that fits, so each refusal below must come from the decoder's
    // checks of the values themselves.
    auto refused = [](const TSearchFile &f) {
        TSearchFile back;
        return Decode(Encode(f), back) == ReadError::Damaged;
    };
    TSearchFile f = base;
    f.binding.mode = 3;
    EXPECT_TRUE(refused(f)) << "mode";
    f = base;
    f.binding.cells = 27001;
    EXPECT_TRUE(refused(f)) << "cells";
    f = base;
    // A job number equal to jobs is already out of range: valid numbers run from 0 to jobs - 1.
    f.job = f.jobs;
    EXPECT_TRUE(refused(f)) << "job number";
    f = base;
    f.state.fraction = std::nan("");
    EXPECT_TRUE(refused(f)) << "fraction";
    f = base;
    // A part is written as {start, end, startFraction, endFraction}; here {2} comes after {1}.
    f.state.parts = {{{2}, {1}, 0, 1}};
    EXPECT_TRUE(refused(f)) << "a part that ends before it starts";
    f = base;
    // The first part runs to {2} while the second starts at {1}, so they overlap.
    f.state.parts = {{{0}, {2}, 0, 1}, {{1}, {}, 0, 1}};
    EXPECT_TRUE(refused(f)) << "overlapping parts";
    f = base;
    // The first part ends at the empty position, the end of the search, so any part after it is
    // refused.
    f.state.parts = {{{0}, {}, 0, 1}, {{1}, {}, 0, 1}};
    EXPECT_TRUE(refused(f)) << "a part after the end";
    f = base;
    f.state.parts = {
        {solver::TPosition(static_cast<std::size_t>(f.binding.figures) + 2, 0), {}, 0, 1}};
    EXPECT_TRUE(refused(f)) << "a position deeper than the tree";
    f = base;
    // SampleFile uses cell values from 2 upward. The value 1 is refused.
    f.solutions.assign(1, std::vector<std::uint8_t>(static_cast<std::size_t>(f.binding.cells), 1));
    EXPECT_TRUE(refused(f)) << "a cell of the field";
    f = base;
    // One solution more than binding.limit.
    f.solutions.assign(static_cast<std::size_t>(f.binding.limit) + 1,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(f.binding.cells), 2));
    EXPECT_TRUE(refused(f)) << "more solutions than the limit";
    f = base;
    f.binding.count = true;
    f.binding.limit = 0;
    f.solutions.assign(1, std::vector<std::uint8_t>(static_cast<std::size_t>(f.binding.cells), 2));
    EXPECT_TRUE(refused(f)) << "solutions of a count";
}

// Random changes of valid files, resealed or not: never a crash, and what is
// accepted encodes to the same bytes.
TEST(SearchFile, MutatedFilesNeverCrashTheReader)
{
    std::mt19937 rng(814);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = Encode(SampleFile(rng, static_cast<FileKind>(1 + round % 3)));
        // Each round makes 1 to 4 edits: overwrite a byte, flip one bit, erase 1 to 8 bytes, or
        // insert 1 to 8 copies of a byte.
        for (int k = std::uniform_int_distribution<int>(1, 4)(rng); k > 0; --k) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0:
                bytes[at] = static_cast<char>(rng());
                break;
            case 1:
                bytes[at] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 2:
                bytes.erase(at, 1 + rng() % 8);
                break;
            default:
                bytes.insert(at, 1 + rng() % 8, static_cast<char>(rng()));
                break;
            }
            // Edits stop once fewer than 24 bytes remain.
            if (bytes.size() < 24)
                break;
        }
        // Half the files get a fitting checksum, so the changed values reach the decoder's range
        // checks instead of failing on the checksum. Resealed needs at least 8 bytes.
        if (rng() % 2 && bytes.size() >= 8)
            bytes = Resealed(bytes);
        TSearchFile f;
        if (Decode(bytes, f) == ReadError::None) {
            ++accepted;
            // Whatever is accepted must encode to the very same bytes, so a decoded file has
            // exactly one encoding.
            EXPECT_EQ(Encode(f), bytes);
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(SearchFile, BindingTellsTasksAndOptionsApart)
{
    TSearchFile f;
    f.kind = FileKind::Checkpoint;
    TaskHash("task A", f.binding.taskHash);
    f.binding.limit = 10000;
    f.binding.cells = 60;
    f.binding.figures = 12;
    const TBinding same = f.binding;
    // An empty string means the file matches. Otherwise the text names the difference: the kind,
    // "another task", the --count option, the file's own "--limit 10000", or "--rotation" for mode
    // 2.
    EXPECT_EQ(BindingMismatch(f, FileKind::Checkpoint, same), "");
    EXPECT_NE(BindingMismatch(f, FileKind::Result, same), "");
    TBinding other = same;
    TaskHash("task B", other.taskHash);
    EXPECT_NE(BindingMismatch(f, FileKind::Checkpoint, other).find("another task"),
              std::string::npos);
    other = same;
    other.count = true;
    other.limit = 0;
    EXPECT_NE(BindingMismatch(f, FileKind::Checkpoint, other).find("--count"), std::string::npos);
    other = same;
    other.limit = 5;
    EXPECT_NE(BindingMismatch(f, FileKind::Checkpoint, other).find("--limit 10000"),
              std::string::npos);
    other = same;
    other.mode = 2;
    EXPECT_NE(BindingMismatch(f, FileKind::Checkpoint, other).find("--rotation"),
              std::string::npos);
    // Task hashes: one changed byte, or the same bytes in another order.
    std::uint64_t a[2], b[2], c[2];
    TaskHash("abcdefgh12345678", a);
    TaskHash("abcdefgh12345679", b);
    TaskHash("12345678abcdefgh", c);
    EXPECT_NE(a[0], b[0]);
    EXPECT_NE(a[1], b[1]);
    EXPECT_NE(a[0], c[0]);
}

// A write that fails keeps the old file whole; a missing file is reported
// with the system's reason.
TEST(SearchFile, FailedWriteKeepsTheOldFile)
{
    testing_support::TempDir dir;
    const std::string name = dir.File("run.p3dstate");
    std::mt19937 rng(815);
    const TSearchFile first = SampleFile(rng, FileKind::Checkpoint);
    int error = 0;
    ASSERT_TRUE(WriteSearchFile(name, first, &error));
    // Each write step fails once, with a fault that returns true only for that step. Each failed
    // write must set error and leave the first file readable and unchanged.
    for (const support::WriteStep step :
         {support::WriteStep::CreateTemporary, support::WriteStep::Write,
          support::WriteStep::SyncFile, support::WriteStep::Rename}) {
        const auto fault = [step](support::WriteStep s) { return s == step; };
        EXPECT_FALSE(WriteSearchFile(name, SampleFile(rng, FileKind::Checkpoint), &error, fault));
        EXPECT_NE(error, 0);
        TSearchFile back;
        ASSERT_EQ(ReadSearchFile(name, back, &error), ReadError::None);
        ExpectSame(back, first);
    }
    TSearchFile none;
    // A missing file gives CannotRead with errno ENOENT, and the message text includes the file's
    // name.
    EXPECT_EQ(ReadSearchFile(dir.File("missing"), none, &error), ReadError::CannotRead);
    EXPECT_EQ(error, ENOENT);
    EXPECT_NE(ReadErrorText(ReadError::CannotRead, "missing", error).find("missing"),
              std::string::npos);
}
