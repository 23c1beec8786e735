// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "cluster/stop_signals.h"

#include <mpi.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace cluster {

namespace {

// Prefix of every line that Abort writes to standard error.
constexpr const char *kProgram = "plenix3d-mpi";

// Any code other than MPI_SUCCESS ends the whole run with exit status 2, naming the step, this
// rank and MPI's own text for the code.
void Check(int code, const char *what)
{
    if (code == MPI_SUCCESS)
        return;
    char text[MPI_MAX_ERROR_STRING];
    int length = 0;
    MPI_Error_string(code, text, &length);
    Abort(std::string(what) + " failed on rank " + std::to_string(Rank()) + ": " +
              std::string(text, static_cast<std::size_t>(length)),
          2);
}

// Receives the message that a probe has already found. The probe's status gives its size, source
// and tag, so the buffer is sized exactly before MPI_Recv takes that very message.
TMessage Take(const MPI_Status &status)
{
    int size = 0;
    MPI_Get_count(&status, MPI_BYTE, &size);
    TMessage message;
    message.source = status.MPI_SOURCE;
    message.tag = static_cast<Tag>(status.MPI_TAG);
    // Messages that say something only by their tag arrive with a count of 0 and leave the bytes
    // empty.
    message.bytes.resize(static_cast<std::size_t>(size));
    Check(MPI_Recv(message.bytes.data(), size, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG,
                   MPI_COMM_WORLD, MPI_STATUS_IGNORE),
          "receiving a message");
    return message;
}

} // namespace

int Rank()
{
    int rank = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    return rank;
}

int Ranks()
{
    int ranks = 1;
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    return ranks;
}

void Send(int rank, Tag tag, std::string_view bytes)
{
    // MPI counts are int, so a message of more than INT_MAX bytes ends the run instead of being
    // cut short.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        Abort("rank " + std::to_string(Rank()) + ": a message of " + std::to_string(bytes.size()) +
                  " bytes is too large to send (use a smaller --limit)",
              2);
    Check(MPI_Send(bytes.data(), static_cast<int>(bytes.size()), MPI_BYTE, rank,
                   static_cast<int>(tag), MPI_COMM_WORLD),
          "sending a message");
}

std::optional<TMessage> Poll()
{
    int waiting = 0;
    MPI_Status status;
    Check(MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &waiting, &status),
          "looking for messages");
    if (!waiting)
        return std::nullopt;
    return Take(status);
}

// Probes only `rank`, so messages from other ranks stay queued. Between empty probes it checks for
// a pending SIGINT or SIGTERM and sleeps through Pause, so a waiting rank can still be ended by a
// signal.
TMessage Receive(int rank)
{
    for (;;) {
        int waiting = 0;
        MPI_Status status;
        Check(MPI_Iprobe(rank, MPI_ANY_TAG, MPI_COMM_WORLD, &waiting, &status),
              "waiting for a message");
        if (waiting)
            return Take(status);
        if (const int signal = cli::PendingStop())
            cli::EndBySignal(signal);
        Pause();
    }
}

bool Waiting(int rank, Tag tag)
{
    int waiting = 0;
    // Probing with MPI_STATUS_IGNORE does not take the message; a later Poll or Receive still gets
    // it.
    Check(MPI_Iprobe(rank, static_cast<int>(tag), MPI_COMM_WORLD, &waiting, MPI_STATUS_IGNORE),
          "looking for messages");
    return waiting != 0;
}

void Pause()
{
    std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// Collective: every rank must call the Broadcasts in the same order. The size goes first as a
// 64-bit value so the other ranks can resize before the second broadcast fills the bytes; on rank
// 0 the resize keeps the string as it is.
void Broadcast(std::string &bytes)
{
    std::uint64_t size = bytes.size();
    Check(MPI_Bcast(&size, 1, MPI_UINT64_T, kCoordinator, MPI_COMM_WORLD), "broadcasting");
    // Checked on every rank once the size has arrived, before any int count is formed from it.
    if (size > static_cast<std::uint64_t>(INT_MAX))
        Abort("a task of " + std::to_string(size) + " bytes is too large to send", 2);
    bytes.resize(static_cast<std::size_t>(size));
    Check(MPI_Bcast(bytes.data(), static_cast<int>(size), MPI_BYTE, kCoordinator, MPI_COMM_WORLD),
          "broadcasting");
}

void Broadcast(int &value)
{
    Check(MPI_Bcast(&value, 1, MPI_INT, kCoordinator, MPI_COMM_WORLD), "broadcasting");
}

void Abort(const std::string &message, int status)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    std::fflush(stderr);
    MPI_Abort(MPI_COMM_WORLD, status);
    // Keeps Abort from returning, as [[noreturn]] requires, should MPI_Abort come back.
    std::_Exit(status);
}

} // namespace cluster
