// SPDX-License-Identifier: GPL-3.0-or-later
// Readable GoogleTest output for the projection's screen vectors.
#pragma once

#include "ui/view3d/projection.h"

#include <ostream>

namespace view3d {

inline void PrintTo(const Vec2 &v, std::ostream *os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

} // namespace view3d
