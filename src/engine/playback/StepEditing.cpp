/*
 * Inserts, deletes, copies and pastes whole steps by moving the per-step tables together, so that
 * one index means the same step in each of them. An insert fills the clipboard, opens a gap and
 * hands over to clkPasteScene_Click; a delete closes the gap and empties the slot left at the end.
 * The clipboard values belong to the show, so a copy from one playback can be pasted into another.
 * Preset events carry step numbers of their own and are renumbered along with the tables.
 */
#include "engine/playback/StepEditing.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/StepValues.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace brillor {

namespace {

// Copies the entries of steps from..to (inclusive) `by` steps (+1 or -1) along one table;
// the copy runs in the direction that reads each entry before it is overwritten.
template <class T> void shiftSteps(std::vector<T>& table, int32_t from, int32_t to, int32_t by)
{
    const auto first = table.begin() + from;
    // One past `to`, as the copy takes a half-open range. From 2, to 4, by 1 reads entries 2 to 4
    // and writes 3 to 5, so the table must already hold entry to + by.
    const auto last = table.begin() + to + 1;
    if (by > 0)
        std::copy_backward(first, last, last + by);
    else
        std::copy(first, last, first + by);
}

// Every per-step table, the step's own fade times included; the channel rows, stored one
// after the other, as one block.
void shiftAllSteps(Playback& p, int32_t from, int32_t to, int32_t by)
{
    // Deleting the last step calls this with from one above to: there is nothing to move.
    if (from > to)
        return;
    for (auto* t : {&p.sceneNames, &p.stepCommands})
        shiftSteps(*t, from, to, by);
    // A new per-step table has to be added here and in emptyStep, or its entries stay behind when
    // their steps move.
    for (auto* t : {&p.fadeUpTimes, &p.fadeDownTimes, &p.originalFadeUpTimes, &p.originalFadeDownTimes,
                    &p.delayUpTimes, &p.delayDownTimes, &p.followTimes, &p.stepFadeTime})
        shiftSteps(*t, from, to, by);
    shiftSteps(p.waitForGo, from, to, by);
    shiftSteps(p.nextScene, from, to, by);
    p.moveStepRows(from, to, by);
}

// Resets the same tables that shiftAllSteps moves, the channel row included.
void emptyStep(Playback& p, int32_t step)
{
    const auto s = static_cast<std::size_t>(step);
    p.clearStepRow(step);
    p.sceneNames[s].clear();
    p.stepCommands[s].clear();
    p.fadeUpTimes[s] = p.fadeDownTimes[s] = p.originalFadeUpTimes[s] = p.originalFadeDownTimes[s] = 0;
    p.delayUpTimes[s] = p.delayDownTimes[s] = p.followTimes[s] = p.stepFadeTime[s] = 0;
    p.waitForGo[s] = 0;
    p.nextScene[s] = 0;
}

// A text shorter than the prefix compares unequal, since substr cuts at the end of the text
// instead of failing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

void insertscene(Playback& p, PlaybackPeers& peers, bool after, bool blackOut)
{
    if (p.currentStep < 1 || p.currentStep > p.stepCount + 1)
        return;
    ShowState& show = p.context().show;
    const int32_t oldCount = p.stepCount;
    p.ensureStepRoom(oldCount + 1);
    p.stepCount = oldCount + 1;

    // The clipboard from the channels the desk's playback has taken.
    auto& clip = show.copiedSceneValues;
    // Entry 0 of the clipboard is unused, hence size - 1; an empty clipboard gives -1 and the loop
    // does not run.
    const int32_t channels = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(clip.size()) - 1);
    const auto current = std::as_const(p).stepRow(p.currentStep);
    bool waits = false;
    for (int32_t c = 1; c <= channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string& role = show.channelFunction[i];
        const bool taken = role != "none" && show.channelOwner[i] == show.currentPlayback;
        if (blackOut) {
            if (!taken) {
                // The paste passes over -1, so this channel keeps what the shifted tables put into
                // the new step.
                clip[i] = -1;
            } else if (startsWith(role, "green") || startsWith(role, "red") || startsWith(role, "blue") ||
                       role == "dimmer") {
                clip[i] = 0;
            } else {
                // A taken channel that is neither a colour nor the dimmer keeps the current step's
                // value through the blackout, and one such channel is enough to set the wait flag
                // below.
                clip[i] = current[c];
                waits = true;
            }
        } else if (taken) {
            const float v = p.currentChannelValues[i];
            // Clamped before rounding so the result fits 32 bits; an infinite or NaN level becomes
            // 0. Channels not taken keep what the clipboard held before.
            clip[i] = std::isfinite(v) ? roundHalfEven(std::clamp(v, -1.0e9f, 1.0e9f)) : 0;
        }
    }
    if (blackOut) {
        if (waits)
            p.waitForGo[static_cast<std::size_t>(p.currentStep)] = 1;
        SceneClipboardSource source = peers.clipboardSource();
        source.playback = show.currentPlayback;
        source.step = p.currentStep + 1;
    }

