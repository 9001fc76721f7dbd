#pragma once
// Stands in for the top bar until it exists: one monitor's view (no dual mode), no control
// wing on the MIDI input, and the mode buttons show or hide the button pages. Its clock keeps the time of
// day that timeOfDay gives (the engine reads no clock itself). The MIDI input list is what
// midiInDevices gives (empty when unset); opening and closing the inputs does nothing yet.

#include "engine/output/TopBarClock.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/TopBarService.h"

#include <functional>
#include <string>
#include <vector>

namespace brillor {

class TopBarStandIn : public TopBarService, public TopBarClock, public MidiInputService {
public:
    // The time of day as the clock shows it; null: the clock stays empty.
    std::function<std::string()> timeOfDay;
    std::string clockText;
    void showTime() override
    {
        if (timeOfDay)
            clockText = timeOfDay();
    }

    // The system's MIDI input devices; null: none.
    std::function<std::vector<std::string>()> midiInDevices;
    std::vector<std::string> getMidiInDevices() override
    {
        return midiInDevices ? midiInDevices() : std::vector<std::string>{};
    }
    void closeMIDI() override {}
    void initMidi() override {}

    bool dualMode() override { return false; }
    // The mode buttons show and hide the button pages; null: nothing happens.
    std::function<void()> onProgrammingMode, onPlaybackMode;
    void programmingMode() override
    {
        if (onProgrammingMode)
            onProgrammingMode();
    }
    void playbackMode() override
    {
        if (onPlaybackMode)
            onPlaybackMode();
    }
    void switchSoftwareMode() override {}
    bool controlWingConnected() override { return false; }
    void setProgrammingModeEnabled(bool enabled) override { programmingModeEnabled = enabled; }

    bool programmingModeEnabled = true;
};

} // namespace brillor
