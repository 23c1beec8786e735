// SPDX-License-Identifier: GPL-3.0-or-later
// plenix3d-solve in parts: checkpoints and resuming, and the split of a
// search into job files, the search of one job and the merge of the results.
#include "app/solve_cli.h"
#include "search_files/merge.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace solve_cli {

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time on the monotonic clock. It is used both for the checkpoint interval and for
// the seconds stored in checkpoint and result files.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string SystemText(int error)
{
    // A failed write may leave the error at 0. That case is reported with the text of EIO, so the
    // message never reads as a success.
    return std::strerror(error != 0 ? error : EIO);
}

// Asks a solve that writes checkpoints to pause when the next one is due, or
// when SIGINT or SIGTERM arrives. The signals are blocked in every thread
// (the solver's threads start later and inherit that) and taken by a thread
// of its own, so nothing runs in a signal handler.
class TPauseClock
{
  public:
    // The signals are blocked in the constructing thread before m_thread starts, so the new thread
    // inherits the mask and sigtimedwait can take them. StartRound runs first so that Run never
    // reads an unset round start.
    TPauseClock(solver::TSolver &solver, double every)
        : m_solver(solver)
        , m_every(every)
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
        StartRound();
        m_thread = std::thread([this] { Run(); });
    }
    // Run checks m_done after each wait of at most 20 ms, so the join returns within about one
    // wait.
    ~TPauseClock()
    {
        m_done.store(true);
        m_thread.join();
    }
    TPauseClock(const TPauseClock &) = delete;
    TPauseClock &operator=(const TPauseClock &) = delete;

    // The next checkpoint is due `every` seconds from now.
    void StartRound()
    {
        // Locked because Run reads m_roundStart from its own thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_roundStart = Clock::now();
    }
    // The signal that ended the search (0: none).
    int Signal() const { return m_signal.load(); }

  private:
    // Each pass waits up to 20 ms for SIGINT or SIGTERM, then asks for a pause if a signal has
    // arrived or the interval has run out. After a signal, every later pass asks again.
    void Run()
    {
        while (!m_done.load()) {
            // 20 ms, as seconds and nanoseconds. This also bounds how late a due pause is
            // requested.
            timespec wait = {0, 20 * 1000 * 1000};
            // A timeout or interruption returns -1, so only a positive value is a signal number.
            const int signal = sigtimedwait(&m_signals, nullptr, &wait);
            // Only the first signal is kept: a SIGTERM after a SIGINT does not change the exit
            // status built from it.
            if (signal > 0 && m_signal.load() == 0)
                m_signal.store(signal);
            bool due = m_signal.load() != 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Example: with every = 60 and the round started at t = 0, a poll at t = 60.01 s
                // finds the checkpoint due.
                due = due || SecondsSince(m_roundStart) >= m_every;
            }
            // Again until the search has paused: a solve that is only being
            // set up clears the request.
            if (due)
                m_solver.RequestPause();
        }
    }

    solver::TSolver &m_solver;
    const double m_every;
    // The SIGINT and SIGTERM set, blocked in the constructor and waited on by Run.
    sigset_t m_signals;
    // Guards only m_roundStart, which StartRound writes and Run reads.
    std::mutex m_mutex;
    Clock::time_point m_roundStart;
    std::atomic<int> m_signal{0};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The counters of the solver's last search, with the parts left.
solver::TSearchState StateOf(const solver::TSolver &solver)
{
    // A paused solver supplies its own state, which holds the parts still to search. Otherwise the
    // search is over: fraction 1.0, no parts left, and counted is filled only in count-only mode.
    if (solver.Paused())
        return solver.PausedState();
    solver::TSearchState state;
    state.nodes = solver.NodeCount();
    state.typeDeadEnds = solver.TypeDeadEnds();
    state.cellDeadEnds = solver.CellDeadEnds();
    state.counted = solver.CountOnly() ? solver.FoundCount() : 0;
    state.fraction = 1.0;
    return state;
}

