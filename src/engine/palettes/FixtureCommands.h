#pragma once
// The palette window's one-press commands on the selected fixtures: "Lamp On" and "Lamp
// Off" (the profile's lamp ranges), "Initialize All Selected Fixtures" (the init look) and
// "Release Fixture" (levels to 0, pan and tilt to 128, owners cleared; with another mouse
// button than the left the init look follows).

#include "engine/core/TickErrorLog.h"
#include "engine/palettes/LivePresetServices.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

// The palette window around the commands: its undo point (the undo button shows the
// count), and the faders' colour-mixer displays.
class FixtureCommandsPort {
public:
    virtual ~FixtureCommandsPort() = default;
    virtual void undoPoint() = 0;
    virtual void updateColorMixerChannels() = 0;
};

// A failure of lights-on goes to app.log (TickErrorLog).
class FixtureCommands : private TickErrorLog {
public:
    FixtureCommands(LivePresetServices services, FixtureCommandsPort& window)
        : s_(std::move(services)), window_(window)
    {
    }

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

private:
    void turnOnLights(bool forceCenter);
    void logError(std::string_view text) override;
    bool selected(int32_t f) const { return s_.live.isSelected(f); }

    LivePresetServices s_;
    FixtureCommandsPort& window_;
};

} // namespace brillor
