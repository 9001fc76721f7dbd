#pragma once
// The palette window's Faders tab: one block of channel faders per fixture type among the
// selected fixtures (bound to the lowest-numbered selected fixture of the type), placed
// in rows; a user move of a fader copied to the same role on the other selected fixtures
// and into the current playback; release, property picker and channel-properties
// requests; the colour-mixer displays; the per-tick follow of the live levels; and the
// mouse wheel's step of the active fader.

#include "engine/palettes/ChannelFader.h"
#include "engine/palettes/LivePresetServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class PropertyPicker;

// What the Faders tab asks of the palette window around it.
class FadersWindowPort {
public:
    virtual ~FadersWindowPort() = default;
    // The built faders changed (made, removed or placed); the model changed.
    virtual void fadersRebuilt() = 0;
    virtual void fadersChanged() = 0;
    // The property picker's window, below its fader.
    virtual void showPicker(PropertyPicker& picker) = 0;
    // A click on a fader's channel name: the channel-properties window of the channel.
    virtual void openChannelProperties(int32_t channel) = 0;
    // The add-preset window ticks the channel while it is shown.
    virtual void enableChannel(const std::string& channelName) = 0;
    // The stage's release of its selection handling after a failed picker opening.
    virtual void stageMouseUp() = 0;
    // The property picker unloaded itself.
    virtual void pickerClosed() = 0;
};

class FadersTab : private FaderPeersPort {
public:
    FadersTab(LivePresetServices services, FadersWindowPort& window);
    ~FadersTab();

    // The palette window's width (twips); rows wrap at width - 1000.
    int32_t windowWidth = 12000;

    // Element 0 is the hidden template; faders 1..count() are the built ones.
    int32_t count() const { return static_cast<int32_t>(faders_.size()) - 1; }
    ChannelFader& fader(int32_t index) { return *faders_.at(static_cast<std::size_t>(index)); }
    const ChannelFader& fader(int32_t index) const { return *faders_.at(static_cast<std::size_t>(index)); }
    // The channels a move of fader i is copied to (the first of its role on every other
    // selected fixture), made when the faders are built.
    const std::vector<int32_t>& copyTargets(int32_t index) const { return targets_.at(static_cast<std::size_t>(index)); }

    // Window fields.
    int32_t activeFader = 0;
    bool faderChangeActive = false;
    int32_t faderChangeIndex = 0;
    int32_t refreshTimerActive = 0;

    // Builds the faders for the selection; noLoad reconfigures the existing ones in place.
    void readInFadersForCurrentFixture(bool noLoad);
    // Every fader follows its channel's level (only those that moved unless firstTime).
    void updateDMXValueDisplay(bool firstTime);
    void wheelChange(int32_t index);
    void updateAllWheelProperties(int32_t index);
    bool updateColorMixerChannels();
    void commitFaderToPlayback();
    // One wheel turn on the Faders tab: the active fader steps, the scene is stored and a
    // running playback takes the value.
    void mouseWheel(int32_t rotation);
    void stepActiveFader(int32_t rotation);

    // The events of fader `index`.
    void Wheel1_change(int32_t index);
    void Wheel1_mouseDown(int32_t index);
    void Wheel1_mouseUp(int32_t index);
    void Wheel1_propertyClicked(int32_t index);

    // Fader highlight colour by its state.
    int32_t highlightColour(const ChannelFader& f) const;

    // The steady-clock milliseconds the faders' auto-scroll measures with.
    std::function<int64_t()> nowMs;
    // The property picker (made on first use).
    PropertyPicker& picker();
    // What the window shows of the faders changed: it repaints them.
    void changed() { window_.fadersChanged(); }
    FadersWindowPort& window() { return window_; }

    LivePresetServices& services() { return s_; }
    const FaderServices& faderServices() const { return faderServices_; }
    void log(const std::string& text);

private:
    // FaderPeersPort: the priority gate, the current playback, the window's live mode.
    bool allowed(int32_t channel) const override;
    bool currentRuns() const override { return running(); }
    bool liveMode() const override { return s_.live.liveMode(); }

    void onEvent(int32_t index, const FaderEvent& e);
    void place(int32_t n);
    void buildTargets();
    bool running() const;
    bool selected(int32_t f) const { return s_.live.isSelected(f); }

    LivePresetServices s_;
    FadersWindowPort& window_;
    FaderServices faderServices_;
    std::vector<std::unique_ptr<ChannelFader>> faders_;
    std::vector<std::unique_ptr<ChannelFader>> retired_;
    // The tab hears the events of its faders from 1 on; a retired one's are not heard.
    std::vector<Subscription> heard_;
    std::vector<std::vector<int32_t>> targets_;
    std::unique_ptr<PropertyPicker> picker_;
    std::string lastFollowError_;
};

} // namespace brillor
