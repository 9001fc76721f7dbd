#pragma once
// The vertical gradient of a group's name strip: bands painted from the bottom up, from the
// start colour at the bottom towards the end colour at the top, with two captions that read
// upwards. Sizes are pixels of the picture; colours Windows colour numbers (0x00BBGGRR).

#include <cstdint>
#include <vector>

namespace brillor {

struct GradientBand {
    int32_t top = 0;    // may lie above the picture (negative) for the last band
    int32_t bottom = 0; // exclusive
    int32_t colour = 0;
};

struct GradientPicture {
    int32_t width = 0;
    int32_t step = 1;
    std::vector<GradientBand> bands; // bottom first
    // Where the captions start (x, y of their reference point); they run upwards.
    int32_t captionX = 5;
    int32_t captionY = 0;
    int32_t secondCaptionY = 0;
};

// Empty (no band) when the picture has no height or width.
GradientPicture gradientBands(int32_t widthPixels, int32_t heightPixels, int32_t startColour, int32_t endColour);

} // namespace brillor
