#pragma once
// A playback's window comes in front of the others (the one chosen on the desk's strip).

#include <cstdint>

namespace brillor {

class PlaybackFrontPort {
public:
    virtual ~PlaybackFrontPort() = default;
    virtual void bringPlaybackForward(int32_t playbackNumber) = 0;
};

} // namespace brillor
