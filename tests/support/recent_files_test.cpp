// SPDX-License-Identifier: GPL-3.0-or-later
// The list of recent task files: order, repeats, the limit of ten, missing
// files, and the labels of the menu.
#include "support/recent_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

// Paths /t/from.f3d through /t/to.f3d, both ends included.
Files Numbered(int from, int to)
{
    Files files;
    for (int i = from; i <= to; ++i)
        files.push_back("/t/" + std::to_string(i) + ".f3d");
    return files;
}

} // namespace

TEST(RecentFiles, AddKeepsNewestFirstEachOnceAtMostTen)
{
    const struct
    {
        const char *name;
        Files before;
        std::string added;
        Files expected;
    } cases[] = {
        {"into an empty list", {}, "/t/a.f3d", {"/t/a.f3d"}},
        {"goes first", {"/t/a.f3d", "/t/b.f3d"}, "/t/c.f3d", {"/t/c.f3d", "/t/a.f3d", "/t/b.f3d"}},
        {"a listed file moves to the front",
         {"/t/a.f3d", "/t/b.f3d", "/t/c.f3d"},
         "/t/c.f3d",
         {"/t/c.f3d", "/t/a.f3d", "/t/b.f3d"}},
        {"the first stays first", {"/t/a.f3d", "/t/b.f3d"}, "/t/a.f3d", {"/t/a.f3d", "/t/b.f3d"}},
        {"the same path written otherwise replaces the entry",
         {"/t/a.f3d", "/t/b.f3d"},
         "/t/./sub/../b.f3d",
         {"/t/./sub/../b.f3d", "/t/a.f3d"}},
        {"the oldest falls off past ten", Numbered(1, 10), "/t/new.f3d",
         [] {
             // The new file goes first and /t/10.f3d, the oldest, drops off.
             Files f = Numbered(1, 9);
             f.insert(f.begin(), "/t/new.f3d");
             return f;
         }()},
        {"a listed file of a full list moves without losing another", Numbered(1, 10), "/t/10.f3d",
         [] {
             // /t/10.f3d moves from last to first, so all ten remain.
             Files f = Numbered(1, 9);
             f.insert(f.begin(), "/t/10.f3d");
             return f;
         }()},
        {"an empty name is not listed", {"/t/a.f3d"}, "", {"/t/a.f3d"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The starting list goes through the constructor, which cleans it as the next test shows.
        support::RecentFiles list(c.before);
        list.Add(c.added);
        EXPECT_EQ(list.Files(), c.expected);
    }
}

TEST(RecentFiles, StoredListIsCleanedWhenRead)
{
    // Empty names are dropped and only the first spelling of a path is kept, "/t/./b.f3d" counting
    // as "/t/b.f3d"; an added file instead replaces the listed entry and keeps its own spelling.
    const support::RecentFiles list(
        {"/t/a.f3d", "", "/t/b.f3d", "/t/a.f3d", "/t/c.f3d", "/t/./b.f3d"});
    EXPECT_EQ(list.Files(), (Files{"/t/a.f3d", "/t/b.f3d", "/t/c.f3d"}));
    // Of fourteen stored files only the first ten are kept.
    EXPECT_EQ(support::RecentFiles(Numbered(1, 14)).Files(), Numbered(1, 10));
}

TEST(RecentFiles, RemoveOneOrTheMissingOnes)
{
    support::RecentFiles list(Numbered(1, 6));
    EXPECT_TRUE(list.Remove("/t/3.f3d"));
    // Remove reports true only when it found the file to remove.
    EXPECT_FALSE(list.Remove("/t/3.f3d"));
    EXPECT_EQ(list.Files(), (Files{"/t/1.f3d", "/t/2.f3d", "/t/4.f3d", "/t/5.f3d", "/t/6.f3d"}));

    const std::set<std::string> existing = {"/t/2.f3d", "/t/5.f3d"};
    // The predicate says whether a file exists; of the five files, three are missing and removed,
    // and the call returns that count.
    EXPECT_EQ(list.RemoveMissing([&](const std::string &f) { return existing.count(f) > 0; }), 3u);
    EXPECT_EQ(list.Files(), (Files{"/t/2.f3d", "/t/5.f3d"}));
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

TEST(RecentFiles, MenuLabelsCarryTheirDigitAndShowTheWholeName)
{
    const struct
    {
        const char *name;
        // The index counts from 0; the label shows index + 1, except that index 9 shows 0.
        std::size_t index;
        std::string file;
        bool exists;
        std::string expected;
    } cases[] = {
        {"first", 0, "/t/a.f3d", true, "&1 /t/a.f3d"},
        {"ninth", 8, "/t/a.f3d", true, "&9 /t/a.f3d"},
        {"tenth takes 0", 9, "/t/a.f3d", true, "&0 /t/a.f3d"},
        {"an ampersand shows as itself", 1, "/t/R&D.f3d", true, "&2 /t/R&&D.f3d"},
        {"missing", 2, "/t/gone.f3d", false, "&3 /t/gone.f3d (нет файла)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An ampersand in the name is doubled so the menu shows it as written instead of treating
        // it as a key marker, and a missing file gets a suffix after its name.
        EXPECT_EQ(support::RecentMenuLabel(c.index, c.file, c.exists), c.expected);
    }
}
