#pragma once
// The palette window's one-press commands on the selected fixtures: "Lamp On" and "Lamp
// Off" (the profile's lamp ranges), "Initialize All Selected Fixtures" (the init look) and
// "Release Fixture" (levels to 0, pan and tilt to 128, owners cleared; with another mouse
// button than the left the init look follows).

#include "engine/palettes/LivePresetServices.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class FixtureCommands {
public:
    explicit FixtureCommands(LivePresetServices services) : s_(std::move(services)) {}

    // Every range (1 to 36) of the selection's channels whose lower-case text is stateText
    // sets its channel to the range's lowest value, where the current playback may take it.
    void setLampState(const std::string& stateText);
    void LampOn_Click() { setLampState("lamp on"); }
    // Asks first: a lamp that is off cannot strike again for minutes.
    void LampOff_Click();
    void Init_Click();
    // The release button pressed with a mouse button (1 left).
    void release_MouseDown(int32_t button);
    void releaseSelectedChannels();

    // The window's undo point (the undo button shows the count).
    std::function<void()> undoPoint;
    // The faders' colour-mixer displays.
    std::function<void()> updateColorMixerChannels;

private:
    void turnOnLights(bool forceCenter);
    bool selected(int32_t f) const { return s_.isSelected && s_.isSelected(f); }

    LivePresetServices s_;
};

} // namespace brillor
