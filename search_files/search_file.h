// SPDX-License-Identifier: GPL-3.0-or-later
// The files that carry a search of a task in parts: a checkpoint (a search
// to go on with later), a job (one part of the search order, searched apart,
// on another machine perhaps) and a job result (what that search found). The
// three share one versioned binary layout, bound to the task's bytes and to
// the options that change the results, and end with a checksum; the reader
// refuses a file that is damaged, truncated, foreign, newer or of another
// task before anything of it is used.
#pragma once

#include "solver/solver.h"
#include "support/replacing_write.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace searchfiles {

inline constexpr std::uint32_t kVersion = 1;

enum class FileKind : std::uint8_t
{
    Checkpoint = 1,
    Job = 2,
    Result = 3,
};

// What the results of a search depend on: the task and the options.
struct TBinding
{
    std::uint64_t taskHash[2] = {0, 0}; // of the task's bytes (TaskHash)
    int mode = 0;                       // orientations solved with
    bool count = false;                 // counting only
    int limit = 0;                      // solutions kept (0 when counting)
    int cells = 0;                      // field cells: the size of a solution
    int figures = 0;                    // figures to place

    bool operator==(const TBinding &) const = default;
};

// 128 bits of hash of the task's bytes (two independent 64-bit mixes).
void TaskHash(std::string_view taskBytes, std::uint64_t hash[2]);

struct TSearchFile
{
    FileKind kind = FileKind::Checkpoint;
    TBinding binding;
    // Job and result: this job's number (0-based) of how many, and its part
    // of the search order.
    std::uint32_t job = 0;
    std::uint32_t jobs = 0;
    solver::TSearchState::TPart jobPart;
    // The search is over: a checkpoint of a run that ended, or a job searched
    // to its end or to the limit; `end` says how (solver::SolveEnd).
    bool ended = false;
    solver::SolveEnd end = solver::SolveEnd::Finished;
    double seconds = 0.0; // time searched so far, over all runs
    // The counters of what is searched, the progress, and (checkpoint) the
    // parts of the search order still to search, in order.
    solver::TSearchState state;
    // The solutions kept so far, in order, each as TSolver::Solution gives
    // it (binding.cells bytes: per field cell the task record of its figure
    // plus 1, so 2..figures + 1).
    std::vector<std::vector<std::uint8_t>> solutions;
};

enum class ReadError
{
    None,
    CannotRead, // the system's reason in `systemError`
    Foreign,    // not a file of this kind at all
    Newer,      // a later version of the layout
    Damaged,    // truncated, checksum wrong, or values out of range
    OutOfMemory,
};

std::string Encode(const TSearchFile &file);
// The checksum that a file's last 8 bytes hold, of the bytes before them.
std::uint64_t Checksum(std::string_view bytes);
// Fills `file` from the bytes; anything but None leaves `file` unspecified.
ReadError Decode(std::string_view bytes, TSearchFile &file);

// Through the replacing writer: the old file stays whole until the new one
// is complete. False with the errno in systemError. `fault` fails chosen steps
// of the write, for tests.
bool WriteSearchFile(const std::string &name, const TSearchFile &file, int *systemError,
                     const support::WriteFault &fault = {});
ReadError ReadSearchFile(const std::string &name, TSearchFile &file, int *systemError);
// An English sentence for a read error, naming the file.
std::string ReadErrorText(ReadError error, const std::string &name, int systemError);

// Why a file that was read cannot be used with this task and these options
// ("" when it can): another task, other options, another kind.
std::string BindingMismatch(const TSearchFile &file, FileKind expected, const TBinding &binding);

} // namespace searchfiles
