// SPDX-License-Identifier: GPL-3.0-or-later
#include "hash_set.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

namespace support {
namespace {

// Odd constants with their bits spread evenly (the primes of xxHash64's rounds
// and the two multipliers of MurmurHash3's 64-bit finalizer).
constexpr std::uint64_t kWordFactor = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kStateFactor = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kAvalanche1 = 0xFF51AFD7ED558CCDull;
constexpr std::uint64_t kAvalanche2 = 0xC4CEB9FE1A85EC53ull;

// The last n < 8 bytes as a word, zero-padded.
std::uint64_t TailWord(const std::uint8_t *p, std::size_t n)
{
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
}

// One word into the running state: what came before is rotated and multiplied
// along with it, so the same word at another place gives another state.
std::uint64_t Round(std::uint64_t state, std::uint64_t word)
{
    return std::rotl(state + word * kWordFactor, 31) * kStateFactor;
}

// Each xor-shift folds high bits into low ones and each multiply carries low bits upward, so the
// top 32 bits kept by HashKey depend on the whole state.
std::uint64_t Avalanche(std::uint64_t h)
{
    h ^= h >> 33;
    h *= kAvalanche1;
    h ^= h >> 33;
    h *= kAvalanche2;
    h ^= h >> 33;
    return h;
}

bool EqualFixed(const void *stored, const void *key, std::size_t length)
{
    return std::memcmp(stored, key, length) == 0;
}

bool EqualVariable(const void *stored, const void *key, std::size_t length)
{
    // The length words take part in the comparison; comparing them first keeps
    // the byte comparison inside the shorter key.
    if (THashV::KeyLengthOf(stored) != length)
        return false;
    return std::memcmp(stored, key, length) == 0;
}

// Length callbacks for Grow, which must rehash stored keys without knowing their set's type.
std::size_t FixedLength(const void *, std::size_t fixed)
{
    return fixed;
}

std::size_t VariableLength(const void *key, std::size_t)
{
    return THashV::KeyLengthOf(key);
}

} // namespace

std::uint32_t HashKey(std::span<const std::byte> key)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(key.data());
    const std::size_t length = key.size();
    // Seeding with the length separates keys that differ only by trailing zero bytes: "ab" and
    // "ab\0" pad to the same tail word but start from different states.
    std::uint64_t h = kStateFactor + length * kWordFactor;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t w;
        // memcpy reads each word without any alignment requirement on the key.
        std::memcpy(&w, p + i, 8);
        h = Round(h, w);
    }
    if (i < length)
        h = Round(h, TailWord(p + i, length - i));
    return static_cast<std::uint32_t>(Avalanche(h) >> 32);
}

void THashTable::CreateTables(int capacity)
{
    FreeTables();
    if (capacity <= 0)
        capacity = 100;
    m_capacity = capacity;
    // Capacity 1024 gives 2048 buckets and 257 nodes; the default 100 gives 200 buckets and 26
    // nodes. Running out of nodes also triggers growth.
    m_bucketCount = 2u * static_cast<std::uint32_t>(capacity);
    m_nodeCapacity = capacity / 4 + 1;
    // The trailing () zeroes the arrays, so every slot starts empty.
    m_buckets = new std::uintptr_t[m_bucketCount]();
    m_nodes = new Node[static_cast<std::size_t>(m_nodeCapacity)]();
}

void THashTable::FreeTables()
{
    delete[] m_buckets;
    delete[] m_nodes;
    m_buckets = nullptr;
    m_nodes = nullptr;
    m_count = m_capacity = 0;
    m_bucketCount = 0;
    m_nodeCapacity = m_nodesUsed = 0;
    m_lastBucket = 0;
    // Clearing the last search keeps Store from writing through a slot in freed tables.
    m_lastFound = nullptr;
}

const void *THashTable::FindImpl(const void *key, std::size_t length, EqualFn equal)
{
    // The first search on a set without tables creates them for 1024 keys.
    if (!m_buckets)
        CreateTables(1024);
    // The bucket is kept for Store, which inserts there when nothing was found.
    m_lastBucket = BucketOf(HashKey({static_cast<const std::byte *>(key), length}), m_bucketCount);
    m_lastFound = nullptr;
    std::uintptr_t *field = &m_buckets[m_lastBucket];
    while (*field != 0) {
        // A tagged slot is a node: its key is compared, then the chain continues with what it
        // displaced, newest key first.
        if (*field & 1) {
            Node *node = reinterpret_cast<Node *>(*field & ~std::uintptr_t(1));
            if (equal(reinterpret_cast<const void *>(node->key), key, length)) {
                m_lastFound = &node->key;
                return reinterpret_cast<const void *>(node->key);
            }
            field = &node->displaced;
        } else {
            // An untagged value is the last key of the chain, so a mismatch ends the search.
            if (equal(reinterpret_cast<const void *>(*field), key, length)) {
                m_lastFound = field;
                return reinterpret_cast<const void *>(*field);
            }
            return nullptr;
        }
    }
    return nullptr;
}

