#include "EffectSteps.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/PlaybackPeers.h"
#include "engine/show/ShowState.h"

namespace brillor {

int32_t EffectSteps::current() const { return show_.currentPlayback; }

int32_t EffectSteps::stepCount() const { return playbacks_.getMaxSteps(current()); }

void EffectSteps::setStepCount(int32_t steps)
{
    playbacks_.setMaxStepsValue(current(), steps);
    show_.sequenceChanged = true;
}

int32_t EffectSteps::read(int32_t channel, int32_t step)
{
    return playbacks_.sendChaserValueFromPlayback(channel, step, current());
}

bool EffectSteps::store(int32_t channel, int32_t step, int32_t value)
{
    if (value < 0 || value > 255)
        return false;
    // The playback applies its own priority test and says nothing of a refusal.
    playbacks_.recieveChaserValueData(channel, step, static_cast<int16_t>(value), static_cast<int16_t>(current()));
    show_.sequenceChanged = true;
    return true;
}

int32_t EffectSteps::total(int32_t channel, int32_t fromStep)
{
    return playbacks_.getChaserValueTotal(channel, current(), fromStep);
}

std::vector<uint8_t> EffectSteps::mayTake(const std::vector<int32_t>& channels)
{
    std::vector<uint8_t> granted(channels.size(), 0);
    for (std::size_t k = 0; k < channels.size(); ++k)
        granted[k] = peers_.checkPriorities(channels[k], true) ? 1 : 0;
    return granted;
}

void EffectSteps::storeStepValues(int32_t playback, int32_t step, const std::vector<int32_t>& channels,
                                  const std::vector<int32_t>& values, const std::vector<uint8_t>& granted)
{
    playbacks_.storeStepValues(playback, step, channels, values, granted);
    show_.sequenceChanged = true;
}

void EffectSteps::readStepValues(int32_t playback, int32_t step, const std::vector<int32_t>& channels,
                                 std::vector<int32_t>& out)
{
    playbacks_.readStepValues(playback, step, channels, out);
}

bool EffectSteps::checkPriorities(int32_t channel) { return peers_.checkPriorities(channel, false); }

bool EffectSteps::running() const { return playbacks_.getChaserFlag(current()); }

void EffectSteps::startFromCurrent()
{
    playbacks_.registry().playLoadedSequence(current(), true, true, false);
    // The desk's strip and the step range follow the started playback.
    if (play)
        play(current(), false);
}

void EffectSteps::deskFadeTimesIntoEverySteps() { playbacks_.SendMefadeTimeFromMain(current(), true); }

void EffectSteps::returnXYCenter(int32_t fixture, int32_t& x, int32_t& y)
{
    playbacks_.returnXYCenter(current(), fixture, x, y);
}

void EffectSteps::tell(const std::string& text) const { playbacks_.registry().tell(text); }

} // namespace brillor
