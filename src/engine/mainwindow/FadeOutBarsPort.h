#pragma once
// The sequence buttons' fade-out bars of sequences clearing themselves.

#include <cstdint>
#include <string_view>

namespace brillor {

class FadeOutBarsPort {
public:
    virtual ~FadeOutBarsPort() = default;
    virtual void fadeOutProgress(std::string_view sequenceFile, int32_t percent) = 0;
    // A fade-out that clears its playback ended: the pages refresh.
    virtual void fadeOutEnded(std::string_view sequenceFile) = 0;
};

} // namespace brillor
