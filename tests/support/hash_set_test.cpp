// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/hash_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <vector>

namespace {

// Keys of `length` bytes laid out every `stride` bytes (even, as the sets need).
struct KeyTable
{
    // Label passed to SCOPED_TRACE so that a failure names the table it came from.
    const char *name;
    // Number of bytes that are hashed and compared for each key; the bytes after it, up to the
    // stride, are zero padding.
    std::size_t length;
    std::size_t stride;
    std::vector<std::uint8_t> bytes;

    // Tables only ever grow by whole strides, so this division leaves no remainder.
    std::size_t Count() const { return bytes.size() / stride; }
    const std::uint8_t *Key(std::size_t i) const { return bytes.data() + i * stride; }
};

// Every order of seven different words of `wordBytes` bytes: keys made of the
// same words in other places, as the canonical forms of fillings are.
KeyTable WordOrders(const char *name, std::size_t wordBytes)
{
    // The stride rounds the length up to a multiple of 8: four-byte words give length 28 and
    // stride (28 + 7) / 8 * 8 = 32, and eight-byte words give 56 and 56.
    KeyTable table{name, 7 * wordBytes, (7 * wordBytes + 7) / 8 * 8, {}};
    // Starting from the sorted order lets next_permutation walk all 7! = 5040 orders before it
    // returns false, so each table holds 5040 keys.
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
    do {
        const std::size_t at = table.bytes.size();
        // resize zero-fills the new stride, which is where the padding after the key comes from.
        table.bytes.resize(at + table.stride);
        for (std::size_t k = 0; k < order.size(); ++k) {
            // Byte b of word j is 1 + j + 7 * b, so for word 2 of eight bytes that is 3, 10, 17,
            // ..., 52; no byte is zero and no two words are equal, so every order gives a
            // different key.
            for (std::size_t b = 0; b < wordBytes; ++b)
                table.bytes[at + k * wordBytes + b] =
                    static_cast<std::uint8_t>(1 + order[k] + 7 * b);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return table;
}

// A key of zeros and its copies with one byte set to 1..40, at every place,
// the short tail included.
KeyTable OneByteChanged()
{
    // The single zeroed key of 64 bytes starts the table; 61 is a multiple of neither 4 nor 8, so
    // the last bytes form a short tail, and the table ends with 1 + 61 * 40 = 2441 keys.
    KeyTable table{"one byte changed at each place", 61, 64, std::vector<std::uint8_t>(64)};
    for (std::size_t place = 0; place < 61; ++place) {
        for (int value = 1; value <= 40; ++value) {
            const std::size_t at = table.bytes.size();
            table.bytes.resize(at + table.stride);
            // Only one byte is set on a zeroed stride, so each key differs from the zero key at
            // exactly one place.
            table.bytes[at + place] = static_cast<std::uint8_t>(value);
        }
    }
    return table;
}

TEST(HashKey, SimilarKeysSpreadOverTheBucketsAndStayFindable)
{
    const KeyTable tables[] = {
        WordOrders("7 eight-byte words in every order", 8),
        WordOrders("7 four-byte words in every order", 4),
        OneByteChanged(),
    };
    for (const KeyTable &table : tables) {
        SCOPED_TRACE(table.name);
        const std::size_t n = table.Count();
        std::set<std::uint32_t> hashes;
        // Counts keys per bucket so that the longest chain can be checked.
        std::map<std::uint32_t, int> load;
        int longest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t h =
                support::HashKey(std::as_bytes(std::span(table.Key(i), table.length)));
            hashes.insert(h);
            longest =
                std::max(longest, ++load[support::BucketOf(h, static_cast<std::uint32_t>(2 * n))]);
        }
        // Every key in a table is expected to get its own 32-bit hash, with no collisions at all.
        EXPECT_EQ(hashes.size(), n);
        EXPECT_LE(longest, 8) << "keys per bucket at half load";

        // All but the last key stored: the set grew for their number alone and
        // finds each of them, and not the one left out.
        support::THashF set(static_cast<int>(table.length));
        // The set keeps pointers into the table's bytes, as the checks on Find show, so the table
        // has to outlive the set.
        for (std::size_t i = 0; i + 1 < n; ++i)
            set.Add(table.Key(i));
        EXPECT_EQ(set.Count(), static_cast<int>(n - 1));
        // Below 2n shows the set sized itself for the n - 1 keys it was given.
        EXPECT_LT(set.Capacity(), static_cast<int>(2 * n));
        std::vector<std::uint8_t> probe(table.length);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Probing with a copy means a hit has to come from the contents, and Find returns the
            // stored pointer, not the probe.
            std::memcpy(probe.data(), table.Key(i), table.length);
            ASSERT_EQ(set.Find(probe.data()), table.Key(i)) << "key " << i;
        }
        std::memcpy(probe.data(), table.Key(n - 1), table.length);
        EXPECT_EQ(set.Find(probe.data()), nullptr);
    }
}

TEST(HashKey, BucketOfScalesTheHashOntoTheBuckets)
{
    // These values agree with (h * buckets) >> 32: 0x80000000 * 200 >> 32 is 100, and 0xFFFFFFFF *
    // 200 >> 32 is 199.
    EXPECT_EQ(support::BucketOf(0xFFFFFFFFu, 200), 199u);
    EXPECT_EQ(support::BucketOf(0x80000000u, 200), 100u);
    EXPECT_EQ(support::BucketOf(0, 200), 0u);
}

TEST(THashF, RecreateWithoutCapacityMeans100)
{
    support::THashF set;
    // A capacity of 0 is taken as 100, which is expected to give twice as many buckets.
    set.Recreate(8, 0);
    EXPECT_EQ(set.Capacity(), 100);
    EXPECT_EQ(set.BucketCount(), 200u);
    EXPECT_EQ(set.NodeCapacity(), 26);
    EXPECT_EQ(set.KeyLength(), 8);
    EXPECT_EQ(set.TailBytes(), 0);
    // Clear drops the tables but keeps the key length, so the set can be filled again without
    // being told it.
    set.Clear();
    EXPECT_FALSE(set.HasTables());
    EXPECT_EQ(set.KeyLength(), 8);
}

TEST(THashF, FirstSearchCreatesTablesFor1024)
{
    support::THashF set(4);
    const std::uint32_t key = 42;
    // The set has no tables before this search; the search alone creates them for 1024.
    EXPECT_EQ(set.Find(&key), nullptr);
    EXPECT_EQ(set.Capacity(), 1024);
    EXPECT_EQ(set.NodeCapacity(), 257);
}

TEST(THashF, FindsEveryKeyAcrossGrowth)
{
    support::THashF set(8);
    std::vector<std::uint64_t> keys(5000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys are i * 7919 + 3, all different and all at least 3; the vector is never resized, so
        // the stored pointers stay valid.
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
    // Keeps only the words that fall in bucket 0 at both 2048 and 4096 buckets, so they still
    // share one bucket after the table doubles and the bucket keeps running out of nodes.
    for (std::uint32_t w = 0; keys.size() < 300; ++w) {
        if (support::BucketOf(support::HashKey(std::as_bytes(std::span(&w, 1))), 2048) == 0 &&
            support::BucketOf(support::HashKey(std::as_bytes(std::span(&w, 1))), 4096) == 0)
            keys.push_back(w);
    }
    const std::uint32_t probe0 = keys[0];
    // The result is ignored; the call is there only to create the tables.
    set.Find(&probe0); // tables for 1024: 2048 buckets, 257 nodes
    for (std::size_t i = 0; i < keys.size(); ++i) {
        set.Add(&keys[i]);
        // Index 257 is the 258th key.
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
    // The first word holds the key's size in bytes, 12 for three words and 8 for two, so b matches
    // a's start but not its length.
    alignas(4) std::uint32_t a[3] = {12, 0x11111111, 0x22222222};
    alignas(4) std::uint32_t b[2] = {8, 0x11111111};
    alignas(4) std::uint32_t c[3] = {12, 0x11111111, 0x22222222};
    support::THashV set;
    set.Add(a);
    EXPECT_EQ(set.Find(b), nullptr);
    // c is a different array with the same contents, so the hit returns a's address.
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
    // The test calls Find before each Store, since Store either replaces what the search found or
    // adds to the bucket it searched.
    EXPECT_EQ(set.Find(a), nullptr);
    set.Store(a);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Find(a2), a);
    set.Store(a2);
    EXPECT_EQ(set.Count(), 1);
    // Storing the equal key a2 swapped it in for a without adding a second entry.
    EXPECT_EQ(set.Find(a), a2);
    EXPECT_EQ(set.Find(d), nullptr);
    set.Store(d);
    EXPECT_EQ(set.Find(d), d);
    EXPECT_EQ(set.Count(), 2);
}

TEST(THashV, StoreGrowsAndStillFindsEverything)
{
    // All keys are two words, the size 8 and then i, and share one vector sized in advance, so the
    // pointers handed to Store never move.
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
