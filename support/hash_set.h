// SPDX-License-Identifier: GPL-3.0-or-later
// Hash sets that hold pointers to keys kept alive by their users: THashF for
// keys of one fixed byte length, THashV for keys that start with their own
// 32-bit length. The sets never copy or free keys and have no removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace support {

// A hash of the key's bytes in which both a byte's value and its place count:
// the state starts from the length, each 8-byte word (a short tail
// zero-padded) is multiplied and added to it, and the state is rotated and
// multiplied after each word; a final avalanche spreads every bit of the state
// over the 32 bits returned. Keys made of the same words in another order
// therefore spread like any other keys. Words are read in the machine's byte
// order: the values serve sets in memory and are never stored.
std::uint32_t HashKey(std::span<const std::byte> key);

// Upper 32 bits of hash * bucketCount: a bucket from 0 to bucketCount - 1.
inline std::uint32_t BucketOf(std::uint32_t hash, std::uint32_t bucketCount)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(hash) * bucketCount) >> 32);
}

// Buckets, overflow nodes and growth shared by both sets. A bucket slot is 0,
// a key pointer, or a node pointer with its lowest bit set; a node holds the
// slot value it displaced (the rest of the chain) and one key. Keys must sit at
// even addresses.
class THashTable
{
  public:
    THashTable() = default;
    ~THashTable() { FreeTables(); }
    THashTable(const THashTable &) = delete;
    THashTable &operator=(const THashTable &) = delete;

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    std::uint32_t BucketCount() const { return m_bucketCount; }
    int NodeCapacity() const { return m_nodeCapacity; }
    int NodesUsed() const { return m_nodesUsed; }
    bool HasTables() const { return m_buckets != nullptr; }
    // Bucket that the last search hashed to.
    std::uint32_t LastBucket() const { return m_lastBucket; }

  protected:
    struct Node
    {
        std::uintptr_t displaced; // the rest of the chain: a key or a tagged node
        std::uintptr_t key;
    };

    using EqualFn = bool (*)(const void *stored, const void *key, std::size_t length);

    // Empty tables for the capacity (<= 0 means 100); drops any keys.
    void CreateTables(int capacity);
    void FreeTables();

    const void *FindImpl(const void *key, std::size_t length, EqualFn equal);
    // Stores without looking for an equal key (grows first when full).
    void AddImpl(const void *key, std::size_t length, EqualFn equal);
    // Growth: a set without keys gets new tables, otherwise every key moves to
    // tables of twice the capacity, bucket by bucket and each chain from its head.
    void Grow(EqualFn equal, std::size_t (*lengthOf)(const void *key, std::size_t fixed),
              std::size_t fixedLength);
    bool NeedsGrowth() const { return m_count >= m_capacity || m_nodesUsed >= m_nodeCapacity; }
    void InsertAt(std::uint32_t bucket, const void *key);

    // Tables
    int m_count = 0;
    int m_capacity = 0;
    std::uintptr_t *m_buckets = nullptr;
    std::uint32_t m_bucketCount = 0;
    Node *m_nodes = nullptr;
    int m_nodeCapacity = 0;
    int m_nodesUsed = 0;

    // Last search
    std::uint32_t m_lastBucket = 0;
    std::uintptr_t *m_lastFound = nullptr; // slot or node field holding the key found
};

// Keys of `KeyLength()` bytes.
class THashF : public THashTable
{
  public:
    explicit THashF(int keyLength = 0) { SetKeyLength(keyLength); }

    // Clear, set the key length and create empty tables for the capacity
    // (<= 0 means 100).
    void Recreate(int keyLength, int capacity);
    // The stored key equal to `key` over the key length, or nullptr.
    const void *Find(const void *key);
    void Add(const void *key);
    // Frees the tables; the key length stays.
    void Clear();

    int KeyLength() const { return m_keyLength; }
    int TailBytes() const { return m_tailBytes; }

  private:
    void SetKeyLength(int keyLength);
    int m_keyLength = 0;
    int m_tailBytes = 0; // key length mod 4
};

// Keys that begin with a 32-bit length n (bytes, the length word included);
// two keys are equal when their first n bytes are equal.
class THashV : public THashTable
{
  public:
    const void *Find(const void *key);
    void Add(const void *key);
    // Right after a Find of an equal key: the found entry now points to `key`,
    // or, when nothing was found, `key` is added to the bucket Find hashed to.
    void Store(const void *key);
    void Clear() { FreeTables(); }

    static std::uint32_t KeyLengthOf(const void *key);
};

} // namespace support
