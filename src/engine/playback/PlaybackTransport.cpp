#include "engine/playback/PlaybackTransport.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/SequenceSaving.h"

#include <algorithm>

namespace brillor {

namespace {

constexpr int32_t kComplete = 10000;

// Steps 2 and 3 of Forward, shared by Back: counters from zero, fades recomputed, no delay
// or hold, then the step change.
void stepOnce(Playback& p)
{
    p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
    p.calculateStepFadeValues();
    p.delayUpTicks = p.delayDownTicks = p.followTicks = 0.0f;
    p.advanceStep(false);
}

void standStill(Playback& p)
{
    p.isRunning = false;
    p.singleStep = true;
    p.recordPlusLast = false;
}

int32_t nextSceneOf(const Playback& p, int32_t step)
{
    return p.validStep(step) ? p.nextScene[static_cast<std::size_t>(step)] : 0;
}

// Makes the step change land on `target` (a step of the sequence): it starts from the step
// before it in order, with that step's Next Scene pointing at the target for this one change.
void landOn(Playback& p, int32_t target)
{
    const int32_t from = target >= 2 ? target - 1 : p.stepCount;
    const auto f = static_cast<std::size_t>(from);
    const int32_t kept = p.nextScene[f];
    p.nextScene[f] = target;
    p.currentStep = from;
    p.nextStep = target;
    stepOnce(p);
    p.nextScene[f] = kept;
}

} // namespace

void cmdGo_Click(Playback& p)
{
    p.calculateStepFadeValues();
    if (p.currentStep == 0 || p.currentStep == p.stepCount)
        fadeFromCurrent(p, 1, false, 0);
    p.isRunning = true;
    p.singleStep = false;
    p.recordPlusLast = false;
}

void cmdClear_Click(Playback& p)
{
    // The playback's own Clear. The desk hears of it first, while the playback still owns
    // its channels; then stop, step 0, its channels zeroed (pan and tilt to the middle).
    p.host().playbackClearPressed(p.myPlaybackNumber);
    p.clear();
}

void cmdFoward_Click(Playback& p)
{
    standStill(p);
    stepOnce(p);
}

void cmdBack_Click(Playback& p)
{
    const int32_t c = p.currentStep;
    const int32_t previous = p.previousStep;
    const int32_t N = p.stepCount;
    standStill(p);
    if (N < 1)
        return;
    if (c > 1 && c <= N && previous >= 1) {
        p.currentStep = previous - 1;
        const int32_t jump = nextSceneOf(p, previous - 1);
        p.nextStep = jump > 0 ? jump : previous;
        stepOnce(p);
        return;
    }
    // From step 1, from no step, from beyond the end or without a step played before: back to
    // the step played before when there is one, else to the step before in order (from step 1
    // round to the last step), else to step 1.
    int32_t target = 1;
    if (previous >= 1 && previous <= N && previous != c)
        target = previous;
    else if (c == 1)
        target = N;
    else if (c > 1 && c <= N)
        target = c - 1;
    landOn(p, target);
}

void setTriggerType(Playback& p, int32_t theType)
{
    switch (theType) {
    case 1:
        p.autoGo = true;
        p.transport.selectedOption = TriggerOption::AutoTrigger;
        break;
    case 0:
        p.autoGo = false;
        p.transport.selectedOption = TriggerOption::PlayTrigger;
        break;
    case 2:
        p.autoGo = true;
        p.transport.selectedOption = TriggerOption::Audio;
        p.useSequenceFadeTime = false;
        p.forceBpmFadeTime = true; // the next tempo sets the master fade time even when unchanged
        break;
    default:
        break;
    }
}

int32_t getTriggerType(const Playback& p)
{
    int32_t result = 0;
    const TriggerOption o = p.transport.selectedOption;
    if (o == TriggerOption::AutoTrigger && p.autoGo)
        result = 1;
    if (o == TriggerOption::PlayTrigger && !p.autoGo)
        result = 3;
    if (o == TriggerOption::Audio && p.autoGo)
        result = 2;
    return result;
}

void optMode_Click(Playback& p, TriggerOption option)
{
    p.transport.selectedOption = option;
    p.autoGo = option != TriggerOption::PlayTrigger;
}

std::string setAutoTrigger(Playback& p, int32_t triggerNumber, bool save)
{
    setTriggerType(p, triggerNumber);
    // Audio keeps the steps' own times off: its fades come from the tempo.
    if (triggerNumber == 0 || triggerNumber == 1)
        setUseSequenceFadetime(p, true);
    return save ? SaveUseSequenceFadetimeShort(p) : std::string{};
}

std::string triggerModeText(const Playback& p)
{
    switch (getTriggerType(p)) {
    case 3:
        return "0";
    case 2:
        return "2";
    default:
        return "1";
    }
}

void setUseSequenceFadetime(Playback& p, bool valueBool)
{
    p.useSequenceFadeTime = valueBool;
    if (!valueBool)
        return;
    const std::size_t n = std::min({p.fadeUpTimes.size(), p.originalFadeUpTimes.size(), p.fadeDownTimes.size(),
                                    p.originalFadeDownTimes.size()});
    for (std::size_t i = 1; i < n; ++i) {
        p.fadeUpTimes[i] = p.originalFadeUpTimes[i];
        p.fadeDownTimes[i] = p.originalFadeDownTimes[i];
    }
    // The sequence's own waits, jumps and commands, kept aside while it ran without them.
    const std::size_t kept = std::min(p.keptFileTimings.size() + 1, p.waitForGo.size());
    for (std::size_t i = 1; i < kept; ++i) {
        const SequenceStep& file = p.keptFileTimings[i - 1];
        if (!file.hasTiming)
            continue;
        p.delayUpTimes[i] = file.delayUpTime;
        p.delayDownTimes[i] = file.delayDownTime;
        p.followTimes[i] = file.followTime;
        p.nextScene[i] = file.nextScene;
        p.waitForGo[i] = file.waitForGo ? 1 : 0;
        p.stepCommands[i] = file.command;
    }
    p.keptFileTimings.clear();
}

void setManualCrossfade(Playback& p, bool theStatus)
{
    if (theStatus == p.manualCrossfadeActive)
        return;
    p.manualCrossfadeActive = theStatus;
    p.fadeFromCurrentFadeUpTime = p.fadeFromCurrentFadeDownTime = 1.0f;
    if (theStatus)
        return;
    if (!p.isRunning)
        p.advanceStep(false);
    p.fadeUpCount = p.fadeDownCount = kComplete;
}

namespace {

// Places the faded channels that move in one direction (rising: increment above 0) at tick
// `position` of their fade. The master scales them as the tick does (the fade-out channels,
// or all under a proportional dimmer), so pan, tilt and colour keep their values; the
// result is rounded.
void scrub(Playback& p, int32_t position, bool rising)
{
    ShowState& show = p.context().show;
    const auto me = static_cast<int16_t>(p.myPlaybackNumber);
    const int32_t n = std::min(show.channelCount, p.tableChannelCount());
    for (int32_t c = 1; c <= n; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const float increment = p.stepIncrement[i];
        const int32_t from = p.stepValue(c, p.currentStep);
        if ((rising ? increment > 0.0f : increment < 0.0f) && show.channelOwner[i] == me && show.fadeChannel[i] != 0 &&
            from != p.stepValue(c, p.nextStep)) {
            p.currentChannelValues[i] = static_cast<float>(from + static_cast<double>(increment) * position);
            const bool scaled = show.fadeOutChannel[i] != 0 || p.proportionalDimmer;
            show.dmxLevels[i] = roundHalfEven(static_cast<double>(p.currentChannelValues[i]) *
                                              (scaled ? static_cast<double>(p.masterScale) : 1.0));
        }
    }
}

} // namespace

void scrubFadeUp(Playback& p, int32_t position)
{
    scrub(p, position, true);
    p.fadeUpCount = position;
    p.updateColorMixers();
}

void scrubFadeDown(Playback& p, int32_t position)
{
    scrub(p, position, false);
    p.fadeDownCount = position;
    p.updateColorMixers();
}

void setCrossFadeStatus(Playback& p, float position)
{
    // The progress sliders hold whole ticks.
    scrubFadeUp(p, roundHalfEven(static_cast<double>(p.fadeUpTicks) * position));
    scrubFadeDown(p, roundHalfEven(static_cast<double>(p.fadeDownTicks) * position));
}

void releaseMyLoneChannels(Playback& p)
{
    ShowState& show = p.context().show;
    const auto me = static_cast<int16_t>(p.myPlaybackNumber);
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (show.channelFunction[i] != "none" && show.channelOwner[i] == me && show.chaserRecordMarks[i] != 0)
            show.chaserRecordMarks[i] = 0;
    }
}

