/*
 * Computes the angle step of a movement shape, how many positions fit into one turn, and the pan
 * and tilt at an angle.
 */
#include "MovementShapes.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {
double radians(double degrees) { return degrees * std::atan(1.0) / 45.0; }

int32_t limitByte(double value) { return std::clamp(roundHalfEven(value), 0, 255); }
} // namespace

double Sine(double degrees) { return std::sin(radians(degrees)); }
double Cosine(double degrees) { return std::cos(radians(degrees)); }

// For 16 steps: 2250 hundredths, then 22.5, which rounds to 22. From 713 steps up the result is 0,
// which shapePositionCount answers with steps + 1.
int32_t shapeAngleIncrement(int32_t steps)
{
    if (steps <= 0)
        return 0;
    // Two decimals first, halves to even, then the whole number.
    const double hundredths = static_cast<double>(roundHalfEven(36000.0 / steps));
    return roundHalfEven(hundredths / 100.0);
}

int32_t shapePositionCount(int32_t steps, int32_t increment)
{
    if (increment <= 0)
        return steps + 1;
    return std::min(steps + 1, 360 / increment + 1);
}

PanTilt shapePosition(const ShapeWave& wave, int32_t centerX, int32_t centerY, int32_t degrees)
{
    const double d = degrees;
    const double panWave = wave.useSine ? Sine(d * wave.mult) : Cosine(d * wave.mult);
    // Folding comes before limiting: centre 10 minus a swing of 50 gives 40, not 0.
    return {limitByte(std::fabs(centerX - panWave * wave.sizeX)),
            limitByte(std::fabs(centerY - Sine(d * wave.mult1) * wave.sizeY))};
}

} // namespace brillor
