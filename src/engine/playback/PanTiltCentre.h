#pragma once
// The pan and tilt movement a playback's sequence gives a fixture: the range and centre of
// its pan and tilt values over the steps, for the shape tools to draw around.

#include "engine/playback/Playback.h"

#include <cstdint>

namespace brillor {

struct PanTiltRange {
    int32_t panMax = 0, panMin = 0, tiltMax = 0, tiltMin = 0;
    int32_t panCenter = 0, tiltCenter = 0;
    int32_t panRange = 0, tiltRange = 0;
};

// Over steps 1..stepCount. A minimum that never fell below 255 (or no steps, or no
// channel) counts as 0; when both minimums are 0 the centres are the maximums.
PanTiltRange returnPanTiltRange(Playback& p, int32_t fixture);
// x = pan centre, y = tilt centre.
void returnCenter(Playback& p, int32_t fixture, int32_t& x, int32_t& y);

} // namespace brillor
