// SPDX-License-Identifier: GPL-3.0-or-later
// Symmetries of the field among the allowed turns, and the removal of the
// symmetric placements of one figure that occurs once.
#include "solver/solver.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace solver {

// Orientation 0 of the field is the reference. Each other orientation k whose code set equals it
// is a symmetry, and slot 0 is the identity. The image tables are then filled as the inverses of
// the source tables.
void TSolver::FindFieldSymmetries()
{
    const auto cells = static_cast<std::size_t>(m_ncells);
    m_symmetryCount = 0;
    // Stores both tables at index m_symmetryCount. On pool exhaustion it calls Fail and returns
    // null, and the count is not raised.
    auto addTable = [&]() -> std::uint16_t * {
        auto *source = m_work.AllocArray<std::uint16_t>(cells);
        auto *image = m_work.AllocArray<std::uint16_t>(cells);
        if (!source || !image) {
            Fail();
            return nullptr;
        }
        m_source[m_symmetryCount] = source;
        m_image[m_symmetryCount] = image;
        return source;
    };

    std::uint16_t *identity = addTable();
    if (!identity)
        return;
    for (std::size_t j = 0; j < cells; ++j)
        identity[j] = static_cast<std::uint16_t>(j);
    m_symmetryRow[0] = 0;
    m_symmetryCount = 1;

    if (m_orientCount > 1) {
        std::vector<std::uint16_t> reference(m_orient[0]->Codes(), m_orient[0]->Codes() + cells);
        std::sort(reference.begin(), reference.end());
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs(cells);
        for (int k = 1; k < m_orientCount; ++k) {
            const std::uint16_t *codes = m_orient[k]->Codes();
            for (std::size_t j = 0; j < cells; ++j)
                pairs[j] = {codes[j], static_cast<std::uint16_t>(j)};
            std::sort(pairs.begin(), pairs.end());
            std::size_t m = 0;
            // The first mismatch means this turn moves the field onto other cells, so it is not a
            // symmetry.
            while (m < cells && pairs[m].first == reference[m])
                ++m;
            if (m < cells)
                continue;
            // The m-th smallest turned code lands on field cell m.
            std::uint16_t *source = addTable();
            if (!source)
                return;
            for (m = 0; m < cells; ++m)
                source[m] = pairs[m].second;
            m_symmetryRow[m_symmetryCount] = k;
            ++m_symmetryCount;
        }
    }
    // If source[s][m] is j, then image[s][j] is m. For example, source {2,0,1} gives image
    // {1,2,0}.
    for (int s = 0; s < m_symmetryCount; ++s) {
        for (std::size_t m = 0; m < cells; ++m)
            m_image[s][m_source[s][m]] = static_cast<std::uint16_t>(m);
    }
}

// Walks the placements in list order. A placement is kept only if no non-identity symmetry carries
// it onto an already kept one, so the first placement of each class stays. The list is compacted
// in place, and kept placements keep their order.
bool TSolver::ReduceSymmetric(TFigType &type)
{
    const int cells = type.cells;
    support::THashF seen(2 * cells);
    std::vector<std::uint16_t> image(static_cast<std::size_t>(cells));
    int kept = 0;
    for (int p = 0; p < type.placementCount; ++p) {
        const std::uint16_t *placement = type.placements[p];
        bool symmetric = false;
        for (int s = 1; s < m_symmetryCount && !symmetric; ++s) {
            for (int i = 0; i < cells; ++i)
                image[static_cast<std::size_t>(i)] = m_image[s][placement[i]];
            // The set holds ascending cell lists, so the image must be sorted before it is looked
            // up.
            std::sort(image.begin(), image.end());
            symmetric = seen.Find(image.data()) != nullptr;
        }
        if (symmetric)
            continue;
        seen.Add(placement);
        type.placements[kept++] = placement;
    }
    type.placementCount = kept;
    return true;
}

} // namespace solver