void THashTable::InsertAt(std::uint32_t bucket, const void *key)
{
    const auto value = reinterpret_cast<std::uintptr_t>(key);
    assert((value & 1) == 0 && "hash set keys must sit at even addresses");
    assert(m_nodesUsed < m_nodeCapacity || m_buckets[bucket] == 0);
    ++m_count;
    std::uintptr_t &slot = m_buckets[bucket];
    // An empty slot takes the key itself; otherwise a node takes the old slot value and the new
    // key and the slot points to the node with bit 1 set: a bucket holding A, given B, becomes
    // node{A, B}.
    if (slot == 0) {
        slot = value;
        return;
    }
    Node &node = m_nodes[m_nodesUsed++];
    node.displaced = slot;
    node.key = value;
    slot = reinterpret_cast<std::uintptr_t>(&node) | 1;
}

void THashTable::AddImpl(const void *key, std::size_t length, EqualFn equal)
{
    // Growth comes first because it changes the bucket count the hash is mapped onto.
    if (NeedsGrowth())
        Grow(equal, equal == EqualFixed ? FixedLength : VariableLength, length);
    InsertAt(BucketOf(HashKey({static_cast<const std::byte *>(key), length}), m_bucketCount), key);
}

void THashTable::Grow(EqualFn equal, std::size_t (*lengthOf)(const void *, std::size_t),
                      std::size_t fixedLength)
{
    // A set without tables starts at 1024; otherwise the capacity doubles.
    const int newCapacity = m_buckets ? 2 * m_capacity : 1024;
    if (m_count == 0) {
        CreateTables(newCapacity);
        return;
    }
    THashTable fresh;
    // Every key is re-added to a separate table that is then swapped in; fresh's destructor frees
    // only what the swap gave it, the nulls left by FreeTables.
    fresh.CreateTables(newCapacity);
    for (std::uint32_t b = 0; b < m_bucketCount; ++b) {
        std::uintptr_t value = m_buckets[b];
        while (value != 0) {
            std::uintptr_t key = value;
            if (value & 1) {
                const Node *node = reinterpret_cast<const Node *>(value & ~std::uintptr_t(1));
                key = node->key;
                value = node->displaced;
            } else {
                value = 0;
            }
            const void *k = reinterpret_cast<const void *>(key);
            fresh.AddImpl(k, lengthOf(k, fixedLength), equal);
        }
    }
    FreeTables();
    std::swap(m_count, fresh.m_count);
    std::swap(m_capacity, fresh.m_capacity);
    std::swap(m_buckets, fresh.m_buckets);
    std::swap(m_bucketCount, fresh.m_bucketCount);
    std::swap(m_nodes, fresh.m_nodes);
    std::swap(m_nodeCapacity, fresh.m_nodeCapacity);
    std::swap(m_nodesUsed, fresh.m_nodesUsed);
}

void THashF::SetKeyLength(int keyLength)
{
    // A negative length becomes 0; the tail is the rest after 4-byte groups, 2 for a length of 10.
    m_keyLength = keyLength < 0 ? 0 : keyLength;
    m_tailBytes = m_keyLength % 4;
}

void THashF::Recreate(int keyLength, int capacity)
{
    Clear();
    SetKeyLength(keyLength);
    CreateTables(capacity);
}

const void *THashF::Find(const void *key)
{
    return FindImpl(key, static_cast<std::size_t>(m_keyLength), EqualFixed);
}

void THashF::Add(const void *key)
{
    AddImpl(key, static_cast<std::size_t>(m_keyLength), EqualFixed);
}

void THashF::Clear()
{
    FreeTables();
}

std::uint32_t THashV::KeyLengthOf(const void *key)
{
    std::uint32_t n;
    // memcpy reads the length in machine byte order at any even address.
    std::memcpy(&n, key, sizeof n);
    return n;
}

const void *THashV::Find(const void *key)
{
    return FindImpl(key, KeyLengthOf(key), EqualVariable);
}

void THashV::Add(const void *key)
{
    AddImpl(key, KeyLengthOf(key), EqualVariable);
}

void THashV::Store(const void *key)
{
    // After a successful Find the entry is replaced in place, with no new node.
    if (m_lastFound) {
        *m_lastFound = reinterpret_cast<std::uintptr_t>(key);
        return;
    }
    if (NeedsGrowth()) {
        Grow(EqualVariable, VariableLength, 0);
        // Growth rebuilt the buckets, so the bucket from the earlier Find is stale; searching
        // again recomputes it.
        FindImpl(key, KeyLengthOf(key), EqualVariable);
    }
    InsertAt(m_lastBucket, key);
}

} // namespace support
