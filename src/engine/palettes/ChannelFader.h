#pragma once
// One channel fader of the palette window's Faders tab as plain data: the value and its
// limits, the groove's stepping and auto-scroll, Off, Full and the typed value, the owner
// and property displays, and the events it raises in order. The fader writes its own
// channel (after the priority test); its holder reacts to the events (FadersTab). A view
// paints it from these fields and raises nothing itself.

#include "engine/core/Notice.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class Prompter;
class ShowState;

enum class FaderEventKind { change, mouseMoving, mouseDown, mouseUp, propertyClicked, clickChannelProperties };

struct FaderEvent {
    FaderEventKind kind = FaderEventKind::change;
    float x = 0, y = 0;
    bool operator==(const FaderEvent&) const = default;
};

// The tab's answers a fader asks for: whether the priority test lets it write a channel,
// whether the current playback runs, whether the window's live mode is on.
class FaderPeersPort {
public:
    virtual ~FaderPeersPort() = default;
    virtual bool allowed(int32_t channel) const = 0;
    virtual bool currentRuns() const = 0;
    virtual bool liveMode() const = 0;
};

// What every fader of a tab reaches: the live levels and owners, the tab's answers (none:
// every channel allowed, nothing runs, no live mode), the pictures and the questions.
struct FaderServices {
    ShowState* show = nullptr;
    const FaderPeersPort* peers = nullptr;
    std::filesystem::path imagesFolder;
    Prompter* prompter = nullptr;
};

class ChannelFader {
public:
    // Design sizes (twips).
    static constexpr int32_t kWidth = 660;
    static constexpr int32_t kHeight = 3360;
    static constexpr int32_t kGrooveHeight = 1300;
    static constexpr int32_t kKnobHeight = 225;
    static constexpr int32_t kKnobLeft = 60;
    static constexpr int32_t kKnobWidth = 450;
    static constexpr int32_t kWhite = 0xFFFFFF;
    static constexpr int32_t kYellow = 0x00FFFF;
    static constexpr int32_t kButtonColour = 0x404040;
    static constexpr int32_t kIdleColour = 0x808080;
    static constexpr int32_t kHeldColour = 0xC0C0C0;
    static constexpr int32_t kMarkedColour = 0x40C0;

    explicit ChannelFader(const FaderServices* services = nullptr) : s_(services) {}

    // Public members set by the holder.
    bool mouseDownFlag = false;
    std::string channelName;
    int32_t myChannelNumber = 0;
    bool isActive = false;
    int32_t channelLightClass = 0;
    int32_t myChannelNumberLightClass = 0;
    bool colorMixChannel = false;
    int32_t minValue = 0;
    int32_t maxValue = 255;
    int32_t myFixtureStartChannel = 0;
    int32_t myFixtureNumber = 0;
    // Placement in the window (twips) and visibility.
    int32_t left = 0, top = 0;
    bool visible = false;

    // The value: setting it shows it and raises change; no range check.
    int32_t myValue() const { return value_; }
    void setMyValue(int32_t v);

    void moveLines(int32_t upOrDown);
    void changeChannelName(const std::string& name);
    void updateMinMax(int32_t min, int32_t max);
    void changeActiveColor(int32_t colour) { grooveColour = colour; }
    void resetColor() { propertyButtonColour = kButtonColour; }
    void updatePlayback(int32_t playback) { playbackLabel = std::to_string(playback); }
    void updateProperty(const std::string& text);
    void updateValue(int32_t v);
    void releaseValue();
    void increaseValue();
    void decreaseValue();

    // Mouse on the groove (positions in twips of the groove; button 1 left, 2 right) and
    // the auto-scroll timer; nowMs is a steady clock. A press on the knob answers where the
    // pointer goes (groove y in twips), else -1.
    int32_t grooveMouseDown(int32_t button, float x, float y, int64_t nowMs);
    void grooveMouseMove(int32_t button, float x, float y, int64_t nowMs);
    void grooveMouseUp();
    void timerTick(int64_t nowMs);
    bool timerEnabled() const { return timerEnabled_; }
    int32_t timerInterval() const { return timerInterval_; }
    bool knobDragging() const { return knobDragging_; }

    // The value commands.
    void offMouseDown(int32_t button);
    void fullClick();
    // The typed value: asks through the prompter.
    void lblValue_Click();
    void typedValue(const std::string& answer);
    // The property button and the channel captions.
    void propertyMouseDown(float x, float y);
    void propertyClick();
    void channelClick();

    // 0 empty, 1 picture file, 2 text, 3 colour number.
    static int32_t propertyTextKind(const std::string& text);

    // What the view shows.
    std::string valueText = "0";
    std::string percentText = "0%";
    int32_t knobTop = kGrooveHeight - kKnobHeight;
    std::array<int32_t, 6> markY{1080, 915, 723, 537, 366, 180};
    std::string channelCaption = "Label1";
    std::string buttonCaption;
    int32_t channelTextColour = kWhite;
    int32_t channelBackColour = kButtonColour;
    bool channelLabelVisible = true;
    bool pictureVisible = false;
    std::filesystem::path picture;
    std::string playbackLabel = "0";
    int32_t grooveColour = kIdleColour;
    int32_t propertyButtonColour = kButtonColour;

    // Events: each is raised to the holder and, while recordEvents, kept in `events`.
    Notice<const FaderEvent&> raised;
    bool recordEvents = false;
    std::vector<FaderEvent> events;

private:
    void raise(FaderEventKind kind, float x = 0, float y = 0);
    void refreshValueDisplay();
    bool allowed();
    int32_t& level();
    int16_t& owner();
    int32_t currentPlayback() const;
    void userWrite(int32_t v, bool takeOwner);
    void press(float y, int64_t nowMs);

    const FaderServices* s_;
    int32_t value_ = 0;
    int32_t scrollStep_ = 0;
    int64_t scrollStartMs_ = 0;
    bool knobDragging_ = false;
    bool timerEnabled_ = false;
    int32_t timerInterval_ = 1;
    int32_t dummyLevel_ = 0;
    int16_t dummyOwner_ = 0;
};

} // namespace brillor
