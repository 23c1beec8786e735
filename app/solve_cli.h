// The pieces of plenix3d-solve that its ways of running share: the options,
// standard output that remembers its errors, the task as read and the report
// of the results.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/task.h"
#include "search_files/search_file.h"
#include "solver/progress.h"
#include "solver/solver.h"

namespace solve_cli {

inline constexpr const char *kProgram = "plenix3d-solve";

// Exit status
inline constexpr int kSolved = 0;      // solutions found
inline constexpr int kNoFilling = 1;   // the check failed, or a finished search found nothing
inline constexpr int kFailed = 2;      // a file, usage or output error
inline constexpr int kOutOfMemory = 3; // memory ran out; the solutions found so far are reported
// A search ended by SIGINT or SIGTERM after writing its checkpoint: 128 + the signal.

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
    std::string svg;  // the sheet of all solutions
    std::string text; // the solutions as --print prints them
    std::string file;
    // Searches in parts
    std::string checkpoint;          // state written while searching
    double checkpointEvery = 60.0;   // seconds between checkpoints
    std::string resume;              // a checkpoint to go on from
    int split = 0;                   // jobs to write into splitDir
    std::string splitDir;
    std::string job;                 // a job file to search
    std::string out;                 // its result
    std::string merge;               // a folder of job results to merge
};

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
    bool Close();

  private:
    int m_error = 0;
};

// The task to solve: as read, with the options applied, and what binds files
// of its searches to it.
struct TLoadedTask
{
    std::unique_ptr<model::TTask> task;
    searchfiles::TBinding binding;
};

// A message on standard error naming the program.
void Complain(const std::string &message);

// The solver set up with the options.
void Configure(solver::TSolver &solver, const Options &options);
// With --progress, the progress on standard error about once a second.
void ShowProgress(solver::TSolver &solver, const Options &options, solver::TSolveProgress &timing);

// Prints and writes the results of the solver as one solve does (the
// solutions with --print, --stats, --svg, --text, the last line) and returns
// the exit status.
int Report(const solver::TSolver &solver, const model::TTask &task, const Options &options,
           solver::SolveEnd end, double seconds, Output &out);

// Reads a search file and checks that it fits the task and options; a
// message and false when it does not.
bool ReadFitting(const std::string &name, searchfiles::FileKind kind, const TLoadedTask &loaded,
                 searchfiles::TSearchFile &file);

// The ways of running (solve_parts.cpp); each returns the exit status.
// A solve that writes checkpoints, goes on from one, or both.
int SolveWithCheckpoints(const Options &options, const TLoadedTask &loaded, Output &out);
int SplitIntoJobs(const Options &options, const TLoadedTask &loaded);
int SolveJob(const Options &options, const TLoadedTask &loaded);
int MergeJobs(const Options &options, const TLoadedTask &loaded, Output &out);

} // namespace solve_cli
