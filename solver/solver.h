// SPDX-License-Identifier: GPL-3.0-or-later
// The packing solver: fills the field of a task with all of its figures and
// keeps the distinct fillings.
//
// How placements, levels and the board fit together
// --------------------------------------------------
// Field cells are numbered 0..ncells-1 in ascending CellCode order (the field
// cell index). Identical figures (equal up to the allowed turns) form one
// figure type; a type's placements are the sets of field cells that one of its
// figures covers in some allowed position, each an ascending list of field cell
// indices, generated once per type and kept in a fixed order (orientation,
// then z, y, x of the box corner). On a symmetric field the rarest unique type
// keeps only one placement of each class of placements that the field's
// symmetries carry onto each other.
//
// The search places one figure per level, depth first. The state of a level is
// (a) the board, one label per field cell (0 = free), (b) for every type with
// figures left: the figures left, the next label and the list of its still
// usable placements (those that touch no covered cell and are not excluded by
// the order in which identical figures are placed), and (c) for every free cell
// its cover count, the number of usable placements that contain it. A node
// branches on the type with the least slack (usable placements minus figures
// left) or on the free cell with the smallest cover count, whichever is
// smaller (ties go to the type); a slack below 0 or a cover count of 0 is a
// dead end.
//
// The usable placements are rows of a matrix numbered in that order (types
// one after another, each in its list order, each row's cells stored
// compactly), so a level holds them as a bitset over the rows; the free cells
// are a bitset over the cells, and the cover counts and per-type usable counts
// are plain arrays. Placing a figure builds the next level from the current
// one: the rows that touch the new cells are found with word operations
// (per-cell row masks; for very large matrices, per-cell row lists), cleared,
// and each one lowers the cover counts of its cells and the usable count of
// its type. When the usable rows of a node are a small part of the matrix, the
// search below it continues on a narrowed matrix of just those rows over just
// the free cells (search_matrix.h), so the work per node follows the usable
// placements. Because the rows keep their order, the usable lists, their order
// and the cover counts are exactly those of a level built afresh, and so are
// the branch order, the solutions and the dead-end counts. Per level only the
// branch total and branch current are kept besides, which the progress
// fraction reads.
//
// Everything of one solve comes from the work pool and is released at its end;
// stored solutions live in their own pool until the next solve.
#pragma once

#include "solver/orientations.h"
#include "solver/search_matrix.h"
#include "solver/searcher.h"
#include "support/hash_set.h"
#include "support/mem_pool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace model {
class TTask;
}

namespace solver {

class TSegmentWorker;

// How a search on several threads splits its work; the results never depend
// on it. Tests split far more often than is worth it.
struct TParallelTuning
{
    // A running search gives work to an idle thread from the deepest level
    // whose branches look like this many nodes (0: the deepest level).
    std::uint64_t splitNodes = 1000;
    // Split about every this many node entries even when no thread waits
    // (0: only for waiting threads).
    int splitEvery = 0;
    // Fillings found ahead of the recording and not yet recorded, at most
    // (0: as many as the memory bound allows); the searches behind the first
    // segment stop there and leave the rest of their segment for later.
    std::int64_t waitingFillings = 0;
    // A search whose segment lies after that of another running search
    // leaves the rest of its segment for later after this many nodes and
    // helps the earlier one: work far ahead may lie past the solution limit.
    std::uint64_t aheadNodes = 16384;
    // Tests: the search pauses itself (RequestPause) once a thread has
    // searched this many nodes (0: never).
    std::uint64_t pauseAfter = 0;
};

// What a paused search leaves to go on with later: the counters of the part
// searched (the solutions found there stay in the solver), its share of the
// progress and the parts of the search order still to search, in order.
struct TSearchState
{
    std::uint64_t nodes = 0;
    std::uint64_t typeDeadEnds = 0;
    std::uint64_t cellDeadEnds = 0;
    std::uint64_t counted = 0; // when counting only
    double fraction = 0.0;
    struct TPart
    {
        TPosition start;
        TPosition end; // empty: to the end of the tree
        double startFraction = 0.0;
        double endFraction = 1.0;
    };
    std::vector<TPart> parts;
};

inline constexpr int kMaxSolutions = 10000;  // solutions kept by default
inline constexpr int kProgressNodes = 10000; // node entries between progress calls
inline constexpr std::size_t kDefaultMemoryLimit = std::size_t(4) << 30; // per pool

enum class SolveEnd
{
    Finished,     // the search was exhausted
    LimitReached, // the solution limit was reached
    Stopped,      // the caller asked for a stop (also before or during set-up), or paused
    OutOfMemory,  // a pool ran out of memory; the solutions found so far stay
    BadTask,      // the task does not pass CheckTask or has repeated cells
};

// One group of identical figures, as level 0 holds it.
struct TFigType
{
    std::uint8_t label = 0; // label of the next figure of this type to be placed
    int count = 0;          // figures of this type
    int placementCount = 0; // usable placements
    int cells = 0;          // cells of each figure
    const std::uint16_t **placements = nullptr; // each `cells` ascending field cell indices
};

// Cores the process may run on (at most 64).
int AvailableCores();
// The threads to search with when `requested` are asked for: every core for 0,
// and never more than the cores, since more only take turns on them and slow
// the recording of the solutions down.
int UsableThreads(int requested);

class TSolver : private TSearchSink
{
  public:
    using ProgressCallback = std::function<void()>;

