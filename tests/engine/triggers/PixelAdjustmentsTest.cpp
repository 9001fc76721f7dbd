// The colour adjustments on pixels: each adjustment at its ends and in between, on colours
// where the result is known, with alpha kept.
#include "engine/triggers/PixelAdjustments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace brillor {
namespace {

// Packs alpha in the top byte, then red, green and blue. Nothing is masked, so a channel above 255
// would spill into the one above it.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 0xFF)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Spells a pixel as alpha/red,green,blue so that a failed comparison shows which channel differs.
std::string text(uint32_t p)
{
    return std::to_string(p >> 24) + "/" + std::to_string((p >> 16) & 0xFF) + "," + std::to_string((p >> 8) & 0xFF) +
           "," + std::to_string(p & 0xFF);
}

TEST(PixelAdjustments, EachAdjustmentGivesTheKnownColours)
{
    struct Case {
        const char* name;
        PixelAdjustment adjustment;
        uint32_t in;
        uint32_t out;
    };
    // The four numbers are brightness, contrast, hue in degrees and saturation. Contrast 50 scales
    // the distance from 128 by 1.5: 100 gives 128 - 42 = 86 and 200 gives 236. The last case fixes
    // the order: contrast 10 takes 0 to -12.8 and brightness 40 then lifts it to 27.2, whereas
    // brightness first would give 31.
    const std::vector<Case> cases{
        {"nothing", {}, rgb(12, 34, 56, 0x80), rgb(12, 34, 56, 0x80)},
        {"brightest", {255, 0, 0, 0}, rgb(10, 100, 200), rgb(255, 255, 255)},
        {"darkest", {-255, 0, 0, 0}, rgb(10, 100, 200), rgb(0, 0, 0)},
        {"brighter", {1, 0, 0, 0}, rgb(10, 100, 255), rgb(11, 101, 255)},
        {"no contrast", {0, -100, 0, 0}, rgb(10, 100, 200), rgb(128, 128, 128)},
        {"more contrast", {0, 50, 0, 0}, rgb(100, 128, 200), rgb(86, 128, 236)},
        {"grey", {0, 0, 0, -100}, rgb(255, 0, 0), rgb(76, 76, 76)},
        {"grey stays grey", {0, 0, 0, 206}, rgb(90, 90, 90), rgb(90, 90, 90)},
        {"more colour", {0, 0, 0, 100}, rgb(150, 100, 100), rgb(185, 85, 85)},
        {"red turned a third", {0, 0, 120, 0}, rgb(255, 0, 0), rgb(0, 255, 0)},
        {"red turned half", {0, 0, 180, 0}, rgb(255, 0, 0), rgb(0, 170, 170)},
        {"red turned back a third", {0, 0, -120, 0}, rgb(255, 0, 0), rgb(0, 0, 255)},
        {"alpha kept", {40, 10, 30, 20}, rgb(0, 0, 0, 0x12), rgb(27, 27, 27, 0x12)},
    };
    for (const Case& c : cases) {
        uint32_t pixel = c.in;
        adjustPixels(&pixel, 1, c.adjustment);
        EXPECT_EQ(text(pixel), text(c.out)) << c.name;
    }
}

TEST(PixelAdjustments, EveryPixelOfABufferIsAdjustedAlike)
{
    // Black and red alternate, so anything carried over from one pixel to the next would show.
    std::vector<uint32_t> pixels{rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 0), rgb(255, 0, 0)};
    adjustPixels(pixels.data(), pixels.size(), PixelAdjustment{0, 0, 120, 0});
    EXPECT_EQ(pixels, (std::vector<uint32_t>{rgb(0, 0, 0), rgb(0, 255, 0), rgb(0, 0, 0), rgb(0, 255, 0)}));
}

} // namespace
} // namespace brillor
