#pragma once
// Gradients of colour stops drawn into a pixel picture, pixel for pixel: linear bands at an
// angle, or concentric rings. The last entry of a stop list is never drawn (the gradient
// editor keeps its spare pointer there); the stops are drawn in position order, sorted by a
// selection that compares with whole-number minimums, so near-equal stops keep list order.

#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

struct GradientStop {
    int32_t colour = 0;
    float position = 0; // percent: 0 the start (the outer edge of rings), 100 the end (the centre)
};

enum GradientMode : int32_t { kLinearGradient = 0, kCircularGradient = 1 };

// Clears the picture and draws the stops (all but the last). Linear: angle in degrees, 0
// left to right, 90 top to bottom, 180 and 270 reversed. Circular: centreX / centreY in
// pixels, 0 meaning the middle. Any other mode only clears. Returns the failure's
// description, empty when drawn; a list of one entry leaves the picture in that entry's
// colour and fails. The caller's list is not changed.
std::string drawGradient(DibBuffer& picture, const std::vector<GradientStop>& stops, int32_t mode, float angle,
                         int32_t centreX, int32_t centreY);

// The stops of a list but its last, ordered as drawGradient orders them.
std::vector<GradientStop> sortedStops(const std::vector<GradientStop>& stops);

// A one-pixel line from the first point towards the second, the last point left out.
void drawLine(DibBuffer& picture, double x1, double y1, double x2, double y2, int32_t colour);
// A filled disc of radius r: pixels whose centres lie within r - 0.5 take fill, the ring
// out to r + 0.5 takes outline (a radius of 0 still covers the pixels at the centre).
void drawDisc(DibBuffer& picture, double cx, double cy, double r, int32_t fill, int32_t outline);

inline constexpr const char* kNoStopToDraw = "No colour stop to draw";

} // namespace brillor