    // Steps currentStep - 1 .. last - 1 move up one: the current step starts as a copy of
    // the step before it, which stays as it is.
    shiftAllSteps(p, p.currentStep - 1, p.stepCount - 1, 1);
    clsPalettePreset& presets = p.deskPresetEvents().myPresetCls();
    // Counts down so that a number is vacated before the events of the step below take it;
    // counting up would carry the same events along from step to step.
    for (int32_t idx = p.stepCount; idx >= p.currentStep; --idx)
        presets.changeMyStepNumber(idx - 1, idx);

    if (after)
        cmdFoward_Click(p);
    clkPasteScene_Click(p, peers);
    p.sequenceChannelsChanged();
}

void clkDeleteScene_Click(Playback& p)
{
    if (p.stepCount < 1 || p.currentStep < 1 || p.currentStep > p.stepCount)
        return;
    clsPalettePreset& presets = p.deskPresetEvents().myPresetCls();
    // Must come before the renumbering, which gives this step number to the events of the step
    // that follows.
    presets.removeEventsOfStep(p.currentStep);

    const int32_t last = p.stepCount;
    // With 5 steps and step 3 current, steps 4 and 5 move to 3 and 4, slot 5 is emptied and the
    // count becomes 4.
    shiftAllSteps(p, p.currentStep + 1, last, -1);
    for (int32_t i = p.currentStep; i < last; ++i)
        presets.changeMyStepNumber(i + 1, i);
    // The vacated slot holds nothing: a later record-and-add must not take stale values over.
    emptyStep(p, last);
    p.stepCount = last - 1;
    cmdBack_Click(p);
    p.sequenceChannelsChanged();
}

void clkCopyScene_Click(Playback& p, PlaybackPeers& peers)
{
    ShowState& show = p.context().show;
    auto& clip = show.copiedSceneValues;
    const int32_t channels = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(clip.size()) - 1);
    for (int32_t c = 1; c <= channels; ++c)
        clip[static_cast<std::size_t>(c)] = p.stepValue(c, p.currentStep);
    SceneClipboardSource source = peers.clipboardSource();
    source.playback = p.myPlaybackNumber;
    source.step = p.currentStep;
}

void clkPasteScene_Click(Playback& p, PlaybackPeers& peers)
{
    ShowState& show = p.context().show;
    if (p.currentStep == 0)
        p.currentStep = 1;
    const auto& clip = show.copiedSceneValues;
    const int32_t channels = std::min<int32_t>(p.tableChannelCount(), static_cast<int32_t>(clip.size()) - 1);
    for (int32_t c = 1; c <= channels; ++c) {
        const int32_t v = clip[static_cast<std::size_t>(c)];
        if (v >= 0)
            updateChaserValue(p, peers, c, p.currentStep, v, p.myPlaybackNumber);
    }
    // The times of the step the clip came from (of this playback itself when it came from here).
    SceneClipboardSource source = peers.clipboardSource();
    const StepTimes t = source.playback == p.myPlaybackNumber ? stepTimesOf(p, source.step)
                                                              : peers.giveMeFadeTimes(source.playback, source.step);
    if (p.validStep(p.currentStep)) {
        const auto s = static_cast<std::size_t>(p.currentStep);
        p.fadeUpTimes[s] = t.fadeUp;
        p.fadeDownTimes[s] = t.fadeDown;
        p.delayUpTimes[s] = t.delayUp;
        p.delayDownTimes[s] = t.delayDown;
        p.followTimes[s] = t.follow;
    }
    // Goes back one so that the forward click arrives at the pasted step again; from step 1 it
    // starts at 0.
    p.currentStep = std::max(p.currentStep - 1, 0);
    cmdFoward_Click(p);
    p.sequenceChannelsChanged();
}

} // namespace brillor
