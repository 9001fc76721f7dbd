#pragma once
// The settings last sent for one video layer, as the output took them.

#include <cstdint>

namespace brillor {

struct clsVideoInfo {
    int32_t theHeigth = 0;    // pixels
    int32_t theWidth = 0;     // pixels
    int32_t topPosition = 0;  // pixels
    int32_t leftPosition = 0; // pixels
    int32_t saturation = 0;   // -100..206
    int32_t hue = 0;          // -180..180
    int32_t contrast = 0;     // -100..99
    int32_t brightness = 0;   // -255..255
    double videoRate = 0;     // 0..2.04
    bool operator==(const clsVideoInfo&) const = default;
};

} // namespace brillor
