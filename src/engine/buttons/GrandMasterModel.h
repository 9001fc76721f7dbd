#pragma once
// The grand master over every fixture's dimmer channel: one fader (0..100) that rewrites
// the live dimmer levels from stored unmastered levels, and a timed fade to blackout and
// back that runs on 50 ms ticks. The stored levels come from the playbacks at each step
// change (setMyValuemem), and from the live levels when the window is activated.
//
// The fade keeps its own fractional position between ticks, so slow fades (steps below one
// fader unit) still move and still reach blackout; only an operator's move of the fader
// (its shown value no longer matching the position) restarts the fade from there.

#include "engine/show/ZelIni.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShowState;

inline constexpr int32_t kGrandMasterTickMs = 50;

class GrandMasterModel {
public:
    explicit GrandMasterModel(ShowState& show) : show_(show) {}

    // The master scale (0..1) of a playback by number; 0 when it has none.
    std::function<float(int32_t playback)> ownerScale;
    // The grand blackout's state and its toggle.
    std::function<bool()> blackoutOn;
    std::function<void()> toggleBlackout;

    // Reads the fade time from zel.ini [MasterTime] and sizes the stored levels.
    void load(const ZelIni& ini);
    // The fade time: whole seconds and hundredths (0..99); written back when ini is given.
    void setFadeTime(int32_t seconds, int32_t hundredths, const ZelIni* ini);
    int32_t fadeSeconds() const { return seconds_; }
    int32_t fadeHundredths() const { return hundredths_; }

    // The operator drags the fader, or a tick sets it: the change rules, then the master.
    void setFader(int32_t value);
    int32_t fader() const { return fader_; }
    void pressFader() { faderHeld_ = true; }
    void releaseFader();

    // "Fade Out", "Cancel" or "Fade Up", by the caption.
    void clickFadeButton();
    const std::string& fadeCaption() const { return caption_; }
    bool fadeRunning() const { return timerOn_; }
    // One 50 ms tick of the running fade; nothing while the fade is off.
    void tick();

    // The window came to the front: at 100 the live levels of channels no playback owns
    // become their stored levels (owned channels keep the levels their playback reported,
    // which the live, already mastered ones are not).
    void activate();
    // A playback's raw level of a channel for its new step.
    void setMyValuemem(int32_t value, int32_t channel);
    // A whole step's raw levels, values[c] for channels 1..count.
    void stepValues(const int32_t* values, int32_t count);
    int32_t storedLevel(int32_t channel) const;

    // The operator confirmed closing: the dimmers go back to the master at 100, every
    // channel's master percentage to 100, the blackout off; the stored levels are dropped.
    void close();

    bool masterAtZero() const { return masterAtZero_; }

private:
    void applyMaster();
    void sizeLevels();

    ShowState& show_;
    std::vector<int32_t> unmastered_;
    std::vector<float> scaleOfOwner_;
    std::vector<uint8_t> scaleRead_;
    int32_t fader_ = 100;
    float faderScale_ = 1.0f;
    float fadePosition_ = 100.0f;
    float fadeStep_ = 100.0f;
    bool stepPending_ = true;
    int16_t fadeDirection_ = 0;
    bool faderHeld_ = false;
    bool masterAtZero_ = false;
    bool timerOn_ = false;
    std::string caption_ = "Fade Out";
    int32_t seconds_ = 1;
    int32_t hundredths_ = 1;
};

} // namespace brillor
