// SPDX-License-Identifier: GPL-3.0-or-later
// Growable array of pointers: the solver collects the placements of one figure
// type in it before copying them to their final place.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>

namespace support {

template <class T>
class TAr
{
  public:
    TAr() = default;
    ~TAr() { std::free(m_items); }
    TAr(const TAr &) = delete;
    TAr &operator=(const TAr &) = delete;

    // Appends; the capacity becomes 1024 when it was 0 and doubles otherwise.
    void Push(T *item)
    {
        if (m_count == m_capacity) {
            const int capacity = m_capacity == 0 ? 1024 : 2 * m_capacity;
            void *grown = std::realloc(m_items, sizeof(T *) * static_cast<std::size_t>(capacity));
            if (!grown)
                throw std::bad_alloc();
            m_items = static_cast<T **>(grown);
            m_capacity = capacity;
        }
        m_items[m_count++] = item;
    }

    // Count 0; the storage stays.
    void Clear() { m_count = 0; }

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    T *operator[](int i) const { return m_items[i]; }
    T *const *Items() const { return m_items; }

  private:
    T **m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};

} // namespace support
