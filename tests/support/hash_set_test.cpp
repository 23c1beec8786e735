#include "support/hash_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t Upper(std::uint32_t w)
{
    return static_cast<std::uint32_t>((w * 134775813567065321ull) >> 32);
}

TEST(HashKey, SumsTheUpperHalvesOfWordProducts)
{
    const std::uint8_t key[6] = {1, 2, 3, 4, 5, 6};
    // One whole word and one made of the last two bytes.
    EXPECT_EQ(support::HashKey(key, 6), Upper(0x04030201u) + Upper(0x00000605u));
    EXPECT_EQ(support::HashKey(key, 4), Upper(0x04030201u));
    EXPECT_EQ(support::HashKey(key, 0), 0u);
    EXPECT_EQ(Upper(1), 0x01DED1E3u);
    EXPECT_EQ(support::BucketOf(0xFFFFFFFFu, 200), 199u);
    EXPECT_EQ(support::BucketOf(0, 200), 0u);
}

TEST(THashF, RecreateWithoutCapacityMeans100)
{
    support::THashF set;
    set.Recreate(8, 0);
    EXPECT_EQ(set.Capacity(), 100);
    EXPECT_EQ(set.BucketCount(), 200u);
    EXPECT_EQ(set.NodeCapacity(), 26);
    EXPECT_EQ(set.KeyLength(), 8);
    EXPECT_EQ(set.TailBytes(), 0);
    set.Clear();
    EXPECT_FALSE(set.HasTables());
    EXPECT_EQ(set.KeyLength(), 8);
}

TEST(THashF, FirstSearchCreatesTablesFor1024)
{
    support::THashF set(4);
    const std::uint32_t key = 42;
    EXPECT_EQ(set.Find(&key), nullptr);
    EXPECT_EQ(set.Capacity(), 1024);
    EXPECT_EQ(set.NodeCapacity(), 257);
}

TEST(THashF, FindsEveryKeyAcrossGrowth)
{
    support::THashF set(8);
    std::vector<std::uint64_t> keys(5000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = i * 7919u + 3;
        set.Add(&keys[i]);
    }
    EXPECT_EQ(set.Count(), 5000);
    EXPECT_GE(set.Capacity(), 5000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t probe = keys[i];
        ASSERT_EQ(set.Find(&probe), &keys[i]);
    }
    const std::uint64_t missing = 1;
    EXPECT_EQ(set.Find(&missing), nullptr);
}

TEST(THashF, KeysInOneBucketGrowWhenNodesRunOut)
{
    // Keys whose hash is below 2^32 / 2048 land in bucket 0 of a 2048-bucket table.
    support::THashF set(4);
    std::vector<std::uint32_t> keys;
    for (std::uint32_t w = 0; keys.size() < 300; ++w) {
        if (support::BucketOf(support::HashKey(&w, 4), 2048) == 0 &&
            support::BucketOf(support::HashKey(&w, 4), 4096) == 0)
            keys.push_back(w);
    }
    const std::uint32_t probe0 = keys[0];
    set.Find(&probe0); // tables for 1024: 2048 buckets, 257 nodes
    for (std::size_t i = 0; i < keys.size(); ++i) {
        set.Add(&keys[i]);
        if (i == 257) {
            EXPECT_EQ(set.Capacity(), 1024) << "the 258th key still fits: 257 nodes";
        }
    }
    EXPECT_EQ(set.Capacity(), 2048); // grown when the 259th needed a node
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint32_t probe = keys[i];
        ASSERT_EQ(set.Find(&probe), &keys[i]);
    }
}

TEST(THashV, LengthTakesPartInEquality)
{
    alignas(4) std::uint32_t a[3] = {12, 0x11111111, 0x22222222};
    alignas(4) std::uint32_t b[2] = {8, 0x11111111};
    alignas(4) std::uint32_t c[3] = {12, 0x11111111, 0x22222222};
    support::THashV set;
    set.Add(a);
    EXPECT_EQ(set.Find(b), nullptr);
    EXPECT_EQ(set.Find(c), a);
    set.Add(b);
    EXPECT_EQ(set.Find(b), b);
}

TEST(THashV, StoreReplacesAFoundEntryOrAddsToTheSearchedBucket)
{
    alignas(4) std::uint32_t a[2] = {8, 5};
    alignas(4) std::uint32_t a2[2] = {8, 5};
    alignas(4) std::uint32_t d[2] = {8, 6};
    support::THashV set;
    EXPECT_EQ(set.Find(a), nullptr);
    set.Store(a);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Find(a2), a);
    set.Store(a2);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Find(a), a2);
    EXPECT_EQ(set.Find(d), nullptr);
    set.Store(d);
    EXPECT_EQ(set.Find(d), d);
    EXPECT_EQ(set.Count(), 2);
}

TEST(THashV, StoreGrowsAndStillFindsEverything)
{
    std::vector<std::uint32_t> keys(2 * 3000);
    support::THashV set;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        std::uint32_t *k = &keys[2 * i];
        k[0] = 8;
        k[1] = i;
        ASSERT_EQ(set.Find(k), nullptr);
        set.Store(k);
    }
    for (std::uint32_t i = 0; i < 3000; ++i) {
        const std::uint32_t probe[2] = {8, i};
        ASSERT_EQ(set.Find(probe), &keys[2 * i]);
    }
}

} // namespace
