// SPDX-License-Identifier: GPL-3.0-or-later
#include "mem_pool.h"

#include <cstring>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define PLENIX_POOL_MMAP 1
#endif

namespace support {
namespace {

// Each block starts with its Block header, and its usable space begins kHeader bytes later. An
// ordinary block therefore offers kBlockSize - 32 bytes, and the static_assert in NewBlock checks
// that the header fits.
constexpr std::size_t kHeader = 32; // room for the block header, keeps 16-byte alignment

std::uintptr_t AlignUp(std::uintptr_t p, std::size_t align)
{
    // align must be a power of two. For example, p = 0x1005 and align = 8 give 0x100C & ~7 =
    // 0x1008, while an already aligned p stays as it is.
    return (p + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
}

// Committed read-write memory straight from the operating system: pages are
// only backed once touched, so a mostly unused block costs little.
void *SystemAlloc(std::size_t bytes)
{
#if defined(_WIN32)
    return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#elif defined(PLENIX_POOL_MMAP)
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
#else
    // Without mmap or VirtualAlloc, blocks come from aligned new, which returns nullptr on failure
    // instead of throwing.
    return ::operator new(bytes, std::align_val_t(16), std::nothrow);
#endif
}

// bytes must equal what SystemAlloc was given because munmap needs the length; ReleaseAll
// recomputes it as usable + kHeader.
void SystemFree(void *p, std::size_t bytes)
{
#if defined(_WIN32)
    (void)bytes;
    VirtualFree(p, 0, MEM_RELEASE);
#elif defined(PLENIX_POOL_MMAP)
    munmap(p, bytes);
#else
    (void)bytes;
    ::operator delete(p, std::align_val_t(16));
#endif
}

} // namespace

TMem::Block *TMem::NewBlock(std::size_t usable)
{
    static_assert(sizeof(Block) <= kHeader);
    const std::size_t bytes = usable + kHeader;
    // bytes < usable catches the wrap of usable + kHeader. The limit test subtracts only after
    // bytes <= m_limit is known, so it cannot wrap either. With a 100 MiB limit and 90 MiB held, a
    // 16 MiB block fails because 90 > 84.
    if (bytes < usable || (m_limit != 0 && (bytes > m_limit || m_blockBytes > m_limit - bytes))) {
        Fail();
        return nullptr;
    }
    void *raw = SystemAlloc(bytes);
    if (!raw) {
        Fail();
        return nullptr;
    }
    auto *block = static_cast<Block *>(raw);
    block->next = nullptr;
    block->prev = nullptr;
    block->usable = usable;
    // The accounting includes header bytes, matching what was taken from the system.
    m_blockBytes += bytes;
    ++m_blockCount;
    return block;
}

void TMem::Fail()
{
    // The failure is only recorded; the caller reports it.
    m_failed = true;
}

void *TMem::Alloc(std::size_t size, std::size_t align)
{
    if (align < 4)
        align = 4;
    if (m_current) {
        const std::uintptr_t start = AlignUp(m_cursor, align);
        // start <= m_end covers alignment pushing past the end, and comparing against m_end -
        // start avoids overflow in start + size.
        if (start <= m_end && size <= m_end - start) {
            m_cursor = start + size;
            return reinterpret_cast<void *>(start);
        }
    }
    const std::size_t ordinary = kBlockSize - kHeader;
    // The block base is only 16-aligned, so a stricter alignment reserves align extra bytes. For
    // example, size 16 MiB with align 64 exceeds kBlockSize - 32 - 64 and gets its own block of
    // size + 64.
    if (size > ordinary - (align > 16 ? align : 0)) {
        // A block of its own, linked behind the first block so that the current
        // block keeps serving the small requests.
        Block *big = NewBlock(size + (align > 16 ? align : 0));
        if (!big)
            return nullptr;
        // On an empty pool the big block becomes current with no room left, so the next small
        // request appends an ordinary block.
        if (!m_first) {
            m_first = m_current = big;
            const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(big) + kHeader;
            m_cursor = m_end = base + big->usable;
            return reinterpret_cast<void *>(AlignUp(base, align));
        }
        // The big block is linked right after the head, and m_current is left unchanged.
        big->prev = m_first;
        big->next = m_first->next;
        if (m_first->next)
            m_first->next->prev = big;
        m_first->next = big;
        return reinterpret_cast<void *>(
            AlignUp(reinterpret_cast<std::uintptr_t>(big) + kHeader, align));
    }
    // Any room left in the previous current block is abandoned.
    Block *block = NewBlock(ordinary);
    if (!block)
        return nullptr;
    if (!m_first) {
        m_first = block;
    } else {
        // Append at the end of the chain, after any block of its own.
        Block *last = m_current;
        // Big blocks may sit after the current block, so the walk finds the true tail.
        while (last->next)
            last = last->next;
        block->prev = last;
        last->next = block;
    }
    m_current = block;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(block) + kHeader;
    const std::uintptr_t start = AlignUp(base, align);
    m_cursor = start + size;
    m_end = base + block->usable;
    return reinterpret_cast<void *>(start);
}

void *TMem::AllocZero(std::size_t size, std::size_t align)
{
    void *p = Alloc(size, align);
    // A zero-size request still returns a pointer; only the clearing is skipped.
    if (p && size)
        std::memset(p, 0, size);
    return p;
}

void *TMem::Dup(std::span<const std::byte> source, std::size_t align)
{
    void *p = Alloc(source.size(), align);
    if (p && !source.empty())
        std::memcpy(p, source.data(), source.size());
    return p;
}

void TMem::ReleaseAll()
{
    Block *block = m_first;
    while (block) {
        Block *next = block->next;
        // The length handed back is recomputed from the header, so it matches what NewBlock
        // allocated.
        SystemFree(block, block->usable + kHeader);
        block = next;
    }
    m_first = m_current = nullptr;
    m_cursor = m_end = 0;
    m_blockBytes = 0;
    m_blockCount = 0;
    // The failure flag is cleared, but the limit set by SetLimit is kept.
    m_failed = false;
}

} // namespace support
