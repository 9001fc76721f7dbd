#pragma once
// The grand master over the fixtures' intensity: one fader (0..100) over every fixture's
// dimmer channel, and over the colour channels of a colour mixer that has no dimmer (they
// are its brightness), with a timed fade to blackout and back that runs on 50 ms ticks.
//
// The master scales the live levels: when it leaves 100 it takes each channel's live level
// as the level its writer (a playback, the programmer, a blackout) gave it, writes that
// level times the fader, and from then on, on every output tick, takes whatever a writer
// put there since as the writer's new level and scales it again. Back at 100 every channel
// has its writer's level again and the master lets go.
//
// The fade keeps its own fractional position between ticks, so slow fades (steps below one
// fader unit) still move and still reach blackout; only an operator's move of the fader
// (its shown value no longer matching the position) restarts the fade from there.

#include "engine/output/OutputMaster.h"
#include "engine/programmer/GrandBlackoutPort.h"
#include "engine/show/PatchWatch.h"
#include "engine/show/ZelIni.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShowState;

inline constexpr int32_t kGrandMasterTickMs = 50;

class GrandMasterModel final : public OutputMaster {
public:
    GrandMasterModel(ShowState& show, GrandBlackoutPort& blackout) : show_(show), blackout_(blackout) {}

    // Reads the fade time from zel.ini [MasterTime].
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

    // The output tick: the levels the master scaled go back to their writers' levels while
    // the playbacks advance, then whatever is there is scaled again.
    void beforePlaybacks() override;
    void afterPlaybacks() override;
    // The level the master scales a channel from; -1 while it does not hold the channel.
    int32_t writerLevel(int32_t channel) const;

    // The operator confirmed closing: the blackout off, the master back at 100 (every
    // channel gets its writer's level again) and every channel's master percentage 100.
    void close();

    bool masterAtZero() const { return masterAtZero_; }

private:
    // The dimmer channels, and the colour channels of mixers without one, of the placed fixtures.
    void collectChannels();
    // Channels whose level a writer changed since the master last wrote them: that level
    // is the writer's.
    void takeWritersLevels();
    void writeScaled();
    void applyMaster();

    ShowState& show_;
    GrandBlackoutPort& blackout_;
    std::vector<int32_t> channels_;
    PatchWatch patch_; // the channels are collected again after the patch changed
    int32_t collectedFixtures_ = -1;
    std::vector<int32_t> writerLevel_; // per channel; -1: not held
    std::vector<int32_t> written_;     // per channel, what the master wrote last; -1: nothing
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
