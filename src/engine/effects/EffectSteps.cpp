/*
 * Gives the effects one place to read and write chaser steps, forwarding to the playback
 * operations and the priority check. Most calls act on whichever playback is current at that
 * moment, looked up anew through current(); the step-values pair takes its playback from the
 * caller instead. Writes raise show_.sequenceChanged. Effects that write many channels ask mayTake
 * first and hand its answers to storeStepValues, while storeColumn deals with a single channel
 * over many steps.
 */
#include "EffectSteps.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/PlaybackPeers.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

// Not cached, because a priority check may change the current playback between two calls.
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

// False means only that the value was outside 0..255. True means it was handed over, not that the
// playback accepted it.
bool EffectSteps::store(int32_t channel, int32_t step, int32_t value)
{
    // The range test must come before the narrowing cast to int16_t, which could turn a large
    // number into a valid-looking one.
    if (value < 0 || value > 255)
        return false;
    // The playback applies its own priority test and says nothing of a refusal.
    playbacks_.recieveChaserValueData(channel, step, static_cast<int16_t>(value), static_cast<int16_t>(current()));
    show_.sequenceChanged = true;
    return true;
}

bool EffectSteps::fill(int32_t channel, int32_t fromStep, int32_t toStep, int32_t value)
{
    if (value < 0 || value > 255)
        return false;
    // Both ends are included: steps 3 to 5 make three values. A reversed range writes nothing and
    // still returns true, and the test keeps the vector's size from going negative.
    if (fromStep <= toStep)
        storeColumn(channel, fromStep, std::vector<int32_t>(static_cast<std::size_t>(toStep - fromStep + 1), value));
    return true;
}

void EffectSteps::storeColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values)
{
    // Until the current playback owns the channel, a store's priority check may make another
    // playback current half way: those steps go one at a time. From there on every check
    // passes and switches nothing, so the rest goes to the same playback in one call.
    std::size_t k = 0;
    for (; k < values.size(); ++k) {
        // Ownership is looked up again before each step, since the store just made may have
        // changed it. A channel outside channelOwner never passes, so its whole column goes
        // through store.
        if (channel > 0 && static_cast<std::size_t>(channel) < show_.channelOwner.size() &&
            show_.channelOwner[static_cast<std::size_t>(channel)] == current())
            break;
        store(channel, firstStep + static_cast<int32_t>(k), values[k]);
    }
    // Every value has already gone out singly, so there is no rest to send.
    if (k == values.size())
        return;
    // The offset k is applied to the values and to the step alike. If ownership arrives after one
    // store of a 48-step column from step 1, the other 47 values start at step 2.
    const std::vector<int32_t> rest(values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    playbacks_.storeChaserColumn(channel, firstStep + static_cast<int32_t>(k), rest, static_cast<int16_t>(current()));
    // Values out of range do not count as a change, matching store, which refuses them before
    // setting the flag.
    if (std::any_of(rest.begin(), rest.end(), [](int32_t v) { return v >= 0 && v <= 255; }))
        show_.sequenceChanged = true;
}

void EffectSteps::readColumn(int32_t channel, int32_t firstStep, int32_t count, std::vector<int32_t>& out)
{
    playbacks_.readChaserColumn(channel, firstStep, count, out, current());
}

// The search is given the current step count as its limit.
int32_t EffectSteps::lastStepWithValue(int32_t channel)
{
    return playbacks_.lastChaserStepWithValue(channel, stepCount(), current());
}

int32_t EffectSteps::total(int32_t channel, int32_t fromStep)
{
    return playbacks_.getChaserValueTotal(channel, current(), fromStep);
}

// The answers stand at the same index as their channels, 1 for granted and 0 for refused, so both
// lists must keep their order when passed on together.
std::vector<uint8_t> EffectSteps::mayTake(const std::vector<int32_t>& channels)
{
    std::vector<uint8_t> granted(channels.size(), 0);
    for (std::size_t k = 0; k < channels.size(); ++k)
        granted[k] = peers_.checkPriorities(channels[k], true) ? 1 : 0;
    return granted;
}

// The flag is raised whatever granted holds, even if every channel was refused.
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

// The sequence is started first, and play then runs for the same current playback.
void EffectSteps::startFromCurrent()
{
    playbacks_.registry().playLoadedSequence(current(), true, true, false);
    // The desk's strip and the step range follow the started playback.
    play(current(), false);
}

void EffectSteps::deskFadeTimesIntoEverySteps() { playbacks_.SendMefadeTimeFromMain(current(), true); }

void EffectSteps::returnXYCenter(int32_t fixture, int32_t& x, int32_t& y)
{
    playbacks_.returnXYCenter(current(), fixture, x, y);
}

void EffectSteps::tell(const std::string& text) const { playbacks_.registry().tell(text); }

} // namespace brillor
