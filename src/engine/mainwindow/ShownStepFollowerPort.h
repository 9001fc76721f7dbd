#pragma once
// The palettes outline the presets recorded in the step a playback shows on the desk; it
// runs inside the tick as often as a playback shows its timing.

namespace brillor {

class ShownStepFollowerPort {
public:
    virtual ~ShownStepFollowerPort() = default;
    virtual void followShownStep() = 0;
};

} // namespace brillor