// The 1-based job number, zero-padded to at least five digits or to the digit count of jobs.
// Example: job 0 of 12 gives "job-00001"; job 41 of 123456 gives width 6 and "job-000042". The min
// keeps the subtraction from wrapping.
std::string JobName(std::uint32_t job, std::uint32_t jobs)
{
    const std::size_t width = std::max<std::size_t>(5, std::to_string(jobs).size());
    std::string number = std::to_string(job + 1);
    number.insert(0, width - std::min(width, number.size()), '0');
    return "job-" + number;
}

} // namespace

// Solves or resumes in rounds. Each pause writes a checkpoint with the state and kept solutions,
// and the next round resumes from them. The loop ends when the solver stops without pausing, on a
// fatal end, or on a signal.
int SolveWithCheckpoints(const cli::Options &options, const TLoadedTask &loaded, cli::Output &out)
{
    const model::TTask &task = *loaded.task;
    const std::string &target = options.checkpoint; // --resume's file unless another is given
    searchfiles::TSearchFile file;
    const bool resuming = !options.resume.empty();
    // When resuming, the file's state, solutions and seconds seed the loop. Otherwise file stays
    // default-constructed.
    if (resuming && !ReadFitting(options.resume, searchfiles::FileKind::Checkpoint, loaded, file))
        return cli::kFailed;

    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    // Must be set before Solve, or the clock's pause requests could not pause the search.
    solver.SetPausable(true);
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    ShowProgress(solver, options, timing);
    // A negative setting selects the default interval. A setting of 0 makes every 20 ms poll due.
    TPauseClock clock(solver, options.checkpointEvery >= 0 ? options.checkpointEvery
                                                           : cli::kCheckpointEvery);

    const auto start = Clock::now();
    timing.Start();
    solver::TSearchState state = file.state;
    std::vector<std::vector<std::uint8_t>> kept = std::move(file.solutions);
    bool first = !resuming;
    solver::SolveEnd end = solver::SolveEnd::Finished;
    searchfiles::TSearchFile checkpoint;
    checkpoint.kind = searchfiles::FileKind::Checkpoint;
    checkpoint.binding = loaded.binding;
    for (;;) {
        clock.StartRound();
        // The interval is counted from the start of each round, so time spent writing the
        // checkpoint is not charged to the next round.
        end = first ? solver.Solve(task) : solver.Resume(task, state, kept);
        first = false;
        // Nothing is written for these ends, so the file from the previous round stays as the
        // point to resume from.
        if (end == solver::SolveEnd::OutOfMemory || end == solver::SolveEnd::BadTask)
            break; // the last checkpoint stays
        // The seconds of earlier runs, read from the resumed file, are carried on.
        checkpoint.seconds = file.seconds + SecondsSince(start);
        checkpoint.state = StateOf(solver);
        checkpoint.solutions = cli::KeptSolutions(solver);
        checkpoint.ended = !solver.Paused();
        checkpoint.end = end;
        int error = 0;
        const bool written = searchfiles::WriteSearchFile(target, checkpoint, &error);
        // A failed write does not stop a search that is not ending: the next round tries again.
        if (!written)
            Complain("cannot write the checkpoint " + target + ": " + SystemText(error) +
                     (checkpoint.ended || clock.Signal() ? "" : "; the search goes on"));
        // A search that ends in the same round as a signal still reports its results.
        if (!solver.Paused())
            break;
        if (clock.Signal() != 0) {
            // Without a written checkpoint there is nothing to resume from this round, so the stop
            // is a failure.
            if (!written)
                return cli::kFailed;
            Complain("stopped; the search goes on with --resume " + target);
            // The shell convention: SIGINT (2) gives 130, SIGTERM (15) gives 143.
            return 128 + clock.Signal();
        }
        // Moving out is harmless: the next round assigns every field of checkpoint again before
        // writing.
        state = std::move(checkpoint.state);
        kept = std::move(checkpoint.solutions);
    }
    return cli::ReportResults(kSolve, options, task, solver, end,
                              file.seconds + SecondsSince(start), out);
}

