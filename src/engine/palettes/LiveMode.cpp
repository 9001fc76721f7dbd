/*
 * Keeps the live mode flag and the list of live playbacks behind the tab's buttons. Each read of
 * the tab refills that list, and clearing works from it, so a button index refers to the last
 * read, not to the registry's present state.
 */
#include "engine/palettes/LiveMode.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PresetPositions.h"
#include "engine/show/ShowState.h"

#include <exception>

namespace brillor {

void LiveMode::setLiveMode(bool on)
{
    liveMode_ = on;
    // The switch's look follows from the flag the next time the tab is drawn.
    if (tab_.tabOpen())
        tab_.rebuildTab();
}

PresetButton LiveMode::switchButton() const
{
    PresetButton b;
    b.caption = liveMode_ ? "LIVE ON" : "LIVE OFF";
    b.presetName = kSwitchTip;
    b.look = LabelLookKind::Text;
    b.foreColour = 0xFFFFFF;
    // Colours are written blue, green, red, so 0x0000C0 is the red of the mode being on and
    // 0x404040 a dark grey.
    b.backColour = liveMode_ ? 0x0000C0 : 0x404040;
    b.labelVisible = true;
    b.pictureVisible = false;
    b.frameVisible = true;
    b.shown = true;
    return b;
}

std::map<int32_t, PresetButton> LiveMode::readInLivePlaybacks(int32_t windowWidth)
{
    std::map<int32_t, PresetButton> buttons;
    buttons.emplace(0, switchButton());
    shown_ = playbacks_.registry().returnLivePlaybacks();
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        PresetButton b;
        b.caption = shown_[k].myPlaybackName;
        b.presetName = shown_[k].myPlaybackName;
        b.look = LabelLookKind::Text;
        b.labelVisible = true;
        b.shown = true;
        buttons.emplace(static_cast<int32_t>(k) + 1, b);
    }
    flowPresetButtons(buttons, windowWidth);
    return buttons;
}

void LiveMode::clearLivePreset(int32_t index, bool all)
{
    PlaybackRegistry& registry = playbacks_.registry();
    try {
        // With all set, index is ignored: three entries give 1 to 3. Otherwise the loop runs once,
        // and the range check passes over an index such as 0, the switch.
        const int32_t first = all ? 1 : index;
        const int32_t last = all ? static_cast<int32_t>(shown_.size()) : index;
        for (int32_t i = first; i <= last; ++i) {
            if (i < 1 || i > static_cast<int32_t>(shown_.size()))
                continue;
            const PlaybackRegistry::LivePlaybackEntry& entry = shown_[static_cast<std::size_t>(i - 1)];
            // An altered playback takes its sequence's channels back; a live one goes.
            if (registry.refreshAlteredPlayback(entry.myPlaybackName))
                continue;
            playbacks_.clearSequenceInChaser(entry.myPlaybackNumber);
            playbacks_.hidePlayback(entry.myPlaybackNumber);
        }
        registry.refreshVisiblePlaybacks();
        show_.currentPlayback = 1;
        registry.UpdateMainDisplay();
    } catch (const std::exception& e) {
        tab_.tell(std::string("Error Clearing Live Presets:") + e.what());
        return;
    }
    // Rebuilt only after the loop, because reading the tab replaces shown_, into which entry
    // refers.
    if (tab_.tabOpen())
        tab_.rebuildTab();
}

void LiveMode::pressSwitch()
{
    if (liveMode_) {
        // The flag goes off first, so the rebuild after clearing already draws the switch as LIVE
        // OFF.
        setLiveMode(false);
        clearLivePreset(0, true);
    } else {
        setLiveMode(true);
    }
}

} // namespace brillor
