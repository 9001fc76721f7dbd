#pragma once
// Whether any playback is running.

namespace brillor {

class PlaybackRunningPort {
public:
    virtual ~PlaybackRunningPort() = default;
    virtual bool playBackRunning() const = 0;
};

} // namespace brillor
