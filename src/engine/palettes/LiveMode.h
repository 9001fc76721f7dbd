#pragma once
// Live mode of the palette window and its LIVE! tab. While live mode is on, presets applied
// from the palette go into live playbacks of their own; a playback whose steps are changed
// live is marked altered. The tab shows the switch as button 0 and one button per visible
// live or altered playback; a press on one gives that playback its programmed look back
// (an altered one retakes its sequence, a live one is cleared and hidden), switching off
// does it for all of them. The flag is written only by setLiveMode.

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brillor {

class PlaybackOperations;
class ShowState;

// The LIVE! tab and the operator, as live mode reaches them.
class LiveTabPort {
public:
    virtual ~LiveTabPort() = default;
    // True while the LIVE! tab is open; the tab read again.
    virtual bool tabOpen() const = 0;
    virtual void rebuildTab() = 0;
    // A failure told to the operator.
    virtual void tell(const std::string& text) = 0;
};

class LiveMode {
public:
    static constexpr const char* kSwitchTip =
        "Turns on live mode to keep track of live changes, and allows to go back to original look";

    LiveMode(ShowState& show, PlaybackOperations& playbacks, LiveTabPort& tab)
        : show_(show), playbacks_(playbacks), tab_(tab)
    {
    }

    bool liveMode() const { return liveMode_; }
    void setLiveMode(bool on);

    // The tab's buttons for the live playbacks of the moment, flowed for the window's width;
    // button 0 is the switch, showing the mode.
    std::map<int32_t, PresetButton> readInLivePlaybacks(int32_t windowWidth);
    // The switch as it shows the present mode.
    PresetButton switchButton() const;
    // The playbacks the tab read last, button i is entry i - 1.
    const std::vector<PlaybackRegistry::LivePlaybackEntry>& shown() const { return shown_; }

    // Going back for button index, or for every button read when all. Afterwards playback 1
    // is the current one and the tab, while open, is read again.
    void clearLivePreset(int32_t index, bool all);
    // The switch pressed: off (and every playback back) when on, else on.
    void pressSwitch();

private:
    ShowState& show_;
    PlaybackOperations& playbacks_;
    LiveTabPort& tab_;
    bool liveMode_ = false;
    std::vector<PlaybackRegistry::LivePlaybackEntry> shown_;
};

} // namespace brillor
