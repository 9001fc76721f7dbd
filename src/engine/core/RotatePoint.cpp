#include "engine/core/RotatePoint.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

int16_t toPoint(double v)
{
    // Rounds halves to even (the default rounding mode); a point pushed off the 16-bit
    // range stays at its edge rather than wrapping round.
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(std::clamp(v, -32768.0, 32767.0));
    return static_cast<int16_t>(r);
}

} // namespace

int16_t rotatePointX(int16_t x, int16_t y, int16_t c, float angle)
{
    const double dx = static_cast<double>(x) - c;
    const double dy = static_cast<double>(y) - c;
    const double a = angle;
    return toPoint(c + dx * std::cos(a) - dy * std::sin(a));
}

int16_t rotatePointY(int16_t x, int16_t y, int16_t c, float angle)
{
    const double dx = static_cast<double>(x) - c;
    const double dy = static_cast<double>(y) - c;
    const double a = angle;
    return toPoint(c + dx * std::sin(a) + dy * std::cos(a));
}

} // namespace brillor
