/*
 * Stores and reads a playback's step values, and the command text and scene name kept per step.
 * The value functions ignore calls whose playback number is not that of p. Writers make room for
 * the step, mark the channel as owned and in the sequence, store, and then invalidate what depends
 * on the set of channels. stepCount follows the highest step touched, and the single-step readers
 * raise it too. Scene texts and names are reached through validStep() instead.
 */
#include "engine/playback/StepValues.h"

#include "engine/core/ParsePath.h"
#include "engine/playback/StepRecording.h"

#include <algorithm>

namespace brillor {

namespace {

// A channel of the step tables (which follow the show's channel count).
bool inTables(const Playback& p, int32_t channel) { return channel >= 1 && channel <= p.tableChannelCount(); }

// The show's owner list and the step tables can differ in length, so a channel has to lie within
// both before either is indexed.
bool inShow(Playback& p, int32_t channel)
{
    return inTables(p, channel) && static_cast<std::size_t>(channel) < p.context().show.channelOwner.size();
}

} // namespace

// The step count grows even when the priority check refuses the channel or the value lies outside
// 0..255; just the storing is skipped then. checkPriorities() comes first in the condition, so it
// runs for a value out of range as well.
void updateChaserValue(Playback& p, PlaybackPeers& peers, int32_t channel, int32_t step,
                       int32_t value, int32_t playback)
{
    if (playback != p.myPlaybackNumber || step < 0 || !inShow(p, channel))
        return;
    ShowState& show = p.context().show;
    p.ensureStepRoom(step);
    if (peers.checkPriorities(channel, false) && value >= 0 && value <= 255) {
        const auto c = static_cast<std::size_t>(channel);
        show.chaserRecordMarks[c] = 0;
        show.channelOwner[c] = static_cast<int16_t>(p.myPlaybackNumber);
        p.channelInSequence[c] = 1;
        p.setStepValue(channel, step, value);
        if (!p.theSequenceFilename.empty()) {
            p.alteredPlayback = true;
            p.livePlaybackName = parsePath(p.theSequenceFilename, 4);
        }
        p.context().channelClasses.invalidateHolds();
        p.sequenceChannelsChanged();
    }
    if (step > p.stepCount)
        p.stepCount = step;
}

// Does the work of updateChaserValue() for consecutive steps, but a value outside 0..255 is
// skipped entirely and does not raise the step count. If the channel is never granted, the first
// loop uses up all values and nothing is left for the runs.
void updateChaserColumn(Playback& p, PlaybackPeers& peers, int32_t channel, int32_t firstStep,
                        const std::vector<int32_t>& values, int32_t playback)
{
    ShowState& show = p.context().show;
    const auto c = static_cast<std::size_t>(channel);
    // Once the channel is this playback's and this playback is current, every priority check
    // passes and switches nothing, and the taking of the channel is the same each time: only
    // the values and the step count remain to do a step. Until then, each goes the whole way.
    auto settled = [&] {
        // inShow() has to come before channelOwner[c], since c is not checked until then.
        return playback == p.myPlaybackNumber && inShow(p, channel) && show.currentPlayback == p.myPlaybackNumber &&
               show.channelOwner[c] == p.myPlaybackNumber;
    };
    std::size_t k = 0;
    for (; k < values.size() && !settled(); ++k)
        if (values[k] >= 0 && values[k] <= 255)
            updateChaserValue(p, peers, channel, firstStep + static_cast<int32_t>(k), values[k], playback);
    bool stored = false;
    // Each run of steps with values to store: room for its steps as each store makes it,
    // then its values in one pass.
    while (k < values.size()) {
        const auto storable = [&](std::size_t j) {
            return values[j] >= 0 && values[j] <= 255 && firstStep + static_cast<int32_t>(j) >= 0;
        };
        if (!storable(k)) {
            ++k;
            continue;
        }
        // With firstStep 5 and values {10, 20, 300, 40}, one run stores steps 5 and 6, step 7
        // keeps its value, and a second run stores step 8. stepCount ends at 8 or higher.
        std::size_t end = k;
        for (; end < values.size() && storable(end); ++end) {
            const int32_t step = firstStep + static_cast<int32_t>(end);
            p.ensureStepRoom(step);
            if (step > p.stepCount)
                p.stepCount = step;
        }
        p.setStepColumn(channel, firstStep + static_cast<int32_t>(k), values.data() + k, static_cast<int32_t>(end - k));
        stored = true;
        k = end;
    }
    // Values stored by the first loop have had their bookkeeping done in updateChaserValue(). What
    // follows is for the runs, once for all of them.
    if (!stored)
        return;
    show.chaserRecordMarks[c] = 0;
    p.channelInSequence[c] = 1;
    if (!p.theSequenceFilename.empty()) {
        p.alteredPlayback = true;
        p.livePlaybackName = parsePath(p.theSequenceFilename, 4);
    }
    p.context().channelClasses.invalidateHolds();
    p.sequenceChannelsChanged();
}

// No priority check happens here: granted[k] carries the caller's decision for channels[k]. The
// lists are read up to the shortest of the three. If a channel appears twice, the later value
// wins. The step count grows even if nothing is stored.
void storeStepValues(Playback& p, int32_t step, const std::vector<int32_t>& channels,
                     const std::vector<int32_t>& values, const std::vector<uint8_t>& granted, int32_t playback)
{
    if (playback != p.myPlaybackNumber || step < 0)
        return;
    ShowState& show = p.context().show;
    p.ensureStepRoom(step);
    const std::size_t n = std::min({channels.size(), values.size(), granted.size()});
    // The channels of the show and of the step tables, checked once for the whole batch.
    const int32_t last = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(show.channelOwner.size()) - 1);
    // New channels join the step tables in one layout rather than one at a time.
    std::vector<int32_t> joining;
    // Zeros are left out, because a channel without a column already reads 0. Sorting and removing
    // duplicates gives the ascending list that a column layout needs.
    joining.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        if (granted[k] && values[k] > 0 && values[k] <= 255 && channels[k] >= 1 && channels[k] <= last)
            joining.push_back(channels[k]);
    if (!std::is_sorted(joining.begin(), joining.end()))
        std::sort(joining.begin(), joining.end());
    joining.erase(std::unique(joining.begin(), joining.end()), joining.end());
    p.reserveStepChannels(joining);
    // These pointers hold only while the vectors keep their storage, so nothing in the loop below
    // may resize them.
    int16_t* owner = show.channelOwner.data();
    auto* marks = show.chaserRecordMarks.data();
    auto* inSequence = p.channelInSequence.data();
    const auto me = static_cast<int16_t>(p.myPlaybackNumber);
    bool stored = false;
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t channel = channels[k];
        const int32_t value = values[k];
        if (!granted[k] || value < 0 || value > 255 || channel < 1 || channel > last)
            continue;
        const auto c = static_cast<std::size_t>(channel);
        marks[c] = 0;
        owner[c] = me;
        inSequence[c] = 1;
        p.setStepValue(channel, step, value);
        stored = true;
    }
    if (stored) {
        if (!p.theSequenceFilename.empty()) {
            p.alteredPlayback = true;
            p.livePlaybackName = parsePath(p.theSequenceFilename, 4);
        }
        p.context().channelClasses.invalidateHolds();
        p.sequenceChannelsChanged();
    }
    if (step > p.stepCount)
        p.stepCount = step;
}

