// SPDX-License-Identifier: GPL-3.0-or-later
// The placement matrix that a stretch of the search works on.
//
// Rows are placements, in type order and each type in its list order; each
// row's cells are kept compactly, as ascending cell indices between
// rowStart[r] and rowStart[r + 1] of one array. The matrix of level 0 holds
// every placement over every field cell. When the usable rows of a node have
// become a small part of its matrix, the search continues below that node on a
// narrowed matrix: only the usable rows (in the same order) over only the free
// cells (in the same order), so that the work of a node follows the
// placements still usable, not the size of the task. Row and cell order are
// kept, so branch order, dead ends and solutions are those of the full matrix.
//
// A matrix also holds the state of its levels, from its first level (the
// depth it was made at) on: usable rows, free cells, cover counts and usable
// rows per type, each level allocated when the search first reaches it. A
// level lists the words of its usable-row bitset that may be nonzero, so that
// the work of a node follows its usable rows also between narrowings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace solver {

struct TFigType;

struct TMatrix
{
    // Rows
    int rows = 0;
    int words = 0;     // 64-bit words of a row bitset
    int cells = 0;     // cells of this matrix
    int freeWords = 0; // 64-bit words of a cell bitset
    int uniform = 0;   // cells of every row when all rows have the same count, else 0
    std::vector<std::size_t> rowStart;   // rows + 1 offsets into rowCells
    std::vector<std::uint16_t> rowCells; // cells of each row, ascending
    std::vector<std::int32_t> rowType;   // type of each row
    std::vector<std::int32_t> typeFirst; // first row of each type, plus an end
    // The words of each type's rows in a row bitset, with the masks of its
    // rows in the first and the last word (one word: both masks apply).
    struct TTypeWords
    {
        int first = 0;
        int last = -1; // below first for a type without rows
        std::uint64_t firstMask = 0;
        std::uint64_t lastMask = 0;
    };
    std::vector<TTypeWords> typeWords;
    std::vector<std::size_t> colFirst;   // first entry of each cell in colRows, plus an end
    std::vector<std::int32_t> colRows;   // rows that contain each cell, ascending (without masks)
    std::vector<std::uint64_t> cellMask; // per cell the bitset of its rows, when used
    bool masks = false;
    std::vector<std::uint16_t> cellField; // field cell index of each cell

    const std::uint16_t *Row(int r) const
    {
        return rowCells.data() + rowStart[static_cast<std::size_t>(r)];
    }
    int RowLength(int r) const
    {
        return static_cast<int>(rowStart[static_cast<std::size_t>(r) + 1] -
                                rowStart[static_cast<std::size_t>(r)]);
    }

    // How the rows a placement touches are found: per-cell masks where they
    // pay and fit, always where they fit, or per-cell row lists.
    enum class MaskUse
    {
        Auto,
        Always,
        Never,
    };

    // The matrix of level 0 from the types' placements.
    void BuildTop(std::span<const TFigType> types, int fieldCells, MaskUse use);
    // The usable rows of a level of another matrix over its free cells.
    void BuildNarrowed(const TMatrix &parent, const std::uint64_t *active,
                       const std::uint64_t *free, int typeCount, MaskUse use);

  private:
    // Column lists and masks once rows, rowType and cells are set.
    void Finish(MaskUse use);
};

// The levels of the search that work on one matrix, from its first level on,
// each allocated when the search first reaches it.
struct TFrame
{
    struct TLevel
    {
        std::vector<std::uint64_t> active; // usable rows
        std::vector<std::int32_t> words;   // the words of `active` that may be nonzero, ascending
        int wordCount = 0;                 // entries of `words`; every other word is zero
        std::vector<std::uint64_t> free;   // free cells
        std::vector<std::int32_t> cover;   // cover count per cell
        std::vector<std::int32_t> typeActive; // usable rows per type
        bool coverReady = false;

        // Ends the list of words after n entries. kWordPad more entries name
        // the last word, which no row reaches and so is always zero, so that
        // loops over the list may go in steps of kWordPad.
        static constexpr int kWordPad = 4;
        void EndWords(int n, int lastWord)
        {
            wordCount = n;
            for (int i = 0; i < kWordPad; ++i)
                words[static_cast<std::size_t>(n + i)] = lastWord;
        }
    };
    const TMatrix *m = nullptr;
    int first = 0;
    int typeCount = 0;
    std::vector<TLevel> level;
    TMatrix own; // the matrix of a narrowed frame

    TLevel &Level(int depth)
    {
        TLevel &l = level[static_cast<std::size_t>(depth - first)];
        if (l.active.empty())
            Allocate(l);
        return l;
    }
    // Levels first..levelCount-1 for `matrix`; the first one with every row
    // usable, every cell free and its cover counts.
    void Start(const TMatrix &matrix, int firstLevel, int levelCount, int types);

  private:
    void Allocate(TLevel &l) const;
};

} // namespace solver
