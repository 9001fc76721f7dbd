/*
 * Runs the grand master: each fader move, by hand or by a fade tick, ends in applyMaster(), which
 * collects the channels, notes the levels their writers gave and writes them scaled. On the output
 * tick beforePlaybacks() puts the writers' levels back and afterPlaybacks() takes the new ones and
 * scales them again, so the two belong together in that order. They share writerLevel_ and
 * written_, indexed by channel, with -1 for nothing held.
 */
#include "GrandMasterModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/ColourMixerDimming.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cstdio>

namespace brillor {

namespace {

constexpr std::string_view kSection = "MasterTime";

int32_t readWhole(const ZelIni& ini, std::string_view key)
{
    const double v = leadingNumber(ini.text(kSection, key, "1"));
    return static_cast<int32_t>(std::clamp(v, 0.0, 99.0));
}

} // namespace

void GrandMasterModel::load(const ZelIni& ini)
{
    seconds_ = readWhole(ini, "Second");
    hundredths_ = readWhole(ini, "MiliSecond");
    stepPending_ = true;
    fadePosition_ = static_cast<float>(fader_);
}

void GrandMasterModel::setFadeTime(int32_t seconds, int32_t hundredths, const ZelIni* ini)
{
    seconds_ = std::clamp(seconds, 0, 59);
    hundredths_ = std::clamp(hundredths, 0, 99);
    stepPending_ = true;
    if (ini) {
        char two[4];
        std::snprintf(two, sizeof two, "%02d", static_cast<int>(hundredths_));
        ini->setText(kSection, "Second", std::to_string(seconds_));
        ini->setText(kSection, "MiliSecond", two);
    }
}

// Only the two ends change the caption, stop the fade and set masterAtZero_; from 1 to 99 all
// three stay as they were. After a fade up from 0, masterAtZero_ therefore stays true until the
// fader reaches 100.
void GrandMasterModel::setFader(int32_t value)
{
    fader_ = std::clamp(value, 0, 100);
    if (fader_ == 0) {
        caption_ = "Fade Up";
        timerOn_ = false;
        masterAtZero_ = true;
    } else if (fader_ == 100) {
        caption_ = "Fade Out";
        timerOn_ = false;
        masterAtZero_ = false;
    }
    applyMaster();
}

void GrandMasterModel::releaseFader()
{
    faderHeld_ = false;
    fadePosition_ = static_cast<float>(fader_);
}

void GrandMasterModel::clickFadeButton()
{
    stepPending_ = true;
    if (caption_ == "Fade Out") {
        timerOn_ = true;
        caption_ = "Cancel";
        fadeDirection_ = 0;
        fadePosition_ = static_cast<float>(fader_);
    } else if (caption_ == "Cancel") {
        timerOn_ = false;
        fadePosition_ = static_cast<float>(fader_);
        caption_ = "Fade Out";
    } else {
        if (blackout_.blackoutOn()) {
            blackout_.toggleBlackout();
            // The levels the blackout gave back go out under the master, not at full.
            applyMaster();
        }
        timerOn_ = true;
        fadeDirection_ = 1;
        fadePosition_ = static_cast<float>(fader_);
    }
}

void GrandMasterModel::tick()
{
    if (!timerOn_)
        return;
    if (stepPending_) {
        // A second is 20 ticks and a hundredth 0.2 ticks: 2 s gives 40 ticks and a step of 2.5.
        // With no time set the step is 100, which avoids dividing by 0 and ends the fade in one
        // tick.
        const float ticks = static_cast<float>(seconds_) * 20.0f + static_cast<float>(hundredths_) * 0.2f;
        fadeStep_ = seconds_ + hundredths_ > 0 ? 100.0f / ticks : 100.0f;
        stepPending_ = false;
    }
    // The operator moved the fader since the last tick: the fade goes on from there.
    if (roundHalfEven(fadePosition_) != fader_)
        fadePosition_ = static_cast<float>(fader_);
    if (!faderHeld_) {
        if (fadeDirection_ == 0) {
            fadePosition_ -= fadeStep_;
            if (fadePosition_ <= 1.0f) {
                fadePosition_ = 0.0f;
                timerOn_ = false;
                if (!blackout_.blackoutOn())
                    blackout_.toggleBlackout();
            }
        } else {
            fadePosition_ += fadeStep_;
            if (fadePosition_ > 100.0f) {
                fadePosition_ = 100.0f;
                timerOn_ = false;
            }
        }
    }
    // Steps below one unit add up unseen: going from 50.0 to 50.4 still shows 50 and writes
    // nothing. A fade up that lands exactly on 100 passes the test above, and setFader(100) stops
    // its timer.
    const int32_t shown = roundHalfEven(fadePosition_);
    if (shown != fader_)
        setFader(shown);
}

void GrandMasterModel::collectChannels()
{
    patch_.read(show_);
    collectedFixtures_ = show_.fixtureCount;
    channels_.clear();
    const int32_t fixtures = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t f = 1; f <= fixtures; ++f) {
        const int32_t dimmer = show_.fixtures[static_cast<std::size_t>(f)].fixtureDimmerChannel;
        // A fixture with a dimmer channel is dimmed there alone; even when that channel is not
        // valid, its colour channels are left out.
        if (dimmer > 0) {
            if (show_.validChannel(dimmer))
                channels_.push_back(dimmer);
            continue;
        }
        forEachMixerColourChannel(show_, f, [this](int32_t c) { channels_.push_back(c); });
    }
    // A channel shared by several fixtures is scaled once.
    std::sort(channels_.begin(), channels_.end());
    channels_.erase(std::unique(channels_.begin(), channels_.end()), channels_.end());
    // The list is sorted, so channels beyond either level array sit at the back and can be popped
    // from there. The later loops index without checks and rely on this.
    const std::size_t size = std::min(show_.dmxLevels.size(), show_.channelMasterLevel.size());
    while (!channels_.empty() && static_cast<std::size_t>(channels_.back()) >= size)
        channels_.pop_back();
    if (writerLevel_.size() < size) {
        writerLevel_.resize(size, -1);
        written_.resize(size, -1);
    }
}