// out gets one entry per channel in the same order, 0 for a channel out of range or a call that is
// turned away. Reading is not free of effects: a step beyond stepCount makes room for itself and
// becomes the new step count, so p cannot be const.
void readStepValues(Playback& p, int32_t step, const std::vector<int32_t>& channels, std::vector<int32_t>& out,
                    int32_t playback)
{
    out.assign(channels.size(), 0);
    if (playback != p.myPlaybackNumber || step < 0)
        return;
    if (step >= p.stepCount) {
        p.ensureStepRoom(step);
        p.stepCount = step;
    }
    const int32_t last =
        std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(p.context().show.channelOwner.size()) - 1);
    for (std::size_t k = 0; k < channels.size(); ++k)
        if (channels[k] >= 1 && channels[k] <= last)
            out[k] = p.stepValue(channels[k], step);
}

// The same for one channel, including the growth of the step count. A channel out of range returns
// 0 before that growth, whereas readStepValues() extends the playback whatever the channels are.
int32_t sendChaserValue(Playback& p, int32_t channel, int32_t step, int32_t playback)
{
    if (playback != p.myPlaybackNumber || step < 0 || !inShow(p, channel))
        return 0;
    if (step >= p.stepCount) {
        p.ensureStepRoom(step);
        p.stepCount = step;
    }
    return p.stepValue(channel, step);
}

// Sums from startStep up to and including the last step, without extending the playback. Values
// 10, 0 and 255 in steps 2 to 4, with startStep 2 and stepCount 4, give 265. The sum runs in 64
// bits and is clamped at the end, so it cannot wrap.
int32_t getChaserValueTotal(const Playback& p, int32_t channel, int32_t playback, int32_t startStep)
{
    if (playback != p.myPlaybackNumber || !inTables(p, channel))
        return 0;
    int64_t sum = 0;
    const int32_t last = std::min(p.stepCount, p.stepCapacity());
    for (int32_t s = std::max(startStep, 0); s <= last; ++s)
        sum += p.stepRow(s)[channel];
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Any number below 1 means the current step, negative ones included. A step that is not valid
// gives an empty string.
std::string getSceneStringLong(const Playback& p, int32_t stepNumber)
{
    const int32_t step = stepNumber < 1 ? p.currentStep : stepNumber;
    return p.validStep(step) ? p.stepCommands[static_cast<std::size_t>(step)] : std::string();
}

// Here only 0 means the current step, and negative numbers store nothing. The playback becomes the
// current one in every case, even when no text was stored.
void setSceneStringLong(Playback& p, const std::string& theString, int32_t stepNumber)
{
    if (stepNumber == 0) {
        // With no current step a scene is recorded first. currentStep is read again afterwards,
        // and the text is stored only if it is valid by then.
        if (p.currentStep == 0)
            recordScene(p, true);
        if (p.validStep(p.currentStep))
            p.stepCommands[static_cast<std::size_t>(p.currentStep)] = theString;
    } else if (stepNumber >= 1 && stepNumber <= p.stepCount && p.validStep(stepNumber)) {
        p.stepCommands[static_cast<std::size_t>(stepNumber)] = theString;
    }
    p.context().show.currentPlayback = static_cast<int16_t>(p.myPlaybackNumber);
}

// 0 stands for the current step, and that step too must lie within stepCount. Otherwise the name
// is dropped.
void setSceneNameForPlayback(Playback& p, int32_t stepNumber, const std::string& scenename)
{
    const int32_t step = stepNumber == 0 ? p.currentStep : stepNumber;
    if (step >= 0 && step <= p.stepCount && p.validStep(step))
        p.sceneNames[static_cast<std::size_t>(step)] = scenename;
}

// Unlike the setter, 0 is not replaced by the current step: it asks for step 0 itself. A name set
// with 0 is therefore read back with the current step's number.
std::string getSceneNameForPlayback(const Playback& p, int32_t stepNumber)
{
    if (stepNumber > p.stepCount || !p.validStep(stepNumber))
        return {};
    return p.sceneNames[static_cast<std::size_t>(stepNumber)];
}

} // namespace brillor
