// SPDX-License-Identifier: GPL-3.0-or-later
#include "cluster/stop_signals.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <pthread.h>
#include <signal.h>

namespace cli {

namespace {

// The one set used both to block and to unblock the stop signals.
sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void BlockStopSignals()
{
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Blocked signals stay pending, so polling finds them; SIGTERM is reported first when both are
// waiting.
int PendingStop()
{
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : {SIGTERM, SIGINT}) {
        if (sigismember(&pending, signal))
            return signal;
    }
    return 0;
}

void EndBySignal(int signal)
{
    // Restores the default action and unblocks, so the raise ends the process by the signal; _Exit
    // with 128 + signal covers a raise that returns.
    std::signal(signal, SIG_DFL);
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace cli
