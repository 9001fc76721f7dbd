#pragma once
// The four colour adjustments of a video layer applied to 32-bit pixels (0xAARRGGBB), the
// same routine for a picture when it is loaded and for each frame of a clip as it comes.
// Hue turns the colours around the grey axis, saturation moves them away from or towards
// their grey, contrast away from or towards the middle grey, brightness adds to every
// colour channel; alpha is kept. All four make one affine map, worked out once per call.

#include <cstddef>
#include <cstdint>

namespace brillor {

struct PixelAdjustment {
    int32_t brightness = 0; // -255..255
    int32_t contrast = 0;   // -100..99
    int32_t hue = 0;        // -180..180 degrees
    int32_t saturation = 0; // -100..206
    bool identity() const { return brightness == 0 && contrast == 0 && hue == 0 && saturation == 0; }
};

void adjustPixels(uint32_t* pixels, std::size_t count, const PixelAdjustment& adjustment);

} // namespace brillor
