// SPDX-License-Identifier: GPL-3.0-or-later
// The sample library: the catalogue describes exactly the task files there
// are, the piece sets are the complete classic sets, the independent counter
// agrees with every count it can reach in time, and the filling the solver
// finds for a task too large to count is a real filling.
#include "filling_count.h"
#include "model/edit_state.h"
#include "model/sample_index.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

namespace {

using namespace solver_test;
using model::SampleEntry;

// Every sample file is looked up in the PLENIX_EXAMPLES directory, a macro fixed when the test is
// compiled.
std::string SamplePath(const std::string &file)
{
    return std::string(PLENIX_EXAMPLES) + "/" + file;
}

std::vector<SampleEntry> Catalogue()
{
    std::vector<SampleEntry> entries;
    std::string error;
    // The result and error text of ReadSampleIndex are dropped here; a failed read is reported by
    // CatalogueDescribesEveryTaskFileAndNothingElse, which asserts on it.
    model::ReadSampleIndex(SamplePath(model::kSampleIndexName), &entries, &error);
    return entries;
}

// One task file split into solver_test shapes: field holds record 0's cells and figures holds
// records 1 to count - 1. mode is the task's rotation capped at 2.
struct SampleTask
{
    std::unique_ptr<model::TTask> task = std::make_unique<model::TTask>();
    Shape field;
    std::vector<Shape> figures;
    int mode = 0;
};

SampleTask ReadSample(const std::string &file)
{
    SampleTask s;
    // An unreadable file leaves field and figures empty, and callers detect this through
    // field.empty().
    if (!model::ReadTaskInto(*s.task, SamplePath(file)))
        return s;
    s.field = RecordShape(s.task->records[0]);
    for (int r = 1; r < s.task->count; ++r)
        s.figures.push_back(RecordShape(s.task->records[static_cast<std::size_t>(r)]));
    // Rotation values above 2 count as 2, matching what count-fillings passes to FillingCounter.
    s.mode = std::min(s.task->rotation, 2);
    return s;
}

// Flood fill over the six face neighbours, starting from s.front(), so s must not be empty.
// Returns true when every cell was reached; for example {(0,0,0),(1,0,0)} is connected and
// {(0,0,0),(2,0,0)} is not.
bool Connected(const Shape &s)
{
    std::set<Cell3> left(s.begin(), s.end()), reached;
    std::vector<Cell3> todo = {s.front()};
    left.erase(s.front());
    while (!todo.empty()) {
        const Cell3 c = todo.back();
        todo.pop_back();
        const Cell3 steps[6] = {{c.x + 1, c.y, c.z}, {c.x - 1, c.y, c.z}, {c.x, c.y + 1, c.z},
                                {c.x, c.y - 1, c.z}, {c.x, c.y, c.z + 1}, {c.x, c.y, c.z - 1}};
        // erase returns 1 only for a cell still unvisited, so each cell is queued at most once.
        for (const Cell3 &n : steps)
            if (left.erase(n))
                todo.push_back(n);
    }
    return left.empty();
}

// The smallest turned copy: equal for figures that are one piece in this mode.
Shape PieceKey(const Shape &s, int mode, bool flat)
{
    std::set<Shape> turned;
    for (const Turn &m : AllowedTurns(mode, flat))
        turned.insert(Turned(s, m));
    return *turned.begin();
}

TEST(SampleLibrary, CatalogueDescribesEveryTaskFileAndNothingElse)
{
    std::vector<SampleEntry> entries;
    std::string error;
    ASSERT_TRUE(model::ReadSampleIndex(SamplePath(model::kSampleIndexName), &entries, &error))
        << error;
    // The library is expected to hold at least 60 entries.
    EXPECT_GE(entries.size(), 60u);

    std::set<std::string> listed;
    std::set<model::SampleFamily> families;
    for (const SampleEntry &e : entries) {
        SCOPED_TRACE(e.file);
        EXPECT_TRUE(listed.insert(e.file).second) << "listed twice";
        families.insert(model::FamilyOf(e));
        const SampleTask s = ReadSample(e.file);
        ASSERT_FALSE(s.field.empty());
        // Record 0 is the field, and its sizes and cell count must match the catalogue line.
        const model::TFigure &field = s.task->records[0];
        EXPECT_EQ(field.sizeX, e.sizeX);
        EXPECT_EQ(field.sizeY, e.sizeY);
        EXPECT_EQ(field.sizeZ, e.sizeZ);
        EXPECT_EQ(field.cellCount, e.cells);
        EXPECT_EQ(static_cast<int>(s.figures.size()), e.figures);
        EXPECT_EQ(s.task->rotation, e.rotation);
        EXPECT_FALSE(e.descriptionRu.empty());
        EXPECT_FALSE(e.source.empty());
        // An entry that reached the solver's limit must record exactly kMaxSolutions as its count.
        if (e.result == model::SampleResult::Limit) {
            EXPECT_EQ(e.solutions, solver::kMaxSolutions);
        }
    }
    EXPECT_EQ(families.size(), 3u) << "flat, space and over the limit";
    // This checks the reverse direction: every .f3d file on disk must be listed. A listed entry
    // with no file already fails at ReadSample's empty-field assertion.
    for (const auto &item : std::filesystem::directory_iterator(PLENIX_EXAMPLES)) {
        if (item.path().extension() == ".f3d") {
            EXPECT_TRUE(listed.count(item.path().filename().string()))
                << item.path() << " is not in the catalogue";
        }
    }
}

TEST(SampleLibrary, PieceSetsAreTheCompleteClassicSets)
{
    // Counts of pieces under each rule: free hexominoes 35, one-sided pentominoes
    // 18, one-sided tetrominoes 7, tetracubes (mirror twins apart) 8; the solid
    // pentacubes are 12 of the 17 that do not lie flat.
    const struct
    {
        const char *file;
        int pieces, cells;
        bool mustBeSolid;
    } sets[] = {
        {"hexominoes_15x14.f3d", 35, 6, false},
        {"onesided_pentominoes_30x3.f3d", 18, 5, false},
        {"onesided_tetrominoes_7x4.f3d", 7, 4, false},
        {"pentominoes_10x6.f3d", 12, 5, false},
        {"tetracubes_4x4x2.f3d", 8, 4, false},
        {"pentacubes_solid_5x4x3.f3d", 12, 5, true},
        {"soma_3x3x3.f3d", 7, 0, false},
    };
    for (const auto &set : sets) {
        SCOPED_TRACE(set.file);
        const SampleTask s = ReadSample(set.file);
        ASSERT_EQ(static_cast<int>(s.figures.size()), set.pieces);
        std::set<Shape> distinct;
        for (const Shape &f : s.figures) {
            // A cells value of 0 skips the size check, as for the soma set, whose pieces differ in
            // size.
            if (set.cells) {
                EXPECT_EQ(static_cast<int>(f.size()), set.cells);
            }
            EXPECT_TRUE(Connected(f));
            if (set.mustBeSolid) {
                EXPECT_FALSE(IsFlat(f));
            }
            // The allowed turns depend on whether the field is flat, not the figure, so a flat
            // piece in a solid field may also be mirrored by a turn.
            distinct.insert(PieceKey(f, s.mode, IsFlat(s.field)));
        }
        // Two figures that are the same piece collapse into one key, which leaves the set smaller
        // than the piece count.
        EXPECT_EQ(static_cast<int>(distinct.size()), set.pieces) << "two figures are one piece";
    }
}

// Entries marked Tests are always counted; LongTests entries are counted only when
// PLENIX_LONG_TESTS is nonzero.
std::vector<SampleEntry> CountedByTheTests()
{
    std::vector<SampleEntry> chosen;
    for (const SampleEntry &e : Catalogue()) {
        if (e.check == model::SampleCheck::Tests ||
            (PLENIX_LONG_TESTS && e.check == model::SampleCheck::LongTests))
            chosen.push_back(e);
    }
    return chosen;
}

class IndependentCount : public testing::TestWithParam<SampleEntry>
{};

} // namespace

