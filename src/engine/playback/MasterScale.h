#pragma once
// The master scale of a playback: grand master percent times playback dimmer percent,
// and the output rule that applies it to the intensity channels.

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cstdint>

namespace brillor {

// A fader value kept to the fader's range of 0..100 percent.
inline int16_t clampPercent(int32_t percent)
{
    return static_cast<int16_t>(std::clamp(percent, 0, 100));
}

// (grand master / 100) x (dimmer / 100), formed in double and stored as a float.
inline float computeMasterScale(int32_t grandMaster, int32_t dimmer)
{
    return static_cast<float>((clampPercent(grandMaster) / 100.0) * (clampPercent(dimmer) / 100.0));
}

// Rounding to the nearest whole number with halves to even, as roundHalfEven does, for
// the values the per-tick loop rounds (levels and fade values, far inside the 32-bit
// range). Adding and taking away 1.5 x 2^52 leaves the double rounded by the default
// rounding mode, which rounds halves to even; this keeps the loop free of calls.
inline int32_t roundLevel(double value)
{
    constexpr double shifter = 6755399441055744.0;
    return static_cast<int32_t>((value + shifter) - shifter);
}

// A level as the engine writes it: scaled channels are multiplied by the master scale
// and rounded halves to even; other channels go out as they are.
inline int32_t outputLevel(int32_t level, bool scaled, float scale)
{
    return scaled ? roundLevel(static_cast<double>(level) * static_cast<double>(scale)) : level;
}

// The immediate rewrite after a dimmer or grand master change: a fading value times the
// scale, rounded, never above 255. A move of a large show rewrites tens of thousands of
// channels: values in the 32-bit range round without a call; anything else (NaN, a value
// beyond it) goes to roundHalfEven, which reports it.
inline int32_t cappedScaledLevel(float value, float scale)
{
    const double scaled = static_cast<double>(value) * static_cast<double>(scale);
    if (scaled > -2147483648.0 && scaled < 2147483647.0)
        return std::min(roundLevel(scaled), 255);
    return std::min(roundHalfEven(scaled), 255);
}

} // namespace brillor
