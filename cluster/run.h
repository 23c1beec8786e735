// SPDX-License-Identifier: GPL-3.0-or-later
// plenix3d-mpi: the command-line solver on the processes of an MPI run.
//
// Rank 0, the coordinator, reads and checks the task as plenix3d-solve does,
// sends its bytes to every rank, cuts the search order into many jobs
// (kJobsPerRank for each rank), hands them out one at a time to the ranks
// that ask, searches jobs itself on a thread of its own, and merges the
// results in job order into the results of one search, which it reports as
// plenix3d-solve would. Every rank searches its job with all its cores. Once
// the results merged reach the solution limit, no more jobs go out and the
// ranks leave the ones they search. A damaged result, or one of another job,
// ends the whole run through MPI_Abort with a message naming the rank.
#pragma once

#include <functional>
#include <string>

namespace cluster {

inline constexpr int kJobsPerRank = 64;

// What a test makes the searching ranks do wrong.
struct TFaults
{
    // Called with the bytes of each result before a rank other than 0 sends them.
    std::function<void(std::string &bytes)> beforeSend;
};

// The whole program between MPI_Init and MPI_Finalize; rank 0's exit status
// (the others return 0 unless the run is aborted).
int Run(int argc, char **argv, const TFaults &faults = {});

// main() of the program: MPI around Run, and the process's settings.
int Main(int argc, char **argv, const TFaults &faults = {});

} // namespace cluster
