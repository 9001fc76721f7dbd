/*
 * Converts fixture places and rotations between the show's stored whole numbers and the room's
 * units, and fits a run of places inside the walls. The way in uses fractions and the way back
 * inverts it, with rounding done by nearestOr. The way back takes the caller's old value as
 * `keep`, which survives when the control's answer cannot be stored.
 */
#include "engine/visualizer/SceneCoordinates.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>

namespace brillor {

int32_t nearestOr(double v, int32_t keep)
{
    // The limits differ because halves go to the even number: -2147483648.5 rounds to -2147483648,
    // which fits, but 2147483647.5 would round to 2147483648, which does not.
    if (!std::isfinite(v) || v >= 2147483647.5 || v < -2147483648.5)
        return keep;
    return roundHalfEven(v);
}

double roomXFromIcon(int32_t iconLeft, int32_t screenWidth)
{
    return (iconLeft - screenWidth / 2.0) / 700.0 - 8;
}
double roomZFromIcon(int32_t iconTop) { return iconTop / 200.0 - 8; }
double roomXFromDetached(int32_t detachedLeft) { return detachedLeft / 700.0 - 8; }
double roomZFromDetached(int32_t detachedTop) { return detachedTop / 200.0 - 8; }
double roomYFromHeight(int32_t storedHeight)
{
    const double y = storedHeight / 100.0;
    return y == 0 ? kDefaultFixtureHeight : y;
}
double controlRotationX(int32_t stored) { return stored / 100.0 + kRotationXOffset; }
double controlRotation(int32_t stored) { return stored / 100.0; }

float usableRoomSize(float stored)
{
    return std::isfinite(stored) && stored > 0 && stored < 1000 ? stored : 20.0f;
}

namespace {
// A head's reach from its centre, kept clear of the walls; a small room keeps its middle.
double wallMargin(float size) { return std::min(1.0, usableRoomSize(size) / 4.0); }
} // namespace

RoomSpan centredSpan(float size)
{
    // The margin is at most a quarter of the size, so the span keeps a positive width: size 20
    // gives -9 to 9, size 2 gives -0.5 to 0.5.
    const double half = usableRoomSize(size) / 2.0;
    return {-half + wallMargin(size), half - wallMargin(size)};
}

RoomSpan heightSpan(float size) { return {wallMargin(size), usableRoomSize(size) - wallMargin(size)}; }

void keepWithin(std::vector<double>& places, RoomSpan span)
{
    if (places.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(places.begin(), places.end());
    const double from = *lowest, to = *highest;
    if (from >= span.low && to <= span.high)
        return;
    if (to - from <= span.high - span.low) {
        const double shift = from < span.low ? span.low - from : span.high - to;
        for (double& v : places)
            v += shift;
        return;
    }
    // The run is wider than the span here, so the divisor is above zero. Places -12, 0 and 12 in a
    // span of -9 to 9 scale by 0.75 to -9, 0 and 9.
    const double scale = (span.high - span.low) / (to - from);
    for (double& v : places)
        v = span.low + (v - from) * scale;
}

int32_t iconLeftFromRoom(double x, int32_t screenWidth, int32_t keep)
{
    // INT32_MIN marks a failed first rounding. The offset is added in double, so it cannot
    // overflow before the second range check.
    const int32_t across = nearestOr(x * 700, INT32_MIN);
    if (across == INT32_MIN)
        return keep;
    return nearestOr(screenWidth / 2.0 + (static_cast<double>(across) + 5600), keep);
}

int32_t iconTopFromRoom(double z, int32_t keep)
{
    const int32_t down = nearestOr(z * 200, INT32_MIN);
    return down == INT32_MIN ? keep : nearestOr(static_cast<double>(down) + 1600, keep);
}

int32_t detachedLeftFromRoom(double x, int32_t keep)
{
    const int32_t across = nearestOr(x * 700, INT32_MIN);
    return across == INT32_MIN ? keep : nearestOr(static_cast<double>(across) + 5600, keep);
}

int32_t detachedTopFromRoom(double z, int32_t keep) { return iconTopFromRoom(z, keep); }
int32_t heightFromRoom(double y, int32_t keep) { return nearestOr(y * 100, keep); }
int32_t storedRotationX(double control, int32_t keep) { return nearestOr((control - kRotationXOffset) * 100, keep); }
int32_t storedRotation(double control, int32_t keep) { return nearestOr(control * 100, keep); }

} // namespace brillor
