// SPDX-License-Identifier: GPL-3.0-or-later
// The messages between the processes of plenix3d-mpi. Each is an MPI send of
// bytes: a job or a job result in the search file layout (search_file.h), or
// nothing for the messages that only say something by their tag. Waiting
// polls with short sleeps instead of MPI's busy wait, so that a process that
// waits leaves its cores to the searches beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cluster {

inline constexpr int kCoordinator = 0; // the rank that hands out the jobs and merges

enum class Tag : int
{
    Ask = 1,    // searcher -> coordinator: ready for a job (empty)
    Job = 2,    // coordinator -> searcher: a job file
    Result = 3, // searcher -> coordinator: the result file of its job, and ready for the next
    Stop = 4,   // coordinator -> searcher: no more jobs; leave the one searched (empty)
    Done = 5,   // searcher -> coordinator: stopped, nothing more will come (empty)
};

struct TMessage
{
    int source = 0;
    Tag tag = Tag::Ask;
    std::string bytes;
};

int Rank();
int Ranks();

// Sends the bytes to `rank`; ends the run when they do not fit in one message.
void Send(int rank, Tag tag, std::string_view bytes = {});
// A message that is waiting, from any rank (nothing when none is).
std::optional<TMessage> Poll();
// Waits for the next message from `rank`; a stop signal ends the process.
TMessage Receive(int rank);
// Whether a message with this tag from `rank` is waiting (it stays waiting).
bool Waiting(int rank, Tag tag);
// Sleeps a moment: what a loop does when nothing came.
void Pause();

// The coordinator's bytes to every other rank; `bytes` is filled on those.
void Broadcast(std::string &bytes);
void Broadcast(int &value);

// Ends every process of the run: the message on standard error, then MPI_Abort
// with `status`, which mpirun returns.
[[noreturn]] void Abort(const std::string &message, int status);

} // namespace cluster
