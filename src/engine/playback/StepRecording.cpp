#include "engine/playback/StepRecording.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/clsPalettePreset.h"
#include "engine/playback/PlaybackTransport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brillor {

namespace {

void nameIfEmpty(Playback& p, int32_t step)
{
    auto& name = p.sceneNames[static_cast<std::size_t>(step)];
    if (name.empty())
        name = "Scene " + std::to_string(step);
}

// Box 5 as a step number, kept to the 32-bit range.
int32_t stepNumberOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    return roundHalfEven(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace

double deskBox(const PlaybackContext& context, int32_t index)
{
    if (!context.mainState || index < 0 || index > 5)
        return 0;
    return leadingNumberOrZero(context.mainState->txtfadeTime[static_cast<std::size_t>(index)]);
}

DeskStepTimes readDeskTimes(const PlaybackContext& context)
{
    DeskStepTimes t;
    t.fadeUp = static_cast<float>(deskBox(context, 0));
    t.fadeDown = static_cast<float>(deskBox(context, 1));
    t.delayUp = static_cast<float>(deskBox(context, 2));
    t.delayDown = static_cast<float>(deskBox(context, 3));
    t.follow = static_cast<float>(deskBox(context, 4));
    t.nextScene = deskBox(context, 5);
    return t;
}

void setFadeTimesFromMainDesk(Playback& p, bool allSteps)
{
    const DeskStepTimes t = readDeskTimes(p.context());
    const int32_t first = allSteps ? 0 : p.currentStep;
    const int32_t last = allSteps ? p.stepCount : p.currentStep;
    for (int32_t i = std::max(first, 0); i <= last; ++i) {
        // The step and the one after it must lie inside the tables.
        if (i >= p.stepCapacity() - 1 || i > p.stepCount)
            break;
        const auto s = static_cast<std::size_t>(i);
        p.fadeUpTimes[s] = p.originalFadeUpTimes[s] = t.fadeUp;
        p.fadeDownTimes[s] = p.originalFadeDownTimes[s] = t.fadeDown;
        p.delayUpTimes[s] = t.delayUp;
        p.delayDownTimes[s] = t.delayDown;
        // Step 0 is where a stopped playback stands before its first step: the desk shows
        // the last step's hold there, and a hold on step 0 would only delay the next GO.
        p.followTimes[s] = i == 0 ? 0.0f : t.follow;
        if (t.nextScene > -1 && !p.isRunning)
            p.nextScene[s] = stepNumberOf(t.nextScene);
        nameIfEmpty(p, i);
        if (p.addingStep) {
            const auto n = s + 1;
            p.fadeUpTimes[n] = p.originalFadeUpTimes[n] = t.fadeUp;
            p.fadeDownTimes[n] = p.originalFadeDownTimes[n] = t.fadeDown;
            p.delayUpTimes[n] = t.delayUp;
            p.delayDownTimes[n] = t.delayDown;
            p.followTimes[n] = t.follow;
        }
    }
}

void setAllFadeValues(Playback& p, int32_t txtIndex)
{
    if (txtIndex < 0 || txtIndex > 4)
        return;
    const auto value = static_cast<float>(deskBox(p.context(), txtIndex));
    const int32_t last = std::min(p.stepCount + 1, p.stepCapacity());
    for (int32_t i = 1; i <= last; ++i) {
        const auto s = static_cast<std::size_t>(i);
        switch (txtIndex) {
        case 0: p.fadeUpTimes[s] = p.originalFadeUpTimes[s] = value; break;
        case 1: p.fadeDownTimes[s] = p.originalFadeDownTimes[s] = value; break;
        case 2: p.delayUpTimes[s] = value; break;
        case 3: p.delayDownTimes[s] = value; break;
        default: p.followTimes[s] = value; break;
        }
    }
}

void setWaitForGO(Playback& p, bool flag)
{
    if (p.currentStep > 0 && p.validStep(p.currentStep))
        p.waitForGo[static_cast<std::size_t>(p.currentStep)] = flag ? 1 : 0;
}

void recordScene(Playback& p, bool addscene)
{
    ShowState& show = p.context().show;
    if (addscene) {
        p.addingStep = true;
        show.sequenceChanged = true;
        p.recordPlusLast = true;
    }
    if (!addscene && p.currentStep == 0) {
        p.currentStep = 1;
        setTriggerType(p, 1);
    }
    // A record into a playback without steps makes the step it records the first one:
    // left uncounted, the look would be lost, and the next REC + ADD would record over it.
    if (!addscene && p.stepCount == 0) {
        p.stepCount = 1;
        p.ensureStepRoom(p.stepCount + 1);
    }
    if (addscene) {
        if (p.currentStep >= p.stepCount) {
            p.stepCount += 1;
            p.ensureStepRoom(p.stepCount + 1);
        }
        p.addingStep = true;
        p.advanceStep(true);
    }
    setFadeTimesFromMainDesk(p, false);
    if (!p.validStep(p.currentStep))
        return;

    // One pass over the row of the current step: the live level of every owned channel.
    auto row = p.stepRow(p.currentStep);
    const int32_t n = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(show.channelOwner.size()) - 1);
    const int16_t me = static_cast<int16_t>(p.myPlaybackNumber);
    const int16_t* owner = show.channelOwner.data();
    const int32_t* live = show.dmxLevels.data();
    for (int32_t c = 1; c <= n; ++c)
        if (owner[c] == me && live[c] >= 0 && live[c] <= 255)
            row[c] = live[c];

    const auto cur = static_cast<std::size_t>(p.currentStep);
    nameIfEmpty(p, p.currentStep);
    p.waitForGo[cur] = p.waitForGo[cur - 1];
    if (!p.addingStep)
        p.host().refreshDeskStepTimes(p.myPlaybackNumber);
    if (p.stepCount > p.currentStep)
        p.addingStep = false;
    if (!addscene)
        p.advanceStep(false);
    if (addscene && p.stepCount < 2)
        p.visible = true;
    p.eventPresetCls().myPlayback = p.myPlaybackNumber;
    p.sequenceChannelsChanged();
}

void updateCurrentSceneValues(Playback& p)
{
    if (p.recordPlusLast || !p.validStep(p.currentStep))
        return;
    ShowState& show = p.context().show;
    auto row = p.stepRow(p.currentStep);
    const int32_t n = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(show.channelOwner.size()) - 1);
    const int16_t me = static_cast<int16_t>(p.myPlaybackNumber);
    const double scale = p.masterScale;
    for (int32_t c = 1; c <= n; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (show.channelOwner[i] != me)
            continue;
        const double live = show.dmxLevels[i];
        double value = live;
        if (show.fadeOutChannel[i] != 0 || p.proportionalDimmer)
            value = scale > 0 ? live / scale : 0.0;
        // A fader may have raised the output above the scaled step: keep to the level range.
        value = std::clamp(value, 0.0, 255.0);
        row[c] = roundHalfEven(value);
        p.currentChannelValues[i] = static_cast<float>(value);
    }
    setFadeTimesFromMainDesk(p, false);
    p.sequenceChannelsChanged();
}

} // namespace brillor