    TSolver();
    ~TSolver();
    TSolver(const TSolver &) = delete;
    TSolver &operator=(const TSolver &) = delete;

    // Runs one complete solve: set-up, search, release of the work data. The
    // solution list, the dead-end counters and the solution count stay valid
    // until the next solve. A stop asked for through `stop` (by any thread,
    // also from the progress callback) ends the solve as Stopped, whether it
    // came before the solve, during its set-up or during its search; the
    // solver only reads it.
    SolveEnd Solve(const model::TTask &task, std::stop_token stop = {});

    // The set-up alone (counters cleared, pools released, orientations, types,
    // placements, symmetries, labels, level 0), for inspection; Solve does it
    // first. False when the task is refused, memory ran out or a stop was
    // asked for (LastEnd tells which). `stop` stays in force for SearchPrepared.
    bool Prepare(const model::TTask &task, std::stop_token stop = {});
    // Search from level 0 after a successful Prepare, then release the work data.
    SolveEnd SearchPrepared();

    // Control
    void SetProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }
    // Ends the search so that it can go on later (Paused, PausedState): every
    // thread finishes the small part of its segment it is in and leaves the
    // rest. Any thread; only a solve with SetPausable pauses.
    void RequestPause() { m_pause.store(true, std::memory_order_relaxed); }
    // Searches so that RequestPause can pause it, also on one thread.
    void SetPausable(bool on) { m_pausable = on; }
    // Whether the last solve paused (it ended as Stopped), and what is left.
    bool Paused() const { return m_paused; }
    const TSearchState &PausedState() const { return m_pausedState; }
    // Goes on with a paused solve of the same task and options: `solutions`
    // are those kept when it paused (Solution(i) of each, CellCount() bytes).
    // The result is that of a solve that never paused.
    SolveEnd Resume(const model::TTask &task, const TSearchState &state,
                    const std::vector<std::vector<std::uint8_t>> &solutions,
                    std::stop_token stop = {});

    // Search in parts apart (jobs, machines)
    // The search order of a task cut into about `count` parts in order, at
    // the nodes of one depth (the shallowest with enough of them), with their
    // progress fractions: `parts` empty on entry cuts the whole order, else
    // the parts given are cut further (fewer parts when the tree is small).
    // Searching the parts one by one (Resume with one part each) meets every
    // node and filling of the search once. False when the task is refused,
    // memory ran out or a stop was asked for.
    bool SplitOrder(const model::TTask &task, int count, std::vector<TSearchState::TPart> &parts,
                    std::stop_token stop = {});
    // After Prepare: keeps a solution found by a search elsewhere (as
    // Solution gives it) unless an equal one is kept or the limit is
    // reached; true when it was kept.
    bool KeepFound(const std::uint8_t *stored);
    // Threads of the search (0: every core the process may use; default 1).
    // Any number gives the results of one thread.
    void SetThreads(int threads) { m_threads = threads < 0 ? 0 : threads; }
    int Threads() const { return m_threads; }
    void SetParallelTuning(const TParallelTuning &tuning) { m_parallelTuning = tuning; }
    void SetSolutionLimit(int limit) { m_limit = limit < 1 ? 1 : limit; }
    int SolutionLimit() const { return m_limit; }
    // Count every distinct filling without keeping any (no limit, no list):
    // the count and the counters are those of a solve that keeps them all.
    void SetCountOnly(bool on) { m_countOnly = on; }
    bool CountOnly() const { return m_countOnly; }
    // Bytes each of the two pools may hold (0: only the system's limit).
    void SetMemoryLimit(std::size_t bytes);
    // How the rows a figure touches are found: per-cell row masks where they pay
    // and fit, always where they fit, or per-cell row lists (the search is the same).
    enum class CellMasks
    {
        Auto,
        Always,
        Never,
    };
    void SetCellMasks(CellMasks use) { m_cellMaskUse = use; }
    bool UsesCellMasks() const { return m_useCellMasks; }
    // When the search narrows its matrix and counts covers (searcher.h): the
    // results never depend on it; tests narrow at every node.
    void SetSearchTuning(const TSearchTuning &tuning) { m_tuning = tuning; }

