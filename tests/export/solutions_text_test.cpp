// The solutions as one text file, block after block as the command-line
// solver prints them, written whole or not at all.
#include "export/solutions_text.h"
#include "solution_pictures.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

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
