// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "app/command_line.h"
#include "cluster/stop_signals.h"
#include "coordinator.h"
#include "job_search.h"
#include "local_searcher.h"
#include "messages.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "search_files/merge.h"
#include "search_files/search_file.h"
#include "support/process_setup.h"

#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <stop_token>
#include <vector>

namespace cluster {

namespace {

constexpr cli::Program kProgram = {"plenix3d-mpi", "mpirun -np K plenix3d-mpi", false, true, false};

std::string RankName(int rank)
{
    return "rank " + std::to_string(rank);
}

// A rank other than 0: asks for jobs and searches them until told to stop.
int Search(const model::TTask &task, solver::TSolver &solver, const searchfiles::TBinding &binding,
           const TFaults &faults)
{
    const int rank = Rank();
    std::stop_source stop; // the job under way's
    solver.SetProgressCallback([&]() {
        if (const int signal = cli::PendingStop())
            cli::EndBySignal(signal);
        if (Waiting(kCoordinator, Tag::Stop))
            stop.request_stop();
    });
    Send(kCoordinator, Tag::Ask);
    for (;;) {
        const TMessage message = Receive(kCoordinator);
        if (message.tag == Tag::Stop) {
            Send(kCoordinator, Tag::Done);
            return cli::kSolved;
        }
        searchfiles::TSearchFile job;
        const searchfiles::ReadError error = searchfiles::Decode(message.bytes, job);
        if (message.tag != Tag::Job || error != searchfiles::ReadError::None)
            Abort(RankName(rank) + ": the job that rank 0 sent is damaged", cli::kFailed);
        if (const std::string mismatch =
                searchfiles::BindingMismatch(job, searchfiles::FileKind::Job, binding);
            !mismatch.empty())
            Abort(RankName(rank) + ": the job that rank 0 sent does not fit: " + mismatch,
                  cli::kFailed);
        stop = std::stop_source();
        std::optional<searchfiles::TSearchFile> result =
            SearchJob(solver, task, job, stop.get_token());
        if (!result)
            continue; // stopped: the Stop waits
        if (result->end == solver::SolveEnd::OutOfMemory)
            cli::ReportOutOfMemory(kProgram);
        std::string bytes = searchfiles::Encode(*result);
        if (faults.beforeSend)
            faults.beforeSend(bytes);
        Send(kCoordinator, Tag::Result, bytes);
    }
}

// The checkpoints of --checkpoint on rank 0: at the start, then whenever
// more jobs are merged and the interval has passed, at a stop by a signal,
// and at the end.
class TCheckpoints
{
  public:
    TCheckpoints(const cli::Options &options, const TCoordinator &coordinator, double before)
        : m_options(options)
        , m_coordinator(coordinator)
        , m_before(before)
        , m_every(options.checkpointEvery >= 0 ? options.checkpointEvery : cli::kCheckpointEvery)
    {}
    bool On() const { return !m_options.checkpoint.empty(); }
    // Seconds searched over all runs.
    double Seconds() const
    {
        return m_before + std::chrono::duration<double>(Clock::now() - m_start).count();
    }
    void Write()
    {
        m_last = Clock::now();
        m_merged = m_coordinator.Merged();
        if (On())
            m_failed =
                !cli::WriteCheckpoint(kProgram, m_options, m_coordinator.Checkpoint(Seconds())) ||
                m_failed;
    }
    void WriteWhenDue()
    {
        if (On() && m_coordinator.Merged() != m_merged &&
            Clock::now() - m_last >= std::chrono::duration<double>(m_every))
            Write();
    }
    void WriteFinal(const solver::TSolver &solver, const searchfiles::TBinding &binding,
                    solver::SolveEnd end)
    {
        if (On())
            m_failed =
                !cli::WriteCheckpoint(kProgram, m_options,
                                      cli::FinalCheckpoint(solver, binding, end, Seconds())) ||
                m_failed;
    }
    bool Failed() const { return m_failed; }

