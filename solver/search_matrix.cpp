// SPDX-License-Identifier: GPL-3.0-or-later
// Building the placement matrices of the search: the matrix of level 0 and
// the narrowed ones.
#include "solver/search_matrix.h"

#include "solver/solver.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {

// 1 << 22 words is 32 MiB of masks; above it Finish uses row lists whatever MaskUse asks.
constexpr std::int64_t kMaskWordBudget = 1 << 22; // largest per-cell mask table, in words

} // namespace

// Called by Level on a depth's first use. Each words entry starts as the last word, m->words - 1,
// which no row reaches, so the pad after any wordCount reads zero.
void TFrame::Allocate(TLevel &l) const
{
    l.active.assign(static_cast<std::size_t>(m->words), 0);
    l.words.assign(static_cast<std::size_t>(m->words + TLevel::kWordPad), m->words - 1);
    l.wordCount = 0;
    l.free.assign(static_cast<std::size_t>(m->freeWords), 0);
    l.cover.assign(static_cast<std::size_t>(m->cells) + 1, 0);
    l.typeActive.assign(static_cast<std::size_t>(typeCount) + 1, 0);
    l.coverReady = false;
}

void TFrame::Start(const TMatrix &matrix, int firstLevel, int levelCount, int types)
{
    m = &matrix;
    first = firstLevel;
    typeCount = types;
    // At least one level, so Level(first) exists even when levelCount is not above firstLevel.
    level.resize(static_cast<std::size_t>(std::max(1, levelCount - first)));
    // Emptying active makes Level reallocate each level with this matrix's sizes, which differ
    // between matrices.
    for (TLevel &l : level) {
        l.active.clear();
        l.words.clear();
        l.free.clear();
        l.cover.clear();
        l.typeActive.clear();
    }
    TLevel &l = Level(first);
    for (int r = 0; r < m->rows; ++r)
        l.active[static_cast<std::size_t>(r >> 6)] |= std::uint64_t(1) << (r & 63);
    // Words 0..words-2 are all a row can reach, so wordCount is words - 1 and the pad names the
    // zero word.
    for (int w = 0; w + 1 < m->words; ++w)
        l.words[static_cast<std::size_t>(w)] = w;
    l.EndWords(m->words - 1, m->words - 1);
    for (int c = 0; c < m->cells; ++c) {
        l.free[static_cast<std::size_t>(c >> 6)] |= std::uint64_t(1) << (c & 63);
        l.cover[static_cast<std::size_t>(c)] =
            static_cast<std::int32_t>(m->colFirst[static_cast<std::size_t>(c) + 1] -
                                      m->colFirst[static_cast<std::size_t>(c)]);
    }
    for (int t = 0; t < typeCount; ++t)
        l.typeActive[static_cast<std::size_t>(t)] = m->typeFirst[static_cast<std::size_t>(t) + 1] -
                                                    m->typeFirst[static_cast<std::size_t>(t)];
    l.coverReady = true;
}

void TMatrix::Finish(MaskUse use)
{
    // One word beyond what the rows need: rows = 130 gives (130 + 63) / 64 + 1 = 4, and word 3 is
    // never set.
    words = (rows + 63) / 64 + 1;
    freeWords = (cells + 63) / 64 + 1;
    const std::size_t entries = rowCells.size();

    // Per cell the number of its rows.
    colFirst.assign(static_cast<std::size_t>(cells) + 1, 0);
    // Counting sort: counts at c + 1, then a running sum, so colFirst[c] is cell c's start; rows
    // {0,2} and {2,3} give counts 0,1,0,2,1 and offsets 0,1,1,3,4.
    for (const std::uint16_t c : rowCells)
        ++colFirst[static_cast<std::size_t>(c) + 1];
    for (int c = 0; c < cells; ++c)
        colFirst[static_cast<std::size_t>(c) + 1] += colFirst[static_cast<std::size_t>(c)];

    // A mask costs a word per 64 rows, a list an entry per row of the cell.
    const auto maskWords = static_cast<std::int64_t>(cells) * words;
    const bool fit = maskWords <= kMaskWordBudget;
    // Masks pay when their words per cell are at most twice the average rows per cell plus one: 60
    // cells and 1200 entries allow 41 words, about 2560 rows. The cells > 0 test keeps the
    // division defined.
    const bool pay = cells > 0 && words <= 2 * static_cast<std::int64_t>(entries) / cells + 1;
    // Always still falls back to lists when the table would exceed the budget.
    masks = fit && (use == MaskUse::Always || (use == MaskUse::Auto && pay));
    cellMask.clear();
    colRows.clear();
    if (masks) {
        // Cell-major layout: cell c's bitset starts at word c * words, with bit r set for each row
        // touching c.
        cellMask.assign(static_cast<std::size_t>(maskWords), 0);
        const auto W = static_cast<std::size_t>(words);
        for (int r = 0; r < rows; ++r) {
            const std::uint16_t *p = Row(r);
            for (int i = 0, n = RowLength(r); i < n; ++i)
                cellMask[p[i] * W + static_cast<std::size_t>(r >> 6)] |= std::uint64_t(1)
                                                                         << (r & 63);
        }
    } else {
        // Per cell its rows, ascending.
        colRows.resize(entries);
        // Rows go in ascending order and at advances per cell, so each list comes out ascending.
        std::vector<std::size_t> at(colFirst.begin(), colFirst.end() - 1);
        for (int r = 0; r < rows; ++r) {
            const std::uint16_t *p = Row(r);
            for (int i = 0, n = RowLength(r); i < n; ++i)
                colRows[at[p[i]]++] = r;
        }
    }

    const auto typeCount = typeFirst.empty() ? std::size_t(0) : typeFirst.size() - 1;
    typeWords.assign(typeCount, TTypeWords{});
    for (std::size_t t = 0; t < typeCount; ++t) {
        const int lo = typeFirst[t];
        const int hi = typeFirst[t + 1] - 1;
        // An empty type keeps last = -1, below first, so loops over its words do nothing.
        if (hi < lo)
            continue;
        TTypeWords &tw = typeWords[t];
        tw.first = lo >> 6;
        tw.last = hi >> 6;
        // lo = 70, hi = 130 give first = 1, last = 2, firstMask = ~0 << 6 (rows 70 up) and
        // lastMask bits 0..2 (rows 128 to 130).
        tw.firstMask = ~std::uint64_t(0) << (lo & 63);
        tw.lastMask = ~std::uint64_t(0) >> (63 - (hi & 63));
    }

    // Zero when there are no rows or any row differs in length from row 0.
    uniform = rows > 0 ? RowLength(0) : 0;
    for (int r = 1; r < rows && uniform > 0; ++r)
        if (RowLength(r) != uniform)
            uniform = 0;
}