    // Results
    int SolutionCount() const { return static_cast<int>(m_solutions.size()); }
    // Distinct fillings found: those counted when counting only, else the
    // solutions kept.
    std::uint64_t FoundCount() const
    {
        return m_countOnly ? m_counted.load(std::memory_order_relaxed) : m_solutions.size();
    }
    // Per field cell index (the field's cell-list order) the task record index
    // of the covering figure plus 1.
    const std::uint8_t *Solution(int i) const { return m_solutions[static_cast<std::size_t>(i)]; }
    int CellCount() const { return m_ncells; }
    std::uint64_t TypeDeadEnds() const { return m_typeDeadEnds; }
    std::uint64_t CellDeadEnds() const { return m_cellDeadEnds; }
    std::uint64_t DeadEnds() const { return m_typeDeadEnds + m_cellDeadEnds; }
    std::uint64_t NodeCount() const { return m_nodeTotal; } // search node entries
    SolveEnd LastEnd() const { return m_lastEnd; }

    // Progress: fraction of the search done (0..1, NaN while a level has not
    // branched), read by the progress callback.
    double Progress() const;
    int ProgressLevel() const { return m_progressLevel; }
    // Branch total and branch current of a level (0 outside a search).
    std::uint32_t BranchTotal(int level) const;
    std::uint32_t BranchCurrent(int level) const;

    // Set-up results, valid between Prepare and the end of the search
    int TypeCount() const { return m_typeCount; }
    const TFigType &Type(int t) const { return m_types[t]; }
    int SymmetryCount() const { return m_symmetryCount; }
    // Entry k: the field cell that symmetry s carries onto field cell k.
    const std::uint16_t *SymmetrySource(int s) const { return m_source[s]; }
    // Entry j: the field cell onto which symmetry s carries field cell j.
    const std::uint16_t *SymmetryImage(int s) const { return m_image[s]; }
    int SymmetryRow(int s) const { return m_symmetryRow[s]; }
    // Task record index of the figure that a label stands for.
    int LabelRecord(int label) const { return m_labelTable[label]; }
    std::int64_t TotalPlacements() const { return m_totalPlacements; }
    // Orientations kept for the record processed last.
    int OrientCount() const { return m_orientCount; }
    const TOrient *Orient(int k) const { return m_orient[k]; }

  private:
    // Set-up (build_level0.cpp, symmetry.cpp)
    bool ReadField(const model::TTask &task);
    bool BuildOrients(std::span<const std::uint16_t> relCodes, int dx, int dy, int dz,
                      bool isField);
    bool BuildLevel0(const model::TTask &task);
    bool EnumeratePlacements(TFigType &type, const std::int32_t *grid);
    void FindFieldSymmetries();
    bool ReduceSymmetric(TFigType &type);

    // Search
    bool BuildSearch();
    void Filling(const std::uint8_t *board) override;
    void Tick(int depth) override;
    void CollectCounters(); // the searcher's counters into the results

    // Several threads (parallel_search.cpp)
    friend class TSegmentWorker;
    struct TSegment;
    struct TParallel;
    // false: no thread could be started, search directly. `resume`: the state
    // to go on from.
    bool SearchParallel(int threads, const TSearchState *resume = nullptr);
    SolveEnd Search(const TSearchState *resume);
    // The solver's thread: records what the first segments have found, in
    // order; true when it recorded anything or passed a segment.
    bool RecordSegments();
    // The solver's thread, searching at `depth` or waiting (idle): live
    // counters and progress of all threads, then the callback.
    void ParallelTick(int depth, bool idle);
    // Type dead ends that a search stopped at the filling `path` counts on its way back up.
    std::uint64_t UnwindDeadEnds(const TPosition &path);

