/*
 * Scans one fixture's pan and tilt channels through the playback's stored steps, not its live
 * levels, and reduces each to a low, a high, a span and a midpoint.
 */
#include "engine/playback/PanTiltCentre.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {

// Starts inverted, so the first level read, if within 0..255, sets both ends.
struct Span {
    int32_t max = 0, min = 255;
};

Span spanOf(const Playback& p, int32_t channel)
{
    Span s;
    // Channel 0, left by an unknown fixture number, reads no step and ends as 0..0.
    if (channel >= 1 && channel <= p.tableChannelCount()) {
        // stepCount can be set apart from the table's size, so the walk stops at the last stored
        // row.
        const int32_t last = std::min(p.stepCount, p.stepCapacity());
        for (int32_t step = 1; step <= last; ++step) {
            const int32_t v = p.stepRow(step)[channel];
            s.max = std::max(s.max, v);
            s.min = std::min(s.min, v);
        }
    }
    if (s.min == 255) // never below 255: no movement measured from below
        s.min = 0;
    return s;
}

} // namespace

PanTiltRange returnPanTiltRange(Playback& p, int32_t fixture)
{
    const ShowState& show = p.context().show;
    int32_t panChannel = 0, tiltChannel = 0;
    if (fixture >= 1 && static_cast<std::size_t>(fixture) < show.fixtures.size()) {
        panChannel = show.fixtures[static_cast<std::size_t>(fixture)].fixturePanChannel;
        tiltChannel = show.fixtures[static_cast<std::size_t>(fixture)].fixtureTiltChannel;
    }
    const Span pan = spanOf(p, panChannel);
    const Span tilt = spanOf(p, tiltChannel);
    PanTiltRange r;
    r.panMax = pan.max;
    r.panMin = pan.min;
    r.tiltMax = tilt.max;
    r.tiltMin = tilt.min;
    // Halves go to the even number: 10..15 gives 12.5, so 12.
    r.panCenter = roundHalfEven((pan.max - pan.min) / 2.0 + pan.min);
    r.tiltCenter = roundHalfEven((tilt.max - tilt.min) / 2.0 + tilt.min);
    r.panRange = pan.max - pan.min;
    r.tiltRange = tilt.max - tilt.min;
    // Pan 0..200 with tilt 0..100 centres on 200 and 100, not 100 and 50; the ranges stay 200 and
    // 100.
    if (r.panMin == 0 && r.tiltMin == 0) {
        r.panCenter = r.panMax;
        r.tiltCenter = r.tiltMax;
    }
    return r;
}

void returnCenter(Playback& p, int32_t fixture, int32_t& x, int32_t& y)
{
    const PanTiltRange r = returnPanTiltRange(p, fixture);
    x = r.panCenter;
    y = r.tiltCenter;
}

} // namespace brillor
