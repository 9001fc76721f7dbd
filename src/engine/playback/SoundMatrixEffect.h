#pragma once
// A playback's sound-to-matrix effect as the playback sees it: started by a step command,
// fed every spectrum block while it runs, stopped by the operator or when the playback is
// emptied. The effect itself lives with the sound triggers, above the playbacks; the
// program hands each playback a maker for it (PlaybackContext).

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class SoundMatrixEffect {
public:
    virtual ~SoundMatrixEffect() = default;

    // Drives the named matrix with a pattern code (9..16) and colour numbers from now on.
    virtual void start(const std::string& matrixName, int32_t frontColor, int32_t backColor, int32_t mode,
                       int32_t playback) = 0;
    // Stops drawing; the pixels it lit go dark where no playback holds them.
    virtual void stop() = 0;
    // Stops and forgets the matrix (the playback was emptied).
    virtual void release() = 0;
    virtual bool isActive() const = 0;
    // One spectrum block: 1025 entries of the sound transform.
    virtual void recieveAudioData(const std::vector<float>& spectrum) = 0;
};

} // namespace brillor