    // Solutions (record_solution.cpp): the canonical form of a filling (cells
    // bytes; any thread), and the recording of a filling with its form.
    void CanonicalForm(const std::uint8_t *board, std::uint8_t *form) const;
    // Whether a filling is the one of its class that a count counts (any
    // thread; `form` is scratch of cells bytes).
    bool Counts(const std::uint8_t *board, std::uint8_t *form) const;
    void RecordSolution(const std::uint8_t *board, const std::uint8_t *form);
    // Keeps a solution of a paused solve again (as Solution gives it).
    void RestoreSolution(const std::uint8_t *stored);

    bool PrepareSteps(const model::TTask &task, std::stop_token stop);
    void Fail(); // memory ran out (a pool, or std::bad_alloc): halt and remember why
    // The search ends at its next node: a stop was asked for, the limit is
    // reached or memory ran out. Any thread.
    void Halt() { m_halt.store(true, std::memory_order_relaxed); }
    bool Halted() const { return m_halt.load(std::memory_order_relaxed); }
    void ReleaseWork();

    // Task being solved
    const model::TTask *m_task = nullptr;
    int m_figures = 0;                      // n
    int m_mode = 0;                         // orientation mode
    bool m_flat = false;                    // the field is one layer thick
    int m_ncells = 0;                       // field cells
    std::vector<std::int16_t> m_fieldCodes; // field codes, ascending
    std::vector<std::int32_t>
        m_fieldListPos;             // field cell index -> position in the field's cell list
    int m_fieldMin[3] = {0, 0, 0};  // low corner of the field box
    int m_fieldSize[3] = {0, 0, 0}; // size of the field box

    // Orientations of the record processed last
    TOrient *m_orient[kMaxOrientations] = {};
    int m_orientCount = 0;

    // Symmetries
    int m_symmetryCount = 1;
    // The label of the figure that lost its symmetric placements (0: none)
    std::uint8_t m_reducedLabel = 0;
    std::uint16_t *m_source[kMaxOrientations] = {};
    std::uint16_t *m_image[kMaxOrientations] = {};
    int m_symmetryRow[kMaxOrientations] = {};

    // Types and labels
    TFigType *m_types = nullptr;
    int m_typeCount = 0;
    std::int64_t m_totalPlacements = 0;
    std::uint8_t m_labelTable[256] = {};

    // Search
    TMatrix m_top; // every placement over every field cell
    TSearchSetup m_setup;
    std::unique_ptr<TSearcher> m_searcher;
    bool m_searching = false; // the searcher's branch arrays are live
    int m_threads = 1;
    TParallelTuning m_parallelTuning;
    std::unique_ptr<TParallel> m_parallel;
    double m_parallelFraction = 0.0; // progress of all threads at the last callback
    bool m_useCellMasks = true;      // the top matrix finds rows through cell masks
    CellMasks m_cellMaskUse = CellMasks::Auto;
    TSearchTuning m_tuning;

    // Counters and control
    std::uint64_t m_typeDeadEnds = 0;
    std::uint64_t m_cellDeadEnds = 0;
    std::uint64_t m_nodeTotal = 0;
    int m_progressLevel = 0;         // level of the node that last called back
    std::atomic<bool> m_halt{false}; // the search and its threads end (Halt)
    struct THaltOnStop
    {
        std::atomic<bool> *halt;
        void operator()() const noexcept { halt->store(true, std::memory_order_relaxed); }
    };
    // Halts the solve under way when its caller asks for a stop, on the
    // asking thread; from Prepare to the release of the work data.
    std::optional<std::stop_callback<THaltOnStop>> m_stopLink;
    bool m_outOfMemory = false;
    bool m_prepared = false;
    int m_limit = kMaxSolutions;
    bool m_countOnly = false;
    bool m_pausable = false;
    std::atomic<bool> m_pause{false};
    bool m_paused = false;
    TSearchState m_pausedState;
    std::atomic<std::uint64_t> m_counted{0}; // fillings counted (count only)
    SolveEnd m_lastEnd = SolveEnd::Finished;
    ProgressCallback m_progress;

    // Solutions
    std::vector<const std::uint8_t *> m_solutions;
    std::uint8_t *m_form = nullptr; // canonical form of the filling found

    // Pools and sets
    support::TMem m_work; // everything of one solve
    support::TMem m_solutionPool;
    support::THashF m_solutionSet; // canonical forms of the stored solutions
    support::THashV m_orientSet;   // removes repeated orientations
};

} // namespace solver