void TMatrix::BuildTop(std::span<const TFigType> types, int fieldCells, MaskUse use)
{
    const auto typeCount = static_cast<int>(types.size());
    cells = fieldCells;
    std::size_t entries = 0;
    rows = 0;
    for (int t = 0; t < typeCount; ++t) {
        const TFigType &type = types[static_cast<std::size_t>(t)];
        rows += type.placementCount;
        entries +=
            static_cast<std::size_t>(type.placementCount) * static_cast<std::size_t>(type.cells);
    }
    rowStart.resize(static_cast<std::size_t>(rows) + 1);
    rowCells.resize(entries);
    rowType.resize(static_cast<std::size_t>(rows));
    typeFirst.resize(static_cast<std::size_t>(typeCount) + 1);
    int row = 0;
    std::size_t at = 0;
    for (int t = 0; t < typeCount; ++t) {
        const TFigType &type = types[static_cast<std::size_t>(t)];
        typeFirst[static_cast<std::size_t>(t)] = row;
        // Rows go type by type, so rowType never decreases; BuildNarrowed fills typeFirst in one
        // pass on that basis.
        for (int p = 0; p < type.placementCount; ++p, ++row) {
            rowStart[static_cast<std::size_t>(row)] = at;
            rowType[static_cast<std::size_t>(row)] = t;
            std::copy(type.placements[p], type.placements[p] + type.cells,
                      rowCells.begin() + static_cast<std::ptrdiff_t>(at));
            at += static_cast<std::size_t>(type.cells);
        }
    }
    rowStart[static_cast<std::size_t>(rows)] = at;
    typeFirst[static_cast<std::size_t>(typeCount)] = row;
    cellField.resize(static_cast<std::size_t>(cells));
    for (int c = 0; c < cells; ++c)
        cellField[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(c);
    Finish(use);
}

void TMatrix::BuildNarrowed(const TMatrix &parent, const std::uint64_t *active,
                            const std::uint64_t *free, int typeCount, MaskUse use)
{
    // The free cells keep their order.
    std::vector<std::int32_t> local(static_cast<std::size_t>(parent.cells), -1);
    cells = 0;
    cellField.clear();
    // Ascending parent order keeps cells, and so each row's cells, in order; cellField composes
    // the parent's mapping, so every matrix maps back to field cells.
    for (int c = 0; c < parent.cells; ++c) {
        if ((free[c >> 6] >> (c & 63)) & 1) {
            local[static_cast<std::size_t>(c)] = cells++;
            cellField.push_back(parent.cellField[static_cast<std::size_t>(c)]);
        }
    }

    // The usable rows keep their order, and so the types stay in order.
    rows = 0;
    rowStart.clear();
    rowCells.clear();
    rowType.clear();
    // With uniform rows the final sizes follow from the popcount of active, so each vector is
    // reserved once.
    if (parent.uniform > 0) {
        std::size_t usable = 0;
        for (int w = 0; w < parent.words; ++w)
            usable += static_cast<std::size_t>(std::popcount(active[w]));
        rowStart.reserve(usable + 1);
        rowType.reserve(usable);
        rowCells.reserve(usable * static_cast<std::size_t>(parent.uniform));
    }
    typeFirst.assign(static_cast<std::size_t>(typeCount) + 1, 0);
    int nextType = 0;
    for (int w = 0; w < parent.words; ++w) {
        std::uint64_t bits = active[w];
        while (bits) {
            const int r = w * 64 + std::countr_zero(bits);
            bits &= bits - 1;
            const int t = parent.rowType[static_cast<std::size_t>(r)];
            // Types up to t not yet begun start at the current row count, so a type without usable
            // rows gets an empty range: rows of types 0, 0, 2 out of 4 give typeFirst 0, 2, 2, 3,
            // 3.
            while (nextType <= t)
                typeFirst[static_cast<std::size_t>(nextType++)] = rows;
            rowStart.push_back(rowCells.size());
            rowType.push_back(t);
            const std::uint16_t *p = parent.Row(r);
            for (int i = 0, n = parent.RowLength(r); i < n; ++i)
                rowCells.push_back(static_cast<std::uint16_t>(local[p[i]]));
            ++rows;
        }
    }
    while (nextType <= typeCount)
        typeFirst[static_cast<std::size_t>(nextType++)] = rows;
    rowStart.push_back(rowCells.size());
    Finish(use);
}

} // namespace solver
