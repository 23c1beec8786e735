// SPDX-License-Identifier: GPL-3.0-or-later
// Makes writes fail part-way, as on a full disk, for the superuser too: a
// limit on the size of written files while the object lives (POSIX only).
#pragma once

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Past the limit a write fails instead of raising SIGXFSZ.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool Active() const { return m_active; }

  private:
    struct rlimit m_saved
    {};
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};

} // namespace testing_support
#endif
