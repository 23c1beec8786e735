// SPDX-License-Identifier: GPL-3.0-or-later
// Recording of complete fillings: a filling is new unless one of the field's
// symmetries, combined with exchanges of identical figures, carries it onto a
// stored solution. Each filling has a canonical form, the smallest of its
// images with the pieces numbered in the order they occur; the symmetries
// form a group, so two fillings are such images of each other exactly when
// their canonical forms are equal, and the set keeps those of the solutions.
#include "solver/solver.h"

#include <algorithm>
#include <cstring>

namespace solver {

void TSolver::CanonicalForm(const std::uint8_t *board, std::uint8_t *form) const
{
    // The smallest of the images in byte order, compared while it is built:
    // most images are left at their first cells.
    const auto cells = static_cast<std::size_t>(m_ncells);
    std::uint8_t number[256];
    for (int s = 0; s < m_symmetryCount; ++s) {
        // Pieces numbered 1, 2, 3, ... in the order they first occur.
        std::memset(number, 0, sizeof number);
        std::uint8_t next = 0;
        const std::uint16_t *source = m_source[s];
        bool smaller = s == 0;
        for (std::size_t k = 0; k < cells; ++k) {
            const std::uint8_t label = board[source[k]];
            if (number[label] == 0)
                number[label] = ++next;
            const std::uint8_t v = number[label];
            if (!smaller) {
                if (v > form[k])
                    break;
                smaller = v < form[k];
            }
            if (smaller)
                form[k] = v;
        }
    }
}

bool TSolver::Counts(const std::uint8_t *board, std::uint8_t *form) const
{
    // The search finds the fillings of a class whose reduced figure lies on
    // one placement kept for it: with the filling F it finds exactly the
    // images of F under the symmetries that carry that figure's cells onto
    // themselves (all symmetries when no figure was reduced). Of those it
    // counts the one that its own form puts first.
    const auto cells = static_cast<std::size_t>(m_ncells);
    std::uint8_t number[256];
    std::memset(number, 0, sizeof number);
    std::uint8_t next = 0;
    for (std::size_t k = 0; k < cells; ++k) {
        std::uint8_t &n = number[board[k]];
        if (n == 0)
            n = ++next;
        form[k] = n;
    }
    for (int s = 1; s < m_symmetryCount; ++s) {
        const std::uint16_t *image = m_image[s];
        bool keeps = true;
        for (std::size_t k = 0; k < cells && keeps && m_reducedLabel != 0; ++k)
            keeps = board[k] != m_reducedLabel || board[image[k]] == m_reducedLabel;
        if (!keeps)
            continue;
        std::memset(number, 0, sizeof number);
        next = 0;
        const std::uint16_t *source = m_source[s];
        for (std::size_t k = 0; k < cells; ++k) {
            std::uint8_t &n = number[board[source[k]]];
            if (n == 0)
                n = ++next;
            if (n != form[k]) {
                if (n < form[k])
                    return false;
                break;
            }
        }
    }
    return true;
}

void TSolver::RestoreSolution(const std::uint8_t *stored)
{
    // Back to the labels of a filling: the label of each figure record.
    std::uint8_t labelOf[256] = {};
    for (int label = 1; label < 256; ++label)
        if (m_labelTable[label] != 0)
            labelOf[m_labelTable[label] + 1] = static_cast<std::uint8_t>(label);
    const auto cells = static_cast<std::size_t>(m_ncells);
    std::vector<std::uint8_t> board(cells);
    for (std::size_t j = 0; j < cells; ++j)
        board[j] = labelOf[stored[m_fieldListPos[j]]];
    CanonicalForm(board.data(), m_form);
    RecordSolution(board.data(), m_form);
}

void TSolver::RecordSolution(const std::uint8_t *board, const std::uint8_t *form)
{
    if (SolutionCount() >= m_limit) {
        Halt();
        return;
    }
    if (m_solutionSet.Find(form))
        return;
    const auto cells = static_cast<std::size_t>(m_ncells);
    auto *stored = m_solutionPool.AllocArray<std::uint8_t>(cells);
    auto *key = static_cast<std::uint8_t *>(m_work.Dup(std::as_bytes(std::span(form, cells))));
    if (!stored || !key) {
        Fail();
        return;
    }
    for (std::size_t j = 0; j < cells; ++j)
        stored[m_fieldListPos[j]] = static_cast<std::uint8_t>(m_labelTable[board[j]] + 1);
    m_solutions.push_back(stored);
    m_solutionSet.Add(key);
    if (SolutionCount() >= m_limit)
        Halt();
}

} // namespace solver
