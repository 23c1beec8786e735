// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces the global operator new of the test binary that includes it (in one
// source file only), so that any one allocation can be made to fail: the code
// under test must then end cleanly. Include it in a binary of its own.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocation number at which operator new fails once (0: none), and the count.
std::atomic<long> g_failAt{0};
std::atomic<long> g_allocations{0};

void *Allocate(std::size_t size)
{
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == g_failAt.load(std::memory_order_relaxed))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void *operator new(std::size_t size)
{
    if (void *p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return Allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return Allocate(size);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace testing_support {

// Counts the allocations of fn, failing the one numbered failAt (0: none).
template <class Fn>
long CountAllocations(long failAt, Fn fn)
{
    g_allocations.store(0);
    g_failAt.store(failAt);
    fn();
    g_failAt.store(0);
    return g_allocations.load();
}

} // namespace testing_support
