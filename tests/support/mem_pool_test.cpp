// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mem_pool.h"
#include "support/ptr_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace {

std::uintptr_t Addr(void *p)
{
    // Integer addresses allow the differences and alignment checks below.
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(TMem, SmallAllocationsAreFourBytesApart)
{
    support::TMem pool;
    // Requests of 1, 2 and 3 bytes each take 4 bytes, so each address is 4 past the previous one.
    void *a = pool.Alloc(1);
    void *b = pool.Alloc(2);
    void *c = pool.Alloc(3);
    void *d = pool.Alloc(1);
    EXPECT_EQ(Addr(a) % 4, 0u);
    EXPECT_EQ(Addr(b) - Addr(a), 4u);
    EXPECT_EQ(Addr(c) - Addr(b), 4u);
    EXPECT_EQ(Addr(d) - Addr(c), 4u);
    // The second argument asks for 8-byte alignment.
    EXPECT_EQ(Addr(pool.Alloc(8, 8)) % 8, 0u);
}

TEST(TMem, RequestThatDoesNotFitStartsANewBlock)
{
    support::TMem pool;
    // About 1000 bytes are left in the block, too few for the next 2000.
    char *first = static_cast<char *>(pool.Alloc(support::TMem::kBlockSize - 1000));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.BlockCount(), 1);
    char *second = static_cast<char *>(pool.Alloc(2000));
    EXPECT_EQ(pool.BlockCount(), 2);
    char *third = static_cast<char *>(pool.Alloc(4));
    // 2000 is a multiple of 4, so the next allocation begins exactly 2000 bytes on.
    EXPECT_EQ(third - second, 2000); // continues in the new block
    first[0] = second[0] = third[0] = 1;
}

TEST(TMem, LargeRequestGetsABlockOfItsOwnAndSmallOnesContinue)
{
    support::TMem pool;
    char *small = static_cast<char *>(pool.Alloc(16));
    char *big = static_cast<char *>(pool.Alloc(support::TMem::kBlockSize * 2));
    ASSERT_NE(big, nullptr);
    // Writing the last byte checks that the whole large range is usable.
    big[support::TMem::kBlockSize * 2 - 1] = 7;
    char *next = static_cast<char *>(pool.Alloc(16));
    // small is followed directly by next, so the large block did not replace the block that serves
    // small requests.
    EXPECT_EQ(next - small, 16); // the current block keeps serving
    EXPECT_EQ(pool.BlockCount(), 2);
}

TEST(TMem, ReleaseAllEmptiesAndPoolIsReusable)
{
    support::TMem pool;
    pool.ReleaseAll(); // empty pool: nothing happens
    EXPECT_EQ(pool.BlockCount(), 0);
    auto *p = static_cast<int *>(pool.AllocZero(64 * sizeof(int)));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p[i], 0);
    pool.ReleaseAll();
    EXPECT_EQ(pool.BlockCount(), 0);
    EXPECT_EQ(pool.BlockBytes(), 0u);
    const char text[] = "abc";
    // The span covers the array's terminating null as well, so the copy is a C string.
    auto *copy = static_cast<char *>(pool.Dup(std::as_bytes(std::span(text))));
    EXPECT_STREQ(copy, "abc");
}

TEST(TMem, LimitEndsCleanlyAndOnlyRecordsTheFailure)
{
    support::TMem pool;
    // The limit allows one block and a little more, so any second block is refused.
    pool.SetLimit(support::TMem::kBlockSize + 4096);
    EXPECT_NE(pool.Alloc(100), nullptr);
    EXPECT_EQ(pool.Alloc(support::TMem::kBlockSize), nullptr);
    EXPECT_EQ(pool.Alloc(support::TMem::kBlockSize), nullptr);
    EXPECT_TRUE(pool.Failed());
    // The failure is only recorded; the current block still serves requests that fit.
    EXPECT_NE(pool.Alloc(100), nullptr); // what still fits is served
    pool.ReleaseAll();
    // ReleaseAll also clears the failure flag.
    EXPECT_FALSE(pool.Failed());
}

TEST(TAr, GrowsFrom1024ByDoublingAndClearKeepsStorage)
{
    support::TAr<int> ar;
    EXPECT_EQ(ar.Capacity(), 0);
    int values[3000];
    for (int i = 0; i < 3000; ++i) {
        values[i] = i;
        // Push stores pointers, so values must outlive ar; capacity goes from 0 to 1024 on the
        // first push, then doubles to 2048 and 4096 to hold 3000.
        ar.Push(&values[i]);
        if (i == 0) {
            EXPECT_EQ(ar.Capacity(), 1024);
        }
    }
    EXPECT_EQ(ar.Capacity(), 4096);
    EXPECT_EQ(ar.Count(), 3000);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(*ar[i], i);
    ar.Clear();
    EXPECT_EQ(ar.Count(), 0);
    EXPECT_EQ(ar.Capacity(), 4096);
}

} // namespace