void GrandMasterModel::takeWritersLevels()
{
    for (const int32_t c : channels_) {
        const auto i = static_cast<std::size_t>(c);
        // A live level equal to written_ is the master's own: a writer's 200 at fader 50 was
        // written as 100, so finding 100 keeps 200, while finding 180 makes 180 the writer's
        // level.
        if (written_[i] < 0 || show_.dmxLevels[i] != written_[i])
            writerLevel_[i] = show_.dmxLevels[i];
    }
}

void GrandMasterModel::writeScaled()
{
    const bool holding = fader_ < 100;
    for (const int32_t c : channels_) {
        const auto i = static_cast<std::size_t>(c);
        show_.channelMasterLevel[i] = fader_;
        if (writerLevel_[i] < 0)
            continue;
        // Scaled from the writer's level and not from the last output, so rounding does not add
        // up: 255 at 50 gives 127.5, written as 128. At 100 the level is given back whole and both
        // records return to -1.
        show_.dmxLevels[i] = holding ? roundHalfEven(static_cast<double>(writerLevel_[i]) * faderScale_)
                                     : writerLevel_[i];
        written_[i] = holding ? show_.dmxLevels[i] : -1;
        if (!holding)
            writerLevel_[i] = -1;
    }
}

void GrandMasterModel::applyMaster()
{
    faderScale_ = static_cast<float>(fader_) / 100.0f;
    collectChannels();
    takeWritersLevels();
    writeScaled();
}

void GrandMasterModel::beforePlaybacks()
{
    if (fader_ >= 100)
        return;
    // The channels change only with the patch; a fader move collects them anew anyway.
    if (patch_.stale(show_) || collectedFixtures_ != show_.fixtureCount)
        collectChannels();
    for (const int32_t c : channels_) {
        const auto i = static_cast<std::size_t>(c);
        if (written_[i] >= 0 && show_.dmxLevels[i] == written_[i])
            show_.dmxLevels[i] = writerLevel_[i];
    }
}

// The live levels are taken without comparing, which holds only because beforePlaybacks() undid
// the scaling; otherwise 200 at fader 50 would fall to 100, then to 50.
void GrandMasterModel::afterPlaybacks()
{
    if (fader_ >= 100)
        return;
    for (const int32_t c : channels_) {
        const auto i = static_cast<std::size_t>(c);
        writerLevel_[i] = show_.dmxLevels[i];
    }
    writeScaled();
}

int32_t GrandMasterModel::writerLevel(int32_t channel) const
{
    return channel >= 1 && static_cast<std::size_t>(channel) < writerLevel_.size()
               ? writerLevel_[static_cast<std::size_t>(channel)]
               : -1;
}

void GrandMasterModel::close()
{
    timerOn_ = false;
    faderHeld_ = false;
    // The blackout first: the levels it gives back are the writers' levels at 100.
    if (blackout_.blackoutOn())
        blackout_.toggleBlackout();
    setFader(100);
    fadePosition_ = 100.0f;
    // writeScaled() sets the percentage of the collected channels only; this covers the rest, from
    // channel 1 on.
    for (std::size_t c = 1; c < show_.channelMasterLevel.size(); ++c)
        show_.channelMasterLevel[c] = 100;
}

} // namespace brillor
