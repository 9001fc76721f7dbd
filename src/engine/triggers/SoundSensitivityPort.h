#pragma once
// What a sound-to-matrix effect asks of the beat detector: how far its column totals fall
// between blocks follows the detector's Sensitivity slider.

#include <cstdint>

namespace brillor {

class SoundSensitivityPort {
public:
    virtual ~SoundSensitivityPort() = default;
    // The Sensitivity slider, 1..1000.
    virtual int32_t soundSensitivity() const = 0;
};

} // namespace brillor
