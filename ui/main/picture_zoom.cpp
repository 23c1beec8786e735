// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/picture_zoom.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ui {
namespace {

// Floor division for a positive divisor.
long long FloorDiv(long long a, long long b)
{
    // The divisor must be positive. For example, -7 over 2 truncates to -3, and a nonzero
    // remainder with a negative dividend steps it to -4.
    const long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int ToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int Percent(int percent)
{
    // This clamps to the range of the steps, not to a step, so a percent between two steps is used
    // as it is.
    return std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
}

} // namespace

int ClampZoomPercent(int percent)
{
    int best = kZoomSteps.front();
    for (const int step : kZoomSteps)
        if (std::llabs(static_cast<long long>(step) - percent) <=
            std::llabs(static_cast<long long>(best) - percent))
            best = step;
    return best;
}

int NextZoomStep(int percent)
{
    // The first step strictly above the percent. At or above the last step, the last step is
    // returned.
    for (const int step : kZoomSteps)
        if (step > percent)
            return step;
    return kZoomSteps.back();
}

int PrevZoomStep(int percent)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < percent)
            return *it;
    return kZoomSteps.front();
}

int StepZoom(int percent, int steps)
{
    // A percent between steps moves first to the adjacent step in the chosen direction. Past
    // either end it stays at that end.
    for (; steps > 0; --steps)
        percent = NextZoomStep(percent);
    for (; steps < 0; ++steps)
        percent = PrevZoomStep(percent);
    return percent;
}

WheelTurn TurnWheel(int rest, int angleDelta)
{
    // A turn against the stored direction drops the leftover part of a notch, so reversing never
    // has to undo it first.
    if ((rest > 0 && angleDelta < 0) || (rest < 0 && angleDelta > 0))
        rest = 0;
    const long long sum = static_cast<long long>(rest) + angleDelta;
    WheelTurn turn;
    turn.steps = ToInt(sum / kZoomWheelNotch);
    // C++ division truncates toward zero, so the remainder keeps the sign of the sum and is always
    // less than one notch in size.
    turn.rest = static_cast<int>(sum % kZoomWheelNotch);
    return turn;
}

int ZoomLength(int pixels, int percent)
{
    percent = Percent(percent);
    if (percent == kZoomNormal)
        return pixels;
    // Rounds half up: 7 pixels at 150 % gives (1050 + 50) / 100 = 11. A positive length that would
    // round to 0 is kept at 1 pixel.
    const long long scaled = FloorDiv(static_cast<long long>(pixels) * percent + 50, 100);
    return ToInt(pixels > 0 ? std::max(1LL, scaled) : scaled);
}

int ZoomExtent(int pixels, int percent)
{
    percent = Percent(percent);
    // Negating around floor division gives the ceiling: 7 pixels at 150 % is 10.5, which becomes
    // 11, and 5 pixels at 50 % is 2.5, which becomes 3.
    return ToInt(-FloorDiv(-static_cast<long long>(pixels) * percent, 100));
}

int UnzoomLength(int pixels, int percent)
{
    percent = Percent(percent);
    return ToInt(FloorDiv(static_cast<long long>(pixels) * 100, percent));
}

int UnzoomPixel(int pixel, int percent)
{
    percent = Percent(percent);
    // The centre of the pixel decides, as it does for the painter's fills.
    return ToInt(FloorDiv((2LL * pixel + 1) * 100, 2LL * percent));
}

int AnchoredZoomScroll(int pointInPicture, int oldPercent, int newPercent, int pointInViewport)
{
    oldPercent = Percent(oldPercent);
    newPercent = Percent(newPercent);
    // The point's new position is rounded half up and the viewport offset is subtracted, so the
    // point stays under the same place in the view. For example, 300 going from 100 % to 200 %
    // with offset 50 gives 600 − 50 = 550.
    const long long scaled =
        FloorDiv(2LL * pointInPicture * newPercent + oldPercent, 2LL * oldPercent);
    return ToInt(scaled - pointInViewport);
}

} // namespace ui
