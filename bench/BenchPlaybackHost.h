#pragma once
// The host every playback benchmark runs under: full grand master, a 50 ms output interval,
// one priority for every playback.
#include "engine/playback/PlaybackHost.h"

namespace brillor::bench {

class BenchHost : public PlaybackHost {
public:
    int16_t grandMaster() const override { return 100; }
    int32_t outputIntervalMs() const override { return 50; }
    int32_t priorityOfPlayback(int32_t) const override { return 5; }
};

} // namespace brillor::bench
