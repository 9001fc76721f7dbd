#pragma once
// How often a playback window redraws its moving parts (the hold bar and the four phase
// sliders) from the output tick. They move on every tick while a step fades, but an eye
// follows a bar as smooth motion at ten pictures a second, so the tick redraws them at most
// every kEveryMs; each redraw shows the counters of that moment, so nothing lags behind by
// more than that. A new step redraws them at once, so that the step label and its bars
// always agree, and so does the first redraw and a clock that went back.

#include <cstdint>

namespace brillor {

class MovingPartsPace {
public:
    static constexpr int64_t kEveryMs = 100;

    // Whether the moving parts are to be redrawn at nowMs (milliseconds of a steady clock);
    // newStep: the step label is about to change.
    bool due(int64_t nowMs, bool newStep) const
    {
        return !drawn_ || newStep || nowMs < drawnMs_ || nowMs - drawnMs_ >= kEveryMs;
    }
    // The moving parts were drawn at nowMs.
    void drawn(int64_t nowMs)
    {
        drawn_ = true;
        drawnMs_ = nowMs;
    }

private:
    bool drawn_ = false;
    int64_t drawnMs_ = 0;
};

} // namespace brillor
