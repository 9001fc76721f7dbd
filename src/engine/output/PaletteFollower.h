#pragma once
// The palette window's controls that follow the live levels on every tick.

namespace brillor {

class PaletteFollower {
public:
    virtual ~PaletteFollower() = default;
    // Channel faders follow dmxLevels while the Faders tab is shown.
    virtual void updateDMXValueDisplay(bool firstTime) = 0;
    // Joystick icons of the selected fixtures follow pan and tilt while the Joystick tab is shown.
    virtual void loadAllSelectedFixturePositions(bool loadTheIcons) = 0;
};

} // namespace brillor
