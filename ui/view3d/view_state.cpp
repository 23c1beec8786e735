// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/view_state.h"

#include "ui/view3d/rounding.h"

#include <cmath>

namespace view3d {

int SetCellWidth(ViewState &state, int w)
{
    if (w > kMaxCellWidth)
        w = kMaxCellWidth;
    if (w < kMinCellWidth)
        w = kMinCellWidth;
    // The isometric angles do not depend on the width, so only the width changes there.
    if (!state.Isometric) {
        // The factor is taken from the reference width, and zero gives a flat slope. Example: a
        // reference of 25 with (6, 9) and a new width of 50 gives k = 2 and a slope of (12, 18).
        const double k = state.CellWidth0 == 0 ? 0.0 : double(w) / state.CellWidth0;
        state.XParam = Nearest(state.XParam0 * k);
        state.YParam = Nearest(state.YParam0 * k);
    }
    state.CellWidth = w;
    return w;
}

void SetReference(ViewState &state)
{
    state.CellWidth0 = state.CellWidth;
    state.XParam0 = state.XParam;
    state.YParam0 = state.YParam;
}

void Slope0(ViewState &state)
{
    state.XParam = 0;
    state.YParam = 0;
    SetReference(state);
}

void Slope45(ViewState &state)
{
    if (state.Isometric) {
        state.XParam = 450;
        state.YParam = 300;
        return;
    }
    const double x = state.XParam, y = state.YParam;
    // The slope keeps its length but turns to the diagonal: (6, 9) has length sqrt(117), about
    // 10.8, and sqrt(117 / 2), about 7.65, rounds to 8, giving (8, 8).
    int c = TruncToInt(std::sqrt((x * x + y * y) / 2) + 0.5);
    if (c == 0) // no slope to turn: take the length of the standard one
        c = TruncToInt(std::sqrt(58.5) * state.CellWidth * 0.04 + 0.5);
    // The signs are kept, so the slope stays in its quadrant.
    state.XParam = state.XParam < 0 ? -c : c;
    state.YParam = state.YParam < 0 ? -c : c;
    SetReference(state);
}

void DefaultSlope(ViewState &state)
{
    if (state.Isometric) {
        state.XParam = kIsometricAngle;
        state.YParam = kIsometricAngle;
        return;
    }
    // 0.04 is 1 / 25, so at width 50 the slope becomes (12, 18).
    const double k = state.CellWidth * 0.04;
    state.XParam = Nearest(kDefaultXParam * k);
    state.YParam = Nearest(kDefaultYParam * k);
    // The reference is set to the standard values, not the rounded result, so later width changes
    // rescale from (6, 9) at 25.
    state.CellWidth0 = kDefaultCellWidth;
    state.XParam0 = kDefaultXParam;
    state.YParam0 = kDefaultYParam;
}

bool SetOblique(ViewState &state)
{
    if (!state.Isometric)
        return false;
    state.Isometric = false;
    DefaultSlope(state);
    return true;
}

bool SetIsometric(ViewState &state)
{
    if (state.Isometric)
        return false;
    state.Isometric = true;
    DefaultSlope(state);
    return true;
}

ViewState PreviewState(const ViewState &state)
{
    ViewState preview = state;
    preview.CellWidth = kDefaultCellWidth;
    if (!state.Isometric) {
        // A zero width has no scale, so the standard slope is used instead of dividing by zero.
        if (state.CellWidth == 0) {
            preview.XParam = kDefaultXParam;
            preview.YParam = kDefaultYParam;
        } else {
            // The slope is scaled to the preview width of 25: width 50 with slope (12, 18) gives
            // (6, 9).
            preview.XParam = Nearest(double(state.XParam) * kDefaultCellWidth / state.CellWidth);
            preview.YParam = Nearest(double(state.YParam) * kDefaultCellWidth / state.CellWidth);
        }
    }
    return preview;
}

} // namespace view3d
