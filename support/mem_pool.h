// SPDX-License-Identifier: GPL-3.0-or-later
// Block memory pool: many small allocations, none freed singly, everything
// released at once. The solver takes all data of one solve from such a pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace support {

class TMem
{
  public:
    static constexpr std::size_t kBlockSize = 16u << 20; // bytes per ordinary block

    TMem() = default;
    ~TMem() { ReleaseAll(); }
    TMem(const TMem &) = delete;
    TMem &operator=(const TMem &) = delete;

    // `size` bytes, the start aligned to `align` (a power of two, at least 4);
    // the memory is not cleared. A request that does not fit an ordinary block
    // gets a block of its own. Returns nullptr when the system refuses memory
    // or the limit would be passed, and remembers that (Failed); the pool
    // shows nothing, its user reports the shortage.
    void *Alloc(std::size_t size, std::size_t align = 4);
    void *AllocZero(std::size_t size, std::size_t align = 4);
    void *Dup(std::span<const std::byte> source, std::size_t align = 4);

    template <class T>
    T *AllocArray(std::size_t n)
    {
        return static_cast<T *>(Alloc(n * sizeof(T), alignof(T) < 4 ? 4 : alignof(T)));
    }
    template <class T>
    T *AllocArrayZero(std::size_t n)
    {
        return static_cast<T *>(AllocZero(n * sizeof(T), alignof(T) < 4 ? 4 : alignof(T)));
    }

    // Returns every block; the pool is empty and usable again.
    void ReleaseAll();

    // Largest total of block bytes the pool may hold (0: no limit but the system's).
    void SetLimit(std::size_t bytes) { m_limit = bytes; }
    // True once an allocation failed since the last ReleaseAll.
    bool Failed() const { return m_failed; }
    std::size_t BlockBytes() const { return m_blockBytes; }
    int BlockCount() const { return m_blockCount; }

  private:
    struct Block
    {
        Block *next;
        Block *prev;
        std::size_t usable; // bytes after the header
    };

    Block *NewBlock(std::size_t usable);
    void Fail();

    // Chain of blocks
    Block *m_first = nullptr;    // head of the chain
    Block *m_current = nullptr;  // block that allocations come from
    std::uintptr_t m_cursor = 0; // next free byte of the current block
    std::uintptr_t m_end = 0;    // end of the usable space of the current block

    // Accounting
    std::size_t m_limit = 0;
    std::size_t m_blockBytes = 0;
    int m_blockCount = 0;
    bool m_failed = false;
};

} // namespace support
