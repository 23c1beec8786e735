// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/drag.h"

#include "ui/view3d/orientation.h"
#include "ui/view3d/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace view3d {
namespace {

// Tenths of a degree in a full turn; WrapAngle reduces every angle modulo this.
constexpr int kFullTurn = 3600;

// Limits v to -h..h, for example (7, 5) gives 5 and (-9, 5) gives -5.
int ClampSymmetric(int v, int h)
{
    if (v > h)
        return h;
    if (v < -h)
        return -h;
    return v;
}

// A travel of dx = 1 adds 900 tenths, a quarter turn, so start XParam 100 with dx 0.5 gives 550.
// In H mode only XParam moves, in V mode only YParam, otherwise both.
void DragAngles(ViewState &state, const ViewState &start, double dx, double dy, DragMode mode)
{
    if (!mode.v)
        state.XParam = WrapAngle(start.XParam + 900 * dx);
    if (!mode.h)
        state.YParam = WrapAngle(start.YParam + 900 * dy);
}

// The slope keeps its direction and changes its length; the longer component
// stops at half a cell and the other keeps the proportion.
void DragSlopeLength(ViewState &state, const ViewState &start, double dx, double dy)
{
    const int h = state.CellWidth / 2;
    double l = start.XParam, k = start.YParam;
    // A zero slope has no direction to scale, so the default slope stands in for it.
    if (l == 0 && k == 0) {
        l = kDefaultXParam;
        k = kDefaultYParam;
    }
    // u adds to 1 the drag's component along the slope's unit direction: l = 3, k = 4, dx = 0.5,
    // dy = 0 give u = 1 + 1.5 / 5 = 1.3, so x comes from 3.9 and y from 5.2.
    const double u = 1 + (l * dx + k * dy) / std::sqrt(l * l + k * k);
    int x = TruncToInt(l * u), y = TruncToInt(k * u);
    // With h >= 0 a component beyond +-h is not 0, so its base value is not 0 either.
    if (x > h) {
        x = h;
        y = TruncToInt(h * k / l);
    } else if (x < -h) {
        x = -h;
        y = TruncToInt(-h * k / l);
    }
    // Checked after x, so a y that the x clip left beyond h is clipped in turn and x rescaled by l
    // / k.
    if (y > h) {
        y = h;
        x = TruncToInt(h * l / k);
    } else if (y < -h) {
        y = -h;
        x = TruncToInt(-h * l / k);
    }
    state.XParam = x;
    state.YParam = y;
}

void DragSlopeFree(ViewState &state, const ViewState &start, double dx, double dy)
{
    // Each component moves by w * d / 2, so dx = 1 moves half a cell: w 20, start 3, dx 0.5 gives
    // 20 * (0.15 + 0.25) = 8. Mode is ignored here.
    const int w = state.CellWidth;
    const int h = w / 2;
    state.XParam = ClampSymmetric(TruncToInt(w * (double(start.XParam) / w + dx / 2)), h);
    state.YParam = ClampSymmetric(TruncToInt(w * (double(start.YParam) / w + dy / 2)), h);
}

} // namespace

// H wins over V: Ctrl with Shift gives H, both buttons give H, the right button alone gives V.
DragMode DragModeOf(const DragKeys &keys)
{
    DragMode mode;
    mode.h = keys.alt || keys.shift || (keys.left && keys.right);
    mode.v = !mode.h && (keys.ctrl || keys.right);
    return mode;
}

int WrapAngle(double v)
{
    // Adding 1000000.5 before truncating rounds halves upward for negative v as well: -0.5 becomes
    // 0 and -1.5 becomes -1.
    long long a = static_cast<long long>(TruncToInt(v + 1000000.5)) - 1000000;
    a %= kFullTurn;
    // The C++ remainder keeps the sign of a, so -1 % 3600 is -1 and becomes 3599.
    if (a < 0)
        a += kFullTurn;
    return static_cast<int>(a);
}

bool DragMove(ViewState &state, const DragStart &start, int x, int y, int viewWidth, int viewHeight,
              const DragKeys &keys)
{
    // Checked before anything is written, so a false result leaves the state untouched.
    if (state.CellWidth <= 0 || (!keys.left && !keys.right))
        return false;
    // A travel of m pixels gives dx or dy of 1.
    const double m = std::min(viewWidth, viewHeight) / 4.0;
    if (m <= 0) // no picture to measure the travel against
        return true;
    const double dx = (x - start.x0) / m;
    const double dy = (y - start.y0) / m;
    const DragMode mode = DragModeOf(keys);
    // The isometric projection always turns angles; the oblique one either scales the slope (V) or
    // moves both components.
    if (state.Isometric)
        DragAngles(state, start.state, dx, dy, mode);
    else if (mode.v)
        DragSlopeLength(state, start.state, dx, dy);
    else
        DragSlopeFree(state, start.state, dx, dy);
    return true;
}

void FinishDrag(ViewState &state)
{
    if (!state.Isometric)
        return;
    int a = state.XParam, b = state.YParam;
    // Each band folds the nearest quarter turn of azimuth into Orientation: a = 2000 takes a half
    // turn about V2 and becomes 200; a = 3300 becomes -300 with no turn.
    if (a > 3150)
        a -= 3600;
    else if (a > 2250) {
        state.Orientation = ComposeTurn(state.Orientation, turn::kRTurn);
        a -= 2700;
    } else if (a > 1350) {
        state.Orientation = ComposeTurn(state.Orientation, turn::kHalfAboutV2);
        a -= 1800;
    } else if (a > 450) {
        state.Orientation = ComposeTurn(state.Orientation, turn::kLTurn);
        a -= 900;
    }
    if (b > 2700)
        b -= 3600;
    else if (b > 900) {
        state.Orientation = ComposeTurn(state.Orientation, turn::kHalfAboutV0);
        // -a would overflow for the lowest int, so that value maps to the highest.
        a = a == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -a;
        b -= 1800;
    }
    state.XParam = a;
    state.YParam = b;
}

} // namespace view3d
