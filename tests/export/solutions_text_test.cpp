// SPDX-License-Identifier: GPL-3.0-or-later
// The solutions as one text file, block after block as the command-line
// solver prints them, written whole or not at all; writers stopped on the
// way, and the copy of a list that a writer on another thread reads.
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "solution_pictures.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>

using testing_support::SolutionPictures;
using testing_support::TempDir;

TEST(SolutionsText, BlocksFollowEachOtherInOrder)
{
    SolutionPictures pictures({{"1122", "3344"}, {"1133", "2244"}});
    TempDir dir;
    const std::string name = dir.File("list.txt");
    ASSERT_TRUE(exports::WriteSolutionsText(pictures.List(), name));
    const std::vector<unsigned char> bytes = TempDir::Load(name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Solution 1\n1122\n3344\n\nSolution 2\n1133\n2244\n\n");
}

TEST(SolutionsText, LayersOfASpaceFieldAreSeparatedByAnEmptyLine)
{
    SolutionPictures pictures({{"12", "", "12"}});
    EXPECT_EQ(exports::SolutionBlock(pictures.task, 7, pictures.solutions[0].data()),
              "Solution 7\n12\n\n12\n\n");
}

TEST(SolutionsText, AFailedWriteLeavesNoFileAndSaysWhy)
{
    SolutionPictures pictures({{"1122"}});
    TempDir dir;
    const std::string name = dir.File("missing/list.txt");
    int error = 0;
    EXPECT_FALSE(exports::WriteSolutionsText(pictures.List(), name, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Both writers of the core, stopped by the list before each solution and before
// the end: the file keeps its old bytes and no temporary file is left; the
// writer asked in order and no further.
TEST(StoppedExport, LeavesTheOldFileAsItWas)
{
    SolutionPictures pictures({{"1122", "3344"}, {"1133", "2244"}, {"1234", "1234"}});
    const struct
    {
        const char *name;
        std::function<bool(const exports::SolutionList &, const std::string &, int *)> write;
    } writers[] = {
        {"text", [](const exports::SolutionList &l, const std::string &f,
                    int *e) { return exports::WriteSolutionsText(l, f, e); }},
        {"svg", [](const exports::SolutionList &l, const std::string &f,
                   int *e) { return exports::WriteSvgSheet(l, f, e); }},
    };
    for (const auto &writer : writers) {
        for (int stopAt = 0; stopAt <= 3; ++stopAt) {
            SCOPED_TRACE(std::string(writer.name) + " stopped at " + std::to_string(stopAt));
            TempDir dir;
            const std::string name = dir.Write("out", {'o', 'l', 'd'});
            std::vector<int> asked;
            exports::SolutionList list = pictures.List();
            list.proceed = [&](int written) {
                asked.push_back(written);
                return written < stopAt;
            };
            int error = -1;
            EXPECT_FALSE(writer.write(list, name, &error));
            EXPECT_EQ(error, 0);
            std::vector<int> expected(static_cast<std::size_t>(stopAt + 1));
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(asked, expected);
            EXPECT_EQ(TempDir::Load(name), (std::vector<unsigned char>{'o', 'l', 'd'}));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator()),
                      1);
        }
    }
}

// A copy reads the same as its original, also after the original changed and
// went away, as the window's task and solver do under a running export.
TEST(SolutionsCopy, WritesWhatTheOriginalWroteAfterTheOriginalIsGone)
{
    auto pictures =
        std::make_unique<SolutionPictures>(std::initializer_list<std::vector<const char *>>{
            {"1122", "", "3344"}, {"1133", "", "2244"}});
    TempDir dir;
    ASSERT_TRUE(exports::WriteSolutionsText(pictures->List(solver::SolveEnd::Stopped, "t"),
                                            dir.File("original.txt")));
    ASSERT_TRUE(exports::WriteSvgSheet(pictures->List(solver::SolveEnd::Stopped, "t"),
                                       dir.File("original.svg")));
    const exports::SolutionsCopy copy(pictures->List(solver::SolveEnd::Stopped, "t"));
    pictures->solutions[0].assign(pictures->solutions[0].size(), 0);
    pictures->task.records[1].color = 0x123456;
    pictures.reset();
    ASSERT_TRUE(exports::WriteSolutionsText(copy.List(), dir.File("copy.txt")));
    ASSERT_TRUE(exports::WriteSvgSheet(copy.List(), dir.File("copy.svg")));
    EXPECT_EQ(TempDir::Load(dir.File("copy.txt")), TempDir::Load(dir.File("original.txt")));
    EXPECT_EQ(TempDir::Load(dir.File("copy.svg")), TempDir::Load(dir.File("original.svg")));
}
