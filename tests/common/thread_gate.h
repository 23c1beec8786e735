// SPDX-License-Identifier: GPL-3.0-or-later
// A gate that a worker thread (a solve, an export) waits at until the test
// releases it; the test's thread meanwhile runs freely and can see whether
// the worker is held, so it acts on work that is certainly still running.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace testing_support {

class ThreadGate
{
  public:
    // On the worker's thread: waits until Release, or until `giveUp` (asked
    // every millisecond) is true. Returns at once once released.
    void Hold(const std::function<bool()> &giveUp = {})
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_released)
            return;
        m_held = true;
        while (!m_released && !(giveUp && giveUp()))
            m_wake.wait_for(lock, std::chrono::milliseconds(1));
        m_held = false;
    }
    bool Held() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_held;
    }
    void Release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

  private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_held = false;
    bool m_released = false;
};

} // namespace testing_support
