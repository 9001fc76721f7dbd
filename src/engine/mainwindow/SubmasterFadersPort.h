#pragma once
// The playback submaster faders the DMX-input events move.

#include <cstdint>

namespace brillor {

class SubmasterFadersPort {
public:
    virtual ~SubmasterFadersPort() = default;
    virtual int32_t submasterCount() const = 0;
    // The fader of a column set to a percentage, as a move.
    virtual void setSubmaster(int32_t index, double percent) = 0;
};

} // namespace brillor
