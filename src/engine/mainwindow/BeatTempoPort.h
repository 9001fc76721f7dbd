#pragma once
// The beat detector's tempo, which a playback's beat-synchronised fades follow.

namespace brillor {

class BeatTempoPort {
public:
    virtual ~BeatTempoPort() = default;
    virtual float getBpm() const = 0;
};

} // namespace brillor
