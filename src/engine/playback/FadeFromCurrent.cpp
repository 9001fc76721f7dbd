/*
 * Starts fades from what the rig shows now instead of from a stored step. The live levels are
 * written into the row of the current step, the old values go to fadeFromCurrentBackup, and
 * nextStep names the row to fade to. fadeFromCurrent heads for an ordinary step;
 * fadeOutFromCurrent builds its target in the row after the last step, from what other visible
 * playbacks show. shownByOthers yields such a table in one pass. In both fades the rows and
 * nextStep are set before calculateStepFadeValues is called.
 */
#include "engine/playback/FadeFromCurrent.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/MasterScale.h"

#include <algorithm>
#include <exception>

namespace brillor {

namespace {

constexpr int32_t kComplete = 10000; // a counter far past any phase: the phase counts as done

// Strips blanks only, not tabs; a command made of blanks becomes empty and is not run.
std::string trimmedText(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Case-sensitive prefix match: "pan fine" matches, "Pan" does not.
bool beginsWithPanOrTilt(const std::string& role)
{
    return role.starts_with("pan") || role.starts_with("tilt");
}

} // namespace

int32_t returnValueOfStep1(const Playback& p, int32_t theChannel)
{
    // -1 means the sequence does not use the channel, which callers must tell apart from a stored
    // level of 0.
    if (theChannel < 1 || theChannel >= static_cast<int32_t>(p.channelInSequence.size()) ||
        p.channelInSequence[static_cast<std::size_t>(theChannel)] == 0)
        return -1;
    return p.stepValue(theChannel, p.currentStep);
}

// Searches from the last window down and stops at the first visible one that uses the channel,
// even at level 0. The value comes back unscaled with its dimmer beside it, so the caller decides
// whether to apply it.
ShownValue returnValueforStep1(const std::vector<Playback*>& playbackWindows, const Playback& me, int32_t channel)
{
    for (auto it = playbackWindows.rbegin(); it != playbackWindows.rend(); ++it) {
        const Playback* other = *it;
        if (!other || other == &me || !other->visible)
            continue;
        const int32_t v = returnValueOfStep1(*other, channel);
        if (v >= 0)
            return ShownValue{true, v, other->getDimmerValue()};
    }
    return {};
}

std::vector<ShownValue> shownByOthers(const std::vector<Playback*>& playbackWindows, const Playback& me,
                                      int32_t channels)
{
    // Indexed by channel number with slot 0 unused, hence one extra element. A negative count
    // still gives a valid one-slot table.
    std::vector<ShownValue> shown(static_cast<std::size_t>(std::max(channels, 0)) + 1);
    // First to last, each overwriting: the last window that uses a channel has the word, as
    // in the search from the last window down.
    for (Playback* other : playbackWindows) {
        if (!other || other == &me || !other->visible)
            continue;
        const int32_t dimmer = other->getDimmerValue();
        for (const int32_t c : other->heldChannels()) {
            if (c > channels)
                continue;
            const int32_t v = returnValueOfStep1(*other, c);
            // A channel without a value here does not erase what an earlier window supplied.
            if (v >= 0)
                shown[static_cast<std::size_t>(c)] = ShownValue{true, v, dimmer};
        }
    }
    return shown;
}

void fadeFromCurrent(Playback& p, int32_t stepToFadeTo, bool realFade, int32_t theCurrentStep, bool shapeEditing)
{
    try {
        // The default target is resolved before theCurrentStep replaces currentStep below, so it
        // is the step the playback was on, or step 1 if it had none.
        if (stepToFadeTo == -1)
            stepToFadeTo = std::max(p.currentStep, 1);
        // The times are overwritten in the step table itself. With an explicit step this happens
        // only under overRideCrossFadeTimes; otherwise the step's own times stand.
        if (theCurrentStep > 0) {
            p.currentStep = theCurrentStep;
            if (p.overRideCrossFadeTimes && p.validStep(p.currentStep)) {
                p.fadeUpTimes[static_cast<std::size_t>(p.currentStep)] = p.fadeFromCurrentFadeUpTime;
                p.fadeDownTimes[static_cast<std::size_t>(p.currentStep)] = p.fadeFromCurrentFadeDownTime;
            }
        } else if (p.validStep(p.currentStep)) {
            // Both directions take the fade-up time of the fade from the current output.
            p.fadeUpTimes[static_cast<std::size_t>(p.currentStep)] = p.fadeFromCurrentFadeUpTime;
            p.fadeDownTimes[static_cast<std::size_t>(p.currentStep)] = p.fadeFromCurrentFadeUpTime;
        }

        const int32_t h = p.currentStep;
        // Shape editing skips the capture: the row, the backup and nextStep stay untouched, while
        // the counters and the running state below are still set.
        if (!shapeEditing && p.validStep(h)) {
            ShowState& show = p.context().show;
            // Computed afresh because the capture divides by it; an outdated scale would make the
            // output jump when the engine multiplies again.
            p.masterScale = computeMasterScale(p.host().grandMaster(), p.getDimmerValue());
            const double scale = p.masterScale;
            const int32_t n = std::min(show.channelCount, p.tableChannelCount());
            p.spreadStepRow(h); // it takes the live look of the whole show
            auto row = p.stepRow(h);
            const Flag* classes = p.channelClasses();
            for (int32_t c = 1; c <= n; ++c) {
                const auto i = static_cast<std::size_t>(c);
                if ((classes[i] & ChannelClasses::patched) == 0)
                    continue;
                // The backup has to be taken before the row is overwritten below, or the step's
                // stored value is lost.
                p.fadeFromCurrentBackup[i] = row[c];
                const int32_t live = show.dmxLevels[i];
                const bool scaled = (classes[i] & ChannelClasses::scaled) != 0 || p.proportionalDimmer;
                if (scaled && scale > 0) {
                    // Stored unscaled, so the engine's scaling gives the live level back.
                    const double unscaled = (1.0 / scale) * live;
                    // Live 100 at scale 0.75 is 133.33 unscaled: the row keeps 133, while the
                    // running value keeps the fraction.
                    row[c] = roundHalfEven(unscaled);
                    p.currentChannelValues[i] = static_cast<float>(unscaled);
                } else if (scaled) {
                    row[c] = 0;
                    p.currentChannelValues[i] = 0.0f;
                } else {
                    row[c] = live;
                    p.currentChannelValues[i] = static_cast<float>(live);
                }
            }
            p.fadeFromCurrentActive = true;
            p.fadeFromCurrentStep = h;
            p.nextStep = stepToFadeTo;
        }

        // A stopped playback starts its phases from zero. A running one has them marked done,
        // unless the times are overridden, in which case its counters carry on.
        if (!p.isRunning) {
            p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
        } else if (!p.overRideCrossFadeTimes) {
            p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = kComplete;
        }
        p.calculateStepFadeValues();
        p.delayUpTicks = p.delayDownTicks = 0.0f;
        // Without a real fade both directions count as finished at once; this comes last so the
        // resets above cannot undo it.
        if (!realFade)
            p.fadeUpCount = p.fadeDownCount = kComplete;

        // The command run is that of step 1, whichever step is held or faded to.
        if (p.validStep(1)) {
            const std::string command = trimmedText(p.stepCommands[1]);
            if (!command.empty())
                p.host().runStepCommand(p.myPlaybackNumber, command, p.theSequenceFilename);
        }
        // Set last, since the counter choice above depends on whether the playback was already
        // running.
        p.isRunning = true;
    } catch (const std::exception& e) {
        p.host().logEngineError(std::string(" Fade From ") + e.what());
    }
}

void fadeFromCurrentOveride(Playback& p, int32_t step, bool shapeEditing)
{
    // One value serves as both the holding step and the target.
    if (step == -1)
        step = std::max(p.currentStep, 1);
    // A step of -1 has become at least 1 by now, so fadeFromCurrent takes its explicit-step branch
    // and makes this step current.
    fadeFromCurrent(p, step, true, step, shapeEditing);
}

void fadeOutFromCurrent(Playback& p, bool realFade, int32_t theCurrentStep, const ShownByOthers& others)
{
    try {
        if (theCurrentStep > 0)
            p.currentStep = theCurrentStep;
        const int32_t h = p.currentStep;
        // The row after the last step must exist as the fade's target. Without it the call ends
        // here, with at most currentStep changed.
        if (!p.validStep(h) || !p.validStep(p.stepCount + 1))
            return;
        const auto hs = static_cast<std::size_t>(h);
        if (p.overRideCrossFadeTimes) {
            p.fadeUpTimes[hs] = p.fadeFromCurrentFadeUpTime;
            p.fadeDownTimes[hs] = p.fadeFromCurrentFadeDownTime;
        } else {
            // A sequence saved without a fade from the current output goes at once.
            if (!p.fadeFromCurrentScene)
                realFade = false;
            // Both directions share the fade-down time here, whereas fadeFromCurrent shares the
            // fade-up time.
            p.fadeUpTimes[hs] = p.fadeDownTimes[hs] = p.fadeFromCurrentFadeDownTime;
        }

        ShowState& show = p.context().show;
        const auto me = static_cast<int16_t>(p.myPlaybackNumber);
        const int32_t n = std::min(show.channelCount, p.tableChannelCount());
        p.spreadStepRow(h);
        p.spreadStepRow(p.stepCount + 1); // the target row takes every channel of the show
        auto hold = p.stepRow(h);
        const Flag* classes = p.channelClasses();
        for (int32_t c = 1; c <= n; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // Only channels this playback owns take the live level; for the others the hold row
            // keeps its stored value.
            if (show.channelOwner[i] != me || (classes[i] & ChannelClasses::patched) == 0)
                continue;
            // The live level is taken as it is, already scaled.
            p.fadeFromCurrentBackup[i] = hold[c];
            hold[c] = show.dmxLevels[i];
            p.currentChannelValues[i] = static_cast<float>(show.dmxLevels[i]);
        }
        // Restarting on top of an active fade also resets the delay counters; on a first fade they
        // keep their counts. The fade counters are zeroed further down in both cases.
        if (p.fadeFromCurrentActive)
            p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
        p.fadeFromCurrentActive = true;
        p.fadeFromCurrentStep = h;
        p.nextStep = p.stepCount + 1;

        auto target = p.stepRow(p.stepCount + 1);
        for (int32_t c = 1; c <= n; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if ((classes[i] & ChannelClasses::patched) == 0)
                continue;
            const ShownValue shown = i < others.size() ? others[i] : ShownValue{};
            const bool scaled = (classes[i] & ChannelClasses::scaled) != 0 || p.proportionalDimmer;
            if (scaled)
                target[c] = shown.found ? roundHalfEven(shown.dimmer / 100.0 * shown.value) : 0;
            else if (beginsWithPanOrTilt(show.channelFunction[i]))
                target[c] = (shown.found && shown.value > 0) ? shown.value : hold[c];
            else
                target[c] = shown.found ? shown.value : -1; // -1: never written, keeps its live level
            // Records which channels land on another playback's value rather than going out.
            p.fadeOutStacked[i] = shown.found ? 1 : 0;
        }

        p.calculateStepFadeValues();
        p.delayUpTicks = p.delayDownTicks = 0.0f;
        p.fadeUpCount = p.fadeDownCount = 0;
        if (!realFade)
            p.fadeUpCount = p.fadeDownCount = p.followCount = kComplete;
        // Set for the instant case as well, so both ways end in the same stop and clear.
        p.stopAndClearAfterFadeOut = true;
        p.isRunning = true;
    } catch (const std::exception& e) {
        p.host().logEngineError(std::string(" Fade From ") + e.what());
    }
}

} // namespace brillor