// The job count is the number of parts SplitOrder returns, not options.split. Each part becomes
// its own job file with the same binding.
int SplitIntoJobs(const cli::Options &options, const TLoadedTask &loaded)
{
    solver::TSolver solver;
    std::vector<solver::TSearchState::TPart> parts;
    if (!solver.SplitOrder(*loaded.task, options.split, parts)) {
        if (solver.LastEnd() == solver::SolveEnd::OutOfMemory) {
            cli::ReportOutOfMemory(kSolve);
            return cli::kOutOfMemory;
        }
        Complain("the task cannot be searched");
        return cli::kFailed;
    }
    std::error_code ec;
    // With the error_code overload, a folder that already exists is no error.
    std::filesystem::create_directories(options.splitDir, ec);
    if (ec) {
        Complain("cannot create the folder " + options.splitDir + ": " + ec.message());
        return cli::kFailed;
    }
    searchfiles::TSearchFile job;
    job.kind = searchfiles::FileKind::Job;
    job.binding = loaded.binding;
    job.jobs = static_cast<std::uint32_t>(parts.size());
    for (std::uint32_t j = 0; j < job.jobs; ++j) {
        // The same object is reused; only the index and part change from file to file.
        job.job = j;
        job.jobPart = parts[j];
        const std::string name =
            (std::filesystem::path(options.splitDir) / (JobName(j, job.jobs) + ".job")).string();
        int error = 0;
        if (!searchfiles::WriteSearchFile(name, job, &error)) {
            Complain("cannot write the job " + name + ": " + SystemText(error));
            return cli::kFailed;
        }
    }
    std::printf("%u jobs in %s\n", job.jobs, options.splitDir.c_str());
    // A failed flush of the count line makes the exit a failure.
    return std::fflush(stdout) == 0 ? cli::kSolved : cli::kFailed;
}

// Searches one job's part alone: a fresh state holding only that part, with no kept solutions. The
// file written is the job file marked as a result with the search's counters.
int SolveJob(const cli::Options &options, const TLoadedTask &loaded)
{
    searchfiles::TSearchFile job;
    if (!ReadFitting(options.job, searchfiles::FileKind::Job, loaded, job))
        return cli::kFailed;
    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    ShowProgress(solver, options, timing);
    solver::TSearchState state;
    state.parts = {job.jobPart};
    const auto start = Clock::now();
    timing.Start();
    const solver::SolveEnd end = solver.Resume(*loaded.task, state, {});
    // No result file is written here, so a later merge reports this job as missing.
    if (end == solver::SolveEnd::OutOfMemory) {
        cli::ReportOutOfMemory(kSolve);
        Complain("Not enough memory: no result written");
        return cli::kOutOfMemory;
    }
    searchfiles::TSearchFile result = job;
    result.kind = searchfiles::FileKind::Result;
    // Marked ended for every other end. The merge accepts only Finished or LimitReached.
    result.ended = true;
    result.end = end;
    // This job's time alone; the merge adds the jobs' times together.
    result.seconds = SecondsSince(start);
    result.state = StateOf(solver);
    result.solutions = cli::KeptSolutions(solver);
    int error = 0;
    if (!searchfiles::WriteSearchFile(options.out, result, &error)) {
        Complain("cannot write the result " + options.out + ": " + SystemText(error));
        return cli::kFailed;
    }
    if (options.stats)
        std::fprintf(stderr, "%llu nodes, %llu type dead ends, %llu cell dead ends\n",
                     static_cast<unsigned long long>(solver.NodeCount()),
                     static_cast<unsigned long long>(solver.TypeDeadEnds()),
                     static_cast<unsigned long long>(solver.CellDeadEnds()));
    std::printf("job %u of %u: %llu solutions, %llu dead ends, %.3f s\n", job.job + 1, job.jobs,
                static_cast<unsigned long long>(solver.FoundCount()),
                static_cast<unsigned long long>(solver.DeadEnds()), result.seconds);
    return std::fflush(stdout) == 0 ? cli::kSolved : cli::kFailed;
}