  private:
    using Clock = std::chrono::steady_clock;
    const cli::Options &m_options;
    const TCoordinator &m_coordinator;
    double m_before; // seconds of the runs before this one
    double m_every;  // seconds
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_last = m_start;
    std::uint32_t m_merged = 0; // jobs merged at the last write
    bool m_failed = false;
};

// Rank 0: hands out the jobs, searches some itself, merges and reports.
// `base`: the checkpoint of --resume.
int Coordinate(const model::TTask &task, const cli::Options &options, solver::TSolver &merging,
               const searchfiles::TBinding &binding, const searchfiles::TSearchFile *base)
{
    const int ranks = Ranks();
    // The parts left of a checkpoint are cut further, a fresh run's whole search order.
    std::vector<solver::TSearchState::TPart> parts;
    bool split = true;
    if (base)
        parts = base->ended ? std::vector<solver::TSearchState::TPart>() : base->state.parts;
    if (!base || !parts.empty())
        split = merging.SplitOrder(task, kJobsPerRank * ranks, parts);
    if (!split)
        parts.clear();
    searchfiles::TMerger merger(merging, task, parts, base);
    TCoordinator coordinator(merger, binding, parts, ranks);
    TCheckpoints checkpoints(options, coordinator, base ? base->seconds : 0.0);
    checkpoints.Write();

    solver::TSolver localSolver;
    cli::ApplyOptions(options, localSolver);
    TLocalSearcher local(task, localSolver);
    // Ranks told to stop; they answer with Done, maybe after a result already on its way.
    std::vector<bool> stopped(static_cast<std::size_t>(ranks), false);
    int searching = ranks - 1;
    bool localStopped = false;
    const auto handOut = [&](int rank) {
        std::optional<searchfiles::TSearchFile> job = coordinator.Hand(rank);
        if (rank == kCoordinator) {
            if (job)
                local.Give(std::move(*job));
            else
                localStopped = true;
        } else if (job) {
            Send(rank, Tag::Job, searchfiles::Encode(*job));
        } else {
            Send(rank, Tag::Stop);
            stopped[static_cast<std::size_t>(rank)] = true;
        }
    };
    const auto take = [&](int rank, searchfiles::TSearchFile result) {
        // The job's counters stop where memory ran out: no merge gives the
        // results of one search then.
        if (result.end == solver::SolveEnd::OutOfMemory) {
            if (rank == kCoordinator)
                cli::ReportOutOfMemory(kProgram); // the other ranks say it themselves
            checkpoints.Write();
            Abort(RankName(rank) + ": not enough memory to search job " +
                      std::to_string(result.job + 1),
                  cli::kOutOfMemory);
        }
        if (const std::string problem = coordinator.Take(rank, std::move(result)); !problem.empty())
            Abort(RankName(rank) + " sent a wrong job result: " + problem, cli::kFailed);
    };

    handOut(kCoordinator);
    bool stopsSent = false;
    while (searching > 0 || local.Busy()) {
        bool active = false;
        while (std::optional<TMessage> message = Poll()) {
            active = true;
            const int rank = message->source;
            if (message->tag == Tag::Done) {
                --searching;
                continue;
            }
            if (stopped[static_cast<std::size_t>(rank)])
                continue; // a result that crossed the Stop
            if (message->tag == Tag::Result) {
                searchfiles::TSearchFile result;
                const searchfiles::ReadError error = searchfiles::Decode(message->bytes, result);
                if (error != searchfiles::ReadError::None)
                    Abort(RankName(rank) + " sent a damaged job result (" +
                              std::to_string(message->bytes.size()) + " bytes)",
                          cli::kFailed);
                take(rank, std::move(result));
            }
            handOut(rank);
        }
        if (std::optional<searchfiles::TSearchFile> result = local.TakeResult()) {
            active = true;
            take(kCoordinator, std::move(*result));
            handOut(kCoordinator);
        }
        if (coordinator.Decided() && !stopsSent) {
            stopsSent = true;
            for (int rank = 1; rank < ranks; ++rank) {
                if (coordinator.Busy(rank)) {
                    Send(rank, Tag::Stop);
                    coordinator.Drop(rank);
                    stopped[static_cast<std::size_t>(rank)] = true;
                }
            }
            if (!localStopped) {
                local.Stop();
                coordinator.Drop(kCoordinator);
                localStopped = true;
            }
        }
        checkpoints.WriteWhenDue();
        if (const int signal = cli::PendingStop()) {
            if (checkpoints.On()) {
                checkpoints.Write();
                std::fprintf(stderr, "%s: stopped; %s holds the search to go on with by --resume\n",
                             kProgram.name, options.checkpoint.c_str());
            }
            cli::EndBySignal(signal);
        }
        if (!active)
            Pause();
    }

    const solver::SolveEnd end = split ? merger.Finish() : solver::SolveEnd::OutOfMemory;
    const double seconds = checkpoints.Seconds();
    if (end != solver::SolveEnd::OutOfMemory)
        checkpoints.WriteFinal(merging, binding, end);
    cli::Output out;
    const int status = cli::ReportResults(kProgram, options, task, merging, end, seconds, out);
    return checkpoints.Failed() && status != cli::kOutOfMemory ? cli::kFailed : status;
}

} // namespace

int Run(int argc, char **argv, const TFaults &faults)
{
    const int rank = Rank();
    cli::Options options;
    auto task = std::make_unique<model::TTask>();
    model::EditState edit;  // the edit area and mode of rank 0's task file
    solver::TSolver solver; // rank 0 merges with it, the others search
    int status = -1;
    std::string taskBytes;
    std::string setup;             // rank 0's binding, as a job file of the whole search order
    searchfiles::TSearchFile base; // the checkpoint of --resume
    if (rank == kCoordinator) {
        if (const std::optional<int> ended =
                cli::PrepareTask(kProgram, argc, argv, options, *task, edit)) {
            status = *ended;
        } else {
            const std::vector<std::uint8_t> bytes = model::TaskBytes(*task, edit);
            taskBytes.assign(bytes.begin(), bytes.end());
            cli::ApplyOptions(options, solver);
            searchfiles::TSearchFile file;
            file.kind = searchfiles::FileKind::Job;
            file.binding = cli::BindingOf(*task, edit, solver);
            file.jobs = 1; // the whole search order
            setup = searchfiles::Encode(file);
            if (!options.resume.empty())
                status = cli::ReadResume(kProgram, options, file.binding, base).value_or(-1);
        }
    }
    Broadcast(status);
    if (status >= 0)
        return rank == kCoordinator ? status : cli::kSolved;
    Broadcast(taskBytes);
    Broadcast(setup);
    searchfiles::TSearchFile file;
    if (searchfiles::Decode(setup, file) != searchfiles::ReadError::None)
        Abort(RankName(rank) + ": the set-up that rank 0 sent is damaged", cli::kFailed);
    if (rank == kCoordinator)
        return Coordinate(*task, options, solver, file.binding,
                          options.resume.empty() ? nullptr : &base);

    // The same arguments that rank 0 took; the task as rank 0 has it. Rank 0's
    // binding names the task (this rank has not read its file); the rest must
    // be the same here.
    cli::ParseArguments(kProgram, argc, argv, options);
    if (model::ParseTaskFile(reinterpret_cast<const std::uint8_t *>(taskBytes.data()),
                             taskBytes.size(), *task) != model::ReadFailure::None)
        Abort(RankName(rank) + ": the task that rank 0 sent cannot be read", cli::kFailed);
    task->RecountSummary();
    cli::ApplyOptions(options, solver);
    searchfiles::TBinding binding = cli::BindingOf(*task, edit, solver);
    std::copy(std::begin(file.binding.taskHash), std::end(file.binding.taskHash),
              std::begin(binding.taskHash));
    if (const std::string mismatch =
            searchfiles::BindingMismatch(file, searchfiles::FileKind::Job, binding);
        !mismatch.empty())
        Abort(RankName(rank) + ": the set-up that rank 0 sent does not fit: " + mismatch,
              cli::kFailed);
    return Search(*task, solver, binding, faults);
}

int Main(int argc, char **argv, const TFaults &faults)
{
    support::IgnoreFileSizeSignal();
    support::UseUserLanguageForSystemErrors();
    cli::BlockStopSignals(); // before MPI starts threads
    int provided = 0;
    if (MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
        std::fprintf(stderr, "%s: MPI cannot start\n", kProgram.name);
        return cli::kFailed;
    }
    // The solver ends a solve cleanly when memory runs out; this is the last
    // guard for the reading, the messages and the writing around it.
    int status = cli::kOutOfMemory;
    try {
        status = Run(argc, argv, faults);
    } catch (const std::bad_alloc &) {
        Abort(RankName(Rank()) + ": Not enough memory", cli::kOutOfMemory);
    }
    MPI_Finalize();
    return status;
}

} // namespace cluster
