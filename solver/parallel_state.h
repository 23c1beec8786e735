// SPDX-License-Identifier: GPL-3.0-or-later
// The shared state of a search on several threads (parallel_search.cpp):
// the segments of the search order in their list and what the threads found
// in them. Private to the solver.
#pragma once

#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

namespace solver {

// Counters of a part of the search.
struct TCounts
{
    std::uint64_t nodes = 0;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
    std::uint64_t counted = 0; // fillings counted, when counting only

    TCounts &operator+=(const TCounts &o)
    {
        nodes += o.nodes;
        typeDeadEnds += o.typeDeadEnds;
        cellDeadEnds += o.cellDeadEnds;
        counted += o.counted;
        return *this;
    }
};

struct TSolver::TSegment
{
    enum class State
    {
        Open,    // nobody has searched it yet
        Running, // a worker searches it
        Done,    // searched; what it found may still wait to be recorded
    };

    TPosition start;
    TPosition end; // empty: to the end of the tree
    State state = State::Open;
    // Found and not yet recorded: per filling its cells and their canonical
    // form, the segment's counters when it was found and its path.
    std::vector<std::uint8_t> fillings;
    std::vector<TCounts> marks;
    std::vector<std::int32_t> paths;
    std::int64_t pending = 0; // fillings handed over and not yet recorded
    TCounts counts;           // Done: the whole segment's; Running: at the last report
    // Progress: the fractions of the search order where the segment starts,
    // ends, and where its worker last was.
    double startFraction = 0.0;
    double endFraction = 1.0;
    double reached = 0.0;
};

struct TSolver::TParallel
{
    std::mutex mutex;
    std::condition_variable changed;
    std::list<TSegment> segments;         // in search order, from the first not fully recorded
    int running = 0;                      // workers inside a segment
    std::atomic<int> wanted{0};           // threads waiting for a split, and the far ones
    int far = 0;                          // searches that would rather have work before theirs
    std::atomic<std::uint64_t> splits{0}; // splits so far
    std::atomic<std::int64_t> waiting{0}; // fillings found and not recorded
    std::atomic<int> solutions{0};        // solutions recorded so far
    std::int64_t waitingBound = 0;        // fillings that may wait at most
    TCounts recorded;                     // counters of the segments recorded and dropped
    double recordedFraction = 0.0;
    std::chrono::steady_clock::time_point lastReport = std::chrono::steady_clock::now();
    bool failed = false;   // a worker ran out of memory
    bool finished = false; // every segment recorded, or the search stopped
    // The filling at which the recording reached the limit
    bool atLimit = false;
    TCounts limitCounts;
    TPosition limitPath;

    // Whether the search of `s` should wait: the fillings waiting before it
    // (with `extra` more in it) could reach the limit by themselves, or, unless
    // it is the first, the fillings waiting have reached their bound. The lock
    // is held.
    bool HoldsBack(std::list<TSegment>::const_iterator s, int limit, std::int64_t extra = 0) const
    {
        if (s != segments.begin() && waiting.load(std::memory_order_relaxed) >= waitingBound)
            return true;
        std::int64_t before = extra;
        for (auto it = segments.begin(); it != s; ++it)
            before += it->pending;
        return before >= limit - solutions.load(std::memory_order_relaxed);
    }
    // The first running segment (end() if none); the lock is held.
    std::list<TSegment>::iterator FirstRunning()
    {
        return std::find_if(segments.begin(), segments.end(),
                            [](const TSegment &s) { return s.state == TSegment::State::Running; });
    }
    // Whether any search could have to wait; no lock needed.
    bool MayHoldBack(int limit) const
    {
        const std::int64_t waits = waiting.load(std::memory_order_relaxed);
        return waits >= waitingBound || waits >= limit - solutions.load(std::memory_order_relaxed);
    }
};

} // namespace solver
