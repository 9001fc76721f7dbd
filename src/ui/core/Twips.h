#pragma once
// Positions and sizes are stored and specified in twips; widgets paint at 15 twips per
// logical pixel. Every window converts through these two.

#include <cstdint>

namespace brillor {

constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int32_t twips) { return static_cast<int>(twips / kTwipsPerPixel); }
constexpr int32_t pixelsToTwips(int pixels) { return static_cast<int32_t>(pixels) * kTwipsPerPixel; }

} // namespace brillor
