#pragma once
// The grand master every playback's output is scaled by.

#include <cstdint>

namespace brillor {

class GrandMasterLevelPort {
public:
    virtual ~GrandMasterLevelPort() = default;
    // Whole percent, 0..100.
    virtual int16_t grandMasterPercent() const = 0;
};

} // namespace brillor