namespace model {
// Lets gtest print a parameter as its file name instead of dumping the structure.
void PrintTo(const SampleEntry &e, std::ostream *os)
{
    *os << e.file;
}
} // namespace model

namespace {

TEST_P(IndependentCount, AgreesWithTheCatalogue)
{
    const SampleEntry &e = GetParam();
    // Only entries with an exact catalogue count can be compared, so a Tests mark on any other
    // entry fails here.
    ASSERT_EQ(e.result, model::SampleResult::Exact);
    const SampleTask s = ReadSample(e.file);
    ASSERT_FALSE(s.field.empty());
    FillingCounter counter(s.field, s.figures, s.mode);
    // 2^40 fillings acts as no limit. The failure message also shows the filling count, to help
    // tell a symmetry error from a search error.
    const FillingCount n = counter.Count(1LL << 40);
    EXPECT_EQ(n.classes, e.solutions) << n.fillings << " fillings";
}

std::string TestName(const testing::TestParamInfo<SampleEntry> &param)
{
    // Drops the four-character ".f3d" extension and turns each other non-alphanumeric character
    // into '_', because gtest names allow no such characters; "a-b.f3d" becomes "a_b".
    std::string name = param.param.file.substr(0, param.param.file.size() - 4);
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Library, IndependentCount, testing::ValuesIn(CountedByTheTests()),
                         TestName);

TEST(SampleLibrary, FirstFillingOfAnOpenTaskIsARealFilling)
{
    int checked = 0;
    for (const SampleEntry &e : Catalogue()) {
        if (e.result != model::SampleResult::Exists)
            continue;
        SCOPED_TRACE(e.file);
        const SampleTask s = ReadSample(e.file);
        solver::TSolver solver;
        // Only the first filling is needed, so the solver stops after one solution.
        solver.SetSolutionLimit(1);
        solver.Solve(*s.task);
        ASSERT_EQ(solver.SolutionCount(), 1);
        // Field cells in ascending order; byte j names the record covering cell j.
        const Shape field = Normalized(s.field);
        const std::uint8_t *filling = solver.Solution(0);
        const bool flat = IsFlat(field);
        std::vector<Shape> pieces(s.figures.size());
        for (std::size_t j = 0; j < field.size(); ++j) {
            // Byte j holds the record number plus one. Record 0 is the field, so only bytes 2 to
            // figures + 1 are valid; byte 2 means figure 0.
            const int record = filling[j] - 1;
            ASSERT_TRUE(record >= 1 && record <= static_cast<int>(s.figures.size()));
            pieces[static_cast<std::size_t>(record - 1)].push_back(field[j]);
        }
        // Each figure's collected cells must be the same piece as the figure up to the allowed
        // turns.
        for (std::size_t f = 0; f < s.figures.size(); ++f)
            EXPECT_EQ(PieceKey(pieces[f], s.mode, flat), PieceKey(s.figures[f], s.mode, flat))
                << "figure " << f + 1;
        ++checked;
    }
    // Guards against a catalogue with no open tasks, which would make the loop check nothing.
    EXPECT_GE(checked, 1);
}

} // namespace
