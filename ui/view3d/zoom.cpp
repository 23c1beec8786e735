// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/zoom.h"

#include "ui/view3d/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace view3d {

double ClampZoom(double zoom)
{
    // This check comes first because comparisons with NaN fail, and std::clamp would pass NaN
    // through.
    if (!std::isfinite(zoom))
        return 1.0;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double ZoomFromPercent(int percent)
{
    // Example: 200 gives 2.0; 3 gives 0.03, clamped to 0.05, which reads back as 5.
    return ClampZoom(percent / 100.0);
}

int ZoomToPercent(double zoom)
{
    return Nearest(ClampZoom(zoom) * 100.0);
}

namespace {

// Half-up rounding over the whole int range.
int RoundHalfUp(double v)
{
    // floor, unlike Nearest's offset, also rounds negative slopes half up: -2.5 gives -2.
    return TruncToInt(std::floor(v + 0.5));
}

} // namespace

ViewState ZoomedView(const ViewState &state, double zoom)
{
    zoom = ClampZoom(zoom);
    ViewState zoomed = state;
    // At zoom 1 the state is returned unchanged, with no rounding at all.
    if (zoom == 1.0)
        return zoomed;
    if (state.CellWidth > 0)
        zoomed.CellWidth = std::max(1, RoundHalfUp(state.CellWidth * zoom));
    if (!state.Isometric) {
        zoomed.XParam = RoundHalfUp(state.XParam * zoom);
        zoomed.YParam = RoundHalfUp(state.YParam * zoom);
    }
    return zoomed;
}

Vec2 BoxExtent(const Projection &projection, const std::array<int, 3> &size)
{
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return {0, 0};
    // Each axis adds its cell count times the absolute size of its per-cell step; 2 cells stepping
    // 25 pixels add 50, and the starting 1 counts the end pixel, giving 51.
    long long x = 1, y = 1;
    for (int i = 0; i < 3; ++i) {
        x += static_cast<long long>(size[i]) * std::llabs(projection.AxisStep[i].x);
        y += static_cast<long long>(size[i]) * std::llabs(projection.AxisStep[i].y);
    }
    // The sums are long long and capped at 2^30, so the conversion to int cannot overflow.
    constexpr long long kCap = 1 << 30;
    return {static_cast<int>(std::min(x, kCap)), static_cast<int>(std::min(y, kCap))};
}

Vec2 ZoomedExtent(const ViewState &state, const std::array<int, 3> &size, double zoom)
{
    return BoxExtent(BuildProjection(ZoomedView(state, zoom)), size);
}

double ZoomLimit(const ViewState &state, const std::array<int, 3> &size)
{
    const Vec2 e = ZoomedExtent(state, size, 1.0);
    const int side = std::max(e.x, e.y);
    if (side <= 0)
        return kMaxZoom;
    // The first guess comes from the unzoomed side: a side of 1500 gives 6000 / 1500 = 4.0.
    double limit = std::clamp(static_cast<double>(kMaxPictureSide) / side, kMinZoom, kMaxZoom);
    // Rounding of the zoomed width may still overshoot a little.
    while (limit > kMinZoom) {
        const Vec2 z = ZoomedExtent(state, size, limit);
        if (std::max(z.x, z.y) <= kMaxPictureSide)
            break;
        // The loop steps down 2% at a time and stops once kMinZoom is reached, even if that still
        // overshoots.
        limit = std::max(kMinZoom, limit * 0.98);
    }
    return limit;
}

double FitZoom(const ViewState &state, const std::array<int, 3> &size, int width, int height,
               double current)
{
    // Example: an area of 400 x 300, less 4 on each side, leaves 392 x 292.
    const int w = width - 2 * kFitMargin, h = height - 2 * kFitMargin;
    const Vec2 e = ZoomedExtent(state, size, 1.0);
    // An extent of at most 1 pixel is a single point, and there is nothing to scale.
    if (state.CellWidth <= 0 || w <= 0 || h <= 0 || e.x <= 1 || e.y <= 1)
        return current;
    const double limit = ZoomLimit(state, size);
    // The smaller ratio fits both axes: an extent of 196 x 73 in 392 x 292 gives min(2, 4) = 2.
    double zoom = std::min(static_cast<double>(w) / e.x, static_cast<double>(h) / e.y);
    zoom = std::clamp(zoom, kMinZoom, limit);
    // The cell width and the slope are rounded after scaling, so step down
    // until the rounded picture really fits.
    while (zoom > kMinZoom) {
        const Vec2 z = ZoomedExtent(state, size, zoom);
        if (z.x <= w && z.y <= h)
            break;
        zoom = std::max(kMinZoom, zoom * 0.98);
    }
    return zoom;
}

double WheelZoom(double zoom, int angleDelta, double limit)
{
    const double stepped =
        ClampZoom(zoom) * std::pow(kWheelStep, static_cast<double>(angleDelta) / kWheelNotch);
    // The limit is clamped too, so the range can never be inverted by a limit outside
    // kMinZoom..kMaxZoom.
    return std::clamp(stepped, kMinZoom, std::clamp(limit, kMinZoom, kMaxZoom));
}

int AnchoredScroll(int oldSide, int newSide, double ratio, int pointInImage, int pointInViewport)
{
    // Offsets from the centre scale by ratio: in an image of 1000 with the mouse at 700 (200 right
    // of centre), ratio 2 and a new side of 2000 put the point at 1400; with the mouse at 300 in
    // the viewport the scroll is 1100.
    const double fromCentre = pointInImage - oldSide / 2.0;
    return TruncToInt(std::floor(newSide / 2.0 + fromCentre * ratio + 0.5)) - pointInViewport;
}

} // namespace view3d
