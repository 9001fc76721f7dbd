#pragma once
// The fog controller's four settings as zel.ini [Fog Controller] keeps them between runs.

#include "engine/show/ZelIni.h"

#include <cstdint>

namespace brillor {

// Slider ranges: output and fan are DMX levels, duration and frequency seconds.
inline constexpr int32_t kFogLevelMax = 255;
inline constexpr int32_t kFogDurationMax = 50;
inline constexpr int32_t kFogFrequencyMin = 1;
inline constexpr int32_t kFogFrequencyMax = 2400;

struct FogSettings {
    int32_t output = 1;
    int32_t duration = 1;
    int32_t frequency = 1;
    int32_t fan = 1;
};

// Each key defaults to "1"; a number is rounded half to even and clamped to its slider's
// range, a text that is not a number reads as the default.
FogSettings readFogSettings(const ZelIni& ini);
// Writes Output, Duration, Frequency and Fan, in that order; false when the file refused.
bool writeFogSettings(const ZelIni& ini, const FogSettings& settings);

} // namespace brillor