void stopFadeout(Playback& p)
{
    if (!p.stopAndClearAfterFadeOut)
        return;
    p.stopAndClearAfterFadeOut = false;
    const std::string file = p.theSequenceFilename;
    cmdClear_Click(p);
    p.clearsequence();
    p.host().fadeOutEnded(file);
    p.visible = false;
    p.host().hidePlayback(p.myPlaybackNumber);
}

void reverseChase(Playback& p, bool reverse)
{
    PlaybackTransportState& t = p.transport;
    const int32_t N = std::min(p.stepCount, p.stepCapacity());
    if (reverse) {
        if (!t.reversed) {
            // Keep the sequence's own jumps to give them back when it runs forwards again.
            t.nextSceneBeforeReverse.assign(p.nextScene.begin(), p.nextScene.begin() + N + 1);
            t.reversedFile = p.theSequenceFilename;
            t.reversed = true;
        }
        for (int32_t i = 1; i <= N; ++i)
            p.nextScene[static_cast<std::size_t>(i)] = i == 1 ? N : i - 1;
        return;
    }
    if (!t.reversed)
        return;
    const bool same = t.reversedFile == p.theSequenceFilename &&
                      static_cast<int32_t>(t.nextSceneBeforeReverse.size()) == N + 1;
    for (int32_t i = 1; i <= N; ++i)
        p.nextScene[static_cast<std::size_t>(i)] = same ? t.nextSceneBeforeReverse[static_cast<std::size_t>(i)] : 0;
    t.reversed = false;
    t.nextSceneBeforeReverse.clear();
    t.reversedFile.clear();
}

} // namespace brillor
