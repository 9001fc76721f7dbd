#pragma once
// The beat detector's metronome stops (CLEAR ALL, the wizard's close).

namespace brillor {

class MetronomePort {
public:
    virtual ~MetronomePort() = default;
    virtual void stopMetronome() = 0;
};

} // namespace brillor