// Works in two passes. The first reads every .result file in the folder, checks that all come from
// one split, and maps job index to file and part. Then TMerger picks the jobs to read until it has
// decided, and each file is read again for its solutions.
int MergeJobs(const cli::Options &options, const TLoadedTask &loaded, cli::Output &out)
{
    // First every result's job and part; the solutions are read in order below.
    std::map<std::uint32_t, std::string> names;
    std::vector<solver::TSearchState::TPart> parts;
    std::uint32_t jobs = 0;
    std::error_code ec;
    // An unreadable folder sets ec and yields no entries; this is checked after the loop.
    for (const auto &entry : std::filesystem::directory_iterator(options.merge, ec)) {
        if (entry.path().extension() != ".result")
            continue;
        const std::string name = entry.path().string();
        searchfiles::TSearchFile result;
        if (!ReadFitting(name, searchfiles::FileKind::Result, loaded, result))
            return cli::kFailed;
        // The first result fixes the job count; every later result must match it.
        if (names.empty()) {
            jobs = result.jobs;
            parts.resize(jobs);
        }
        if (result.jobs != jobs) {
            Complain(name + ": a job of another split (" + std::to_string(result.jobs) +
                     " jobs, not " + std::to_string(jobs) + ")");
            return cli::kFailed;
        }
        // A search that was paused or failed cannot be merged.
        if (!result.ended || (result.end != solver::SolveEnd::Finished &&
                              result.end != solver::SolveEnd::LimitReached)) {
            Complain(name + ": the job's search did not end");
            return cli::kFailed;
        }
        // Each job index may appear in only one file; a duplicate names both files.
        const auto [at, added] = names.emplace(result.job, name);
        if (!added) {
            Complain("two results of job " + std::to_string(result.job + 1) + ": " + at->second +
                     " and " + name);
            return cli::kFailed;
        }
        parts[result.job] = result.jobPart;
    }
    if (ec) {
        Complain("cannot read the folder " + options.merge + ": " + ec.message());
        return cli::kFailed;
    }
    // Each index from 0 to jobs - 1 needs a file. A folder with no results passes this check but
    // fails the chain check, because parts is empty.
    for (std::uint32_t j = 0; j < jobs; ++j) {
        if (!names.count(j)) {
            Complain("no result of job " + std::to_string(j + 1) + " of " + std::to_string(jobs) +
                     " in " + options.merge);
            return cli::kFailed;
        }
    }
    // The parts must cover the search order, one after another.
    bool chained = !parts.empty() && parts.front().start.empty() && parts.back().end.empty();
    // Example: the parts [start, a), [a, b), [b, end) chain, where an empty start or end marks the
    // edge of the search order.
    for (std::size_t j = 1; j < parts.size() && chained; ++j)
        chained = parts[j - 1].end == parts[j].start;
    if (!chained) {
        Complain(options.merge + ": the results do not come from one split of the search");
        return cli::kFailed;
    }

    solver::TSolver solver;
    cli::ApplyOptions(options, solver);
    const auto start = Clock::now();
    double seconds = 0.0;
    searchfiles::TMerger merger(solver, *loaded.task, parts);
    while (!merger.Decided()) {
        // The merger decides which job it needs next, so the files are not always read in index
        // order.
        const std::uint32_t j = merger.Next();
        searchfiles::TSearchFile result;
        if (!ReadFitting(names[j], searchfiles::FileKind::Result, loaded, result))
            return cli::kFailed;
        // A file may have been replaced between the two passes.
        if (result.job != j || result.jobPart.start != parts[j].start ||
            result.jobPart.end != parts[j].end) {
            Complain(names[j] + ": changed while the results were merged");
            return cli::kFailed;
        }
        // The summed job times, plus the merge's own time, are reported as the search time.
        seconds += result.seconds;
        merger.Add(result);
    }
    const solver::SolveEnd end = merger.Finish();
    return cli::ReportResults(kSolve, options, *loaded.task, solver, end,
                              seconds + SecondsSince(start), out);
}

} // namespace solve_cli
