// Recording of complete fillings: a filling is new unless one of the field's
// symmetries, combined with exchanges of identical figures, carries it onto a
// stored solution.
#include <algorithm>
#include <cstring>

#include "solver/solver.h"

namespace solver {

void TSolver::RecordSolution(const std::uint8_t *board)
{
    if (SolutionCount() >= m_limit) {
        RequestStop();
        return;
    }
    const auto cells = static_cast<std::size_t>(m_ncells);
    std::uint8_t number[256];
    for (int s = 0; s < m_symmetryCount; ++s) {
        // Pieces numbered 1, 2, 3, ... in the order they first occur.
        std::memset(number, 0, sizeof number);
        std::uint8_t next = 0;
        const std::uint16_t *source = m_source[s];
        for (std::size_t k = 0; k < cells; ++k) {
            const std::uint8_t label = board[source[k]];
            if (number[label] == 0)
                number[label] = ++next;
            m_form[k] = number[label];
        }
        if (m_solutionSet.Find(m_form))
            return;
        if (s == 0)
            std::memcpy(m_identityForm, m_form, cells);
    }

    auto *stored = m_solutionPool.AllocArray<std::uint8_t>(cells);
    auto *key = static_cast<std::uint8_t *>(m_work.Dup(m_identityForm, cells));
    if (!stored || !key) {
        Fail();
        return;
    }
    for (std::size_t j = 0; j < cells; ++j)
        stored[m_fieldListPos[j]] = static_cast<std::uint8_t>(m_labelTable[board[j]] + 1);
    m_solutions.push_back(stored);
    m_solutionSet.Add(key);
    if (SolutionCount() >= m_limit)
        RequestStop();
}

} // namespace solver
