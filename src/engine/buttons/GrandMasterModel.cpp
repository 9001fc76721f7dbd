#include "GrandMasterModel.h"

#include "engine/core/VbNumbers.h"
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
    sizeLevels();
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

void GrandMasterModel::sizeLevels()
{
    const auto size = static_cast<std::size_t>(std::max(show_.channelCount, 0)) + 1;
    if (unmastered_.size() < size)
        unmastered_.resize(size, 0);
}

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
        if (blackoutOn && toggleBlackout && blackoutOn())
            toggleBlackout();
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
                if (blackoutOn && toggleBlackout && !blackoutOn())
                    toggleBlackout();
            }
        } else {
            fadePosition_ += fadeStep_;
            if (fadePosition_ > 100.0f) {
                fadePosition_ = 100.0f;
                timerOn_ = false;
            }
        }
    }
    const int32_t shown = roundHalfEven(fadePosition_);
    if (shown != fader_)
        setFader(shown);
}

void GrandMasterModel::applyMaster()
{
    sizeLevels();
    faderScale_ = static_cast<float>(fader_) / 100.0f;
    // Each owner's scale is asked once per move.
    scaleRead_.assign(scaleRead_.size(), 0);
    const int32_t channels = std::min<int32_t>(show_.channelCount, static_cast<int32_t>(show_.dmxLevels.size()) - 1);
    const int32_t fixtures = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t f = 1; f <= fixtures; ++f) {
        const int32_t ch = show_.fixtures[static_cast<std::size_t>(f)].fixtureDimmerChannel;
        if (ch <= 0 || ch > channels)
            continue;
        const auto c = static_cast<std::size_t>(ch);
        if (c < show_.channelMasterLevel.size())
            show_.channelMasterLevel[c] = fader_;
        const int32_t owner = c < show_.channelOwner.size() ? show_.channelOwner[c] : 0;
        // A channel no playback owns follows the fader alone.
        float m = 1.0f;
        if (owner > 0) {
            const auto o = static_cast<std::size_t>(owner);
            if (o >= scaleRead_.size()) {
                scaleRead_.resize(o + 1, 0);
                scaleOfOwner_.resize(o + 1, 0.0f);
            }
            if (!scaleRead_[o]) {
                scaleOfOwner_[o] = ownerScale ? ownerScale(owner) : 0.0f;
                scaleRead_[o] = 1;
            }
            m = scaleOfOwner_[o];
        }
        show_.dmxLevels[c] = roundHalfEven(static_cast<double>(m) * unmastered_[c] * faderScale_);
    }
}

void GrandMasterModel::activate()
{
    if (masterAtZero_ || fader_ != 100)
        return;
    sizeLevels();
    const std::size_t n = std::min(unmastered_.size(), show_.dmxLevels.size());
    for (std::size_t c = 1; c < n; ++c)
        if (c >= show_.channelOwner.size() || show_.channelOwner[c] == 0)
            unmastered_[c] = show_.dmxLevels[c];
}

void GrandMasterModel::setMyValuemem(int32_t value, int32_t channel)
{
    sizeLevels();
    if (channel >= 1 && static_cast<std::size_t>(channel) < unmastered_.size())
        unmastered_[static_cast<std::size_t>(channel)] = value;
}

void GrandMasterModel::stepValues(const int32_t* values, int32_t count)
{
    if (!values)
        return;
    sizeLevels();
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(unmastered_.size()) - 1);
    std::copy(values + 1, values + n + 1, unmastered_.begin() + 1);
}

int32_t GrandMasterModel::storedLevel(int32_t channel) const
{
    return channel >= 1 && static_cast<std::size_t>(channel) < unmastered_.size()
               ? unmastered_[static_cast<std::size_t>(channel)]
               : 0;
}

void GrandMasterModel::close()
{
    timerOn_ = false;
    faderHeld_ = false;
    setFader(100);
    fadePosition_ = 100.0f;
    for (std::size_t c = 1; c < show_.channelMasterLevel.size(); ++c)
        show_.channelMasterLevel[c] = 100;
    if (blackoutOn && toggleBlackout && blackoutOn())
        toggleBlackout();
    unmastered_.clear();
}

} // namespace brillor
