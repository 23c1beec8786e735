// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/rounding.h"

#include <cmath>
#include <limits>

namespace view3d {

int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo)
        return std::numeric_limits<int>::min();
    if (v >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

int Nearest(double v)
{
    // Offsetting by 1000 keeps the truncation on the positive side for every
    // screen value, so halves round up there.
    return TruncToInt(std::trunc(v + 1000.5) - 1000.0);
}

} // namespace view3d
