#pragma once
// What start-up and the user mode ask of the top bar.

namespace brillor {

class TopBarService {
public:
    virtual ~TopBarService() = default;
    // Dual view is set and at least two monitors exist.
    virtual bool dualMode() = 0;
    virtual void programmingMode() = 0;
    virtual void playbackMode() = 0;
    virtual void switchSoftwareMode() = 0;
    // The MIDI input is the control wing.
    virtual bool controlWingConnected() = 0;
    virtual void setProgrammingModeEnabled(bool enabled) = 0;
};

} // namespace brillor
