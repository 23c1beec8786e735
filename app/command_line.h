// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the solving programs (plenix3d-solve, plenix3d-mpi):
// options and help, the reading and check of the task, the checkpoints and
// the report of the results, so that each prints what plenix3d-solve prints
// for the same task and options.
#pragma once

#include "search_files/search_file.h"
#include "solver/solver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {
struct EditState;
class TTask;
} // namespace model

namespace cli {

// Exit status
inline constexpr int kSolved = 0;      // solutions found
inline constexpr int kNoFilling = 1;   // the check failed, or a finished search found nothing
inline constexpr int kFailed = 2;      // a file, usage or output error
inline constexpr int kOutOfMemory = 3; // memory ran out; the solutions found so far are reported

struct Options
{
    int limit = 0;     // 0: not given, solver::kMaxSolutions
    int rotation = -1; // -1: the task's own
    int threads = 0;   // 0: every core
    bool count = false;
    bool print = false;
    bool progress = false;
    bool stats = false;
    bool help = false;
    bool version = false;
    std::string svg;               // the sheet of all solutions
    std::string text;              // the solutions as --print prints them
    std::string checkpoint;        // written as the search goes and at its end
    double checkpointEvery = -1.0; // seconds between checkpoints (-1: kCheckpointEvery)
    std::string resume;            // the checkpoint to go on from
    std::string file;
    // Searches in parts (job files)
    int split = 0; // jobs to write into splitDir
    std::string splitDir;
    std::string job;   // a job file to search
    std::string out;   // its result
    std::string merge; // a folder of job results to merge
};

inline constexpr double kCheckpointEvery = 60.0; // seconds, as plenix3d-solve

// What sets the programs apart on the command line.
struct Program
{
    const char *name;  // in messages, usage and --version
    const char *usage; // the start of the usage line, before "[OPTION]... FILE.f3d"
    bool progress;     // takes --progress
    bool checkpoints;  // takes --checkpoint, --checkpoint-every and --resume
    bool parts;        // takes --split, --job, --out and --merge
};

// Fills the options from the arguments; a message and kFailed on an error, else -1.
int ParseArguments(const Program &program, int argc, char **argv, Options &options);
std::string HelpText(const Program &program);
// The message, the usage line and a pointer to --help on standard error; kFailed.
int UsageError(const Program &program, const std::string &problem);
// A file's message on standard error, in one line as the window's box says it:
// "message: file", then ": reason" when there is one.
void PrintFileMessage(const std::string &message, const std::string &file,
                      const std::string &reason = {});

// Standard output that remembers its first error, so that a full disk or a
// closed pipe (with SIGPIPE ignored; by default it ends the program quietly)
// never passes for a complete result.
class Output
{
  public:
    void Put(std::string_view text);
    bool Failed() const { return m_error != 0; }
    // Writes out what is buffered, before anything else writes to the same descriptor.
    void Flush();
    // Flushes and closes standard output; false, with a message, after any error.
    bool Close(const Program &program);

  private:
    int m_error = 0;
};

// Everything before the search: the arguments, --help and --version, the
// options against each other, the processor, the task file (read into `task`
// and `edit`, with the rotation of the options applied) and its check. An exit status when
// the program ends here (messages on standard error, the help on standard
// output), nothing when the task is ready to solve.
std::optional<int> PrepareTask(const Program &program, int argc, char **argv, Options &options,
                               model::TTask &task, model::EditState &edit);

// The solver set up with the options' limit, counting and threads.
void ApplyOptions(const Options &options, solver::TSolver &solver);
// What the results of a search of the task with the solver's options depend
// on, for the search files (task read, options applied).
searchfiles::TBinding BindingOf(const model::TTask &task, const model::EditState &edit,
                                const solver::TSolver &solver);

// The checkpoint of --resume, read and checked against the task and options.
// An exit status, with the message on standard error, when it cannot be used.
std::optional<int> ReadResume(const Program &program, const Options &options,
                              const searchfiles::TBinding &binding, searchfiles::TSearchFile &file);
// Writes the checkpoint of --checkpoint through the replacing writer; false,
// with the file and the system's reason on standard error, when it cannot.
bool WriteCheckpoint(const Program &program, const Options &options,
                     const searchfiles::TSearchFile &file);
// The solutions the solver keeps, as a search file holds them.
std::vector<std::vector<std::uint8_t>> KeptSolutions(const solver::TSolver &solver);
// The checkpoint of a search that has ended, from what the solver holds.
searchfiles::TSearchFile FinalCheckpoint(const solver::TSolver &solver,
                                         const searchfiles::TBinding &binding, solver::SolveEnd end,
                                         double seconds);

// Everything after the search: --print, --stats, the files of --svg and --text
// and the last line "N solutions, D dead ends, T s" from what the solver holds;
// closes standard output. The exit status.
int ReportResults(const Program &program, const Options &options, const model::TTask &task,
                  const solver::TSolver &solver, solver::SolveEnd end, double seconds, Output &out);
// "program: Not enough memory" on standard error, once for a solve that ran
// out of memory (ReportResults says it itself).
void ReportOutOfMemory(const Program &program);

} // namespace cli
