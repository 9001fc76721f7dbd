#pragma once
// What a claimant asks of the playback windows when it takes a channel: the priority of the
// present owner.

#include <cstdint>

namespace brillor {

class PlaybackPriorityPort {
public:
    virtual ~PlaybackPriorityPort() = default;
    // The priority of the playback window carrying this number; 0 when none does.
    virtual int32_t priorityOfPlayback(int32_t playbackNumber) const = 0;
};

} // namespace brillor
