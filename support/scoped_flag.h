// SPDX-License-Identifier: GPL-3.0-or-later
// Raises a flag for the life of a scope and restores its earlier value, so
// handlers can tell the program's own changes of controls from the user's.
#pragma once

namespace support {

class ScopedFlag
{
  public:
    explicit ScopedFlag(bool &flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~ScopedFlag() { m_flag = m_old; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

  private:
    bool &m_flag;
    bool m_old;
};

} // namespace support
