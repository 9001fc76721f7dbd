/*
 * Copies the selected fixture's channel values into buffers indexed by offset within the fixture,
 * and writes them back at the start channel of another fixture of the same type. Scene copies read
 * the live levels, while sequence copies read each step of the current playback. Both pastes write
 * into the current playback's steps, take over the channels that pass the priority check, and then
 * drop the preset events of the steps they wrote. A copy must come first, since the pastes compare
 * the selected type with the copied one.
 */
#include "engine/programmer/FixtureClipboard.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>
#include <exception>

namespace brillor {

// Clamped to 0..maxChannels, so the loops and buffer sizes built on it stay in range even if the
// type holds an odd count.
int32_t FixtureClipboard::channelsOfSelected()
{
    return std::clamp<int32_t>(s_.show.fixtureTypeSlot(s_.main.selectedFixtureType).ChannelsUsed, 0,
                               ClsFixture::maxChannels);
}

// Goes by the start of the trimmed role, so "pan fine" counts and "fine pan" does not. The channel
// is used as an index, which is why the pastes test validChannel first.
bool FixtureClipboard::isPanOrTilt(int32_t channel) const
{
    const std::string role = trimBlanks(s_.show.channelFunction.at(static_cast<std::size_t>(channel)));
    return role.starts_with("pan") || role.starts_with("tilt");
}

void FixtureClipboard::copyfixturescene_Click()
{
    if (s_.main.selectedFixtureType < 1)
        return;
    const int32_t used = channelsOfSelected();
    const int32_t start = s_.desk.selectedFixtureStart;
    // Offset 1 is the start channel: a fixture at 11 with 3 channels fills entries 1 to 3 from
    // channels 11 to 13. The buffer only grows; entries left from a larger type are not read,
    // because a paste stops at the channel count of the matching type.
    if (copiedFixtureScene.size() < static_cast<std::size_t>(used) + 1)
        copiedFixtureScene.resize(static_cast<std::size_t>(used) + 1, 0);
    for (int32_t k = 1; k <= used; ++k) {
        const int32_t c = start + k - 1;
        if (s_.show.validChannel(c))
            copiedFixtureScene[static_cast<std::size_t>(k)] = s_.show.dmxLevels[static_cast<std::size_t>(c)];
    }
    copiedFixtureType = s_.main.selectedFixtureType;
}

void FixtureClipboard::copyfixturesequence_Click()
{
    if (s_.main.selectedFixtureType < 1)
        return;
    const int32_t used = channelsOfSelected();
    const int32_t start = s_.desk.selectedFixtureStart;
    const int32_t playback = s_.show.currentPlayback;
    const int32_t steps = std::max(s_.playbacks.getMaxSteps(playback), 0);
    if (copiedFixtureSequence.size() < static_cast<std::size_t>(steps) + 1)
        copiedFixtureSequence.resize(static_cast<std::size_t>(steps) + 1);
    for (int32_t s = 1; s <= steps; ++s) {
        auto& row = copiedFixtureSequence[static_cast<std::size_t>(s)];
        if (row.size() < static_cast<std::size_t>(used) + 1)
            row.resize(static_cast<std::size_t>(used) + 1, 0);
        for (int32_t k = 1; k <= used; ++k)
            row[static_cast<std::size_t>(k)] = s_.playbacks.sendChaserValueFromPlayback(start + k - 1, s, playback);
    }
    copiedFixtureType = s_.main.selectedFixtureType;
    // The outer buffer never shrinks, so this count, not its size, tells how many rows belong to
    // the latest copy.
    copiedFixtureStepCount = steps;
}

// Matches by step number alone, whichever fixture an event concerns. An empty set, as after a
// paste that wrote nothing, removes nothing.
void FixtureClipboard::dropPresetEvents(const std::set<int32_t>& steps)
{
    EventCollection& events = *s_.presetEvents.eventCollection;
    std::erase_if(events, [&](const clsEvent& e) { return steps.count(e.eventStepNumber) != 0; });
}

void FixtureClipboard::pastefixturescene_Click()
{
    if (s_.main.selectedFixtureType >= 1)
        pasteScene(false);
    s_.deskSteps.StepFoward_Click();
    s_.deskSteps.StepPrevious_Click();
}

void FixtureClipboard::pastefixscenewopanandtilt_Click()
{
    if (s_.main.selectedFixtureType >= 1)
        pasteScene(true);
}

// Callers make sure a type of at least 1 is selected; otherwise 0 would equal the empty
// clipboard's marker and the comparison below would pass. The step value is written for every
// pasted channel, but the live level and owner change only where the priority check passes.
void FixtureClipboard::pasteScene(bool skipPanTilt)
{
    ShowState& show = s_.show;
    std::set<int32_t> pastedSteps;
    try {
        if (s_.main.selectedFixtureType == copiedFixtureType) {
            const int32_t used = channelsOfSelected();
            const int32_t start = s_.desk.selectedFixtureStart;
            for (int32_t k = 1; k <= used; ++k) {
                const int32_t c = start + k - 1;
                if (!show.validChannel(c) || (skipPanTilt && isPanOrTilt(c)))
                    continue;
                const int32_t v = k < static_cast<int32_t>(copiedFixtureScene.size())
                                      ? copiedFixtureScene[static_cast<std::size_t>(k)]
                                      : 0;
                const int32_t step = s_.playbacks.thecurrentStep(show.currentPlayback);
                s_.playbacks.recieveChaserValueData(c, step, static_cast<int16_t>(v), show.currentPlayback);
                pastedSteps.insert(step);
                // A channel another playback holds by priority keeps its live level.
                if (passes(c)) {
                    show.dmxLevels[static_cast<std::size_t>(c)] = v;
                    show.channelOwner[static_cast<std::size_t>(c)] = show.currentPlayback;
                }
            }
        }
        dropPresetEvents(pastedSteps);
    } catch (const std::exception& e) {
        s_.prompter.message(std::string("Error pasting Scene:") + e.what());
    }
}

void FixtureClipboard::pasteSequence(bool skipPanTilt)
{
    ShowState& show = s_.show;
    if (s_.main.selectedFixtureType < 1)
        return;
    const MessageAnswer answer =
        s_.prompter.message("Would you like to paste Sequence starting on current step?", MessageButtons::YesNo);
    const int32_t playback = show.currentPlayback;
    // Copied step s lands on s + offset. If the current step comes back as 4 and 3 steps were
    // copied, steps 5 to 7 are written and the playback needs 7 steps; on No the paste begins at
    // step 1.
    const int32_t offset = answer == MessageAnswer::Yes ? s_.playbacks.returnCurrentStep(playback) : 0;
    const int32_t before = s_.playbacks.getMaxSteps(playback);
    if (s_.main.selectedFixtureType != copiedFixtureType)
        return;
    // With no sequence copied the buffer is empty and this becomes -1, so the step loop below does
    // not run.
    const int32_t copied =
        std::min<int32_t>(copiedFixtureStepCount, static_cast<int32_t>(copiedFixtureSequence.size()) - 1);
    std::set<int32_t> pastedSteps;
    try {
        const int32_t used = channelsOfSelected();
        const int32_t start = s_.desk.selectedFixtureStart;
        // Room for every pasted step first, so the copy is never cut to the old length.
        if (offset + copied > before)
            s_.playbacks.setMaxStepsValue(show.currentPlayback, offset + copied);
        for (int32_t k = 1; k <= used; ++k) {
            const int32_t c = start + k - 1;
            if (!show.validChannel(c))
                continue;
            if (!(skipPanTilt && isPanOrTilt(c)))
                for (int32_t s = 1; s <= copied; ++s) {
                    const auto& row = copiedFixtureSequence[static_cast<std::size_t>(s)];
                    const int32_t v = k < static_cast<int32_t>(row.size()) ? row[static_cast<std::size_t>(k)] : 0;
                    s_.playbacks.recieveChaserValueData(c, s + offset, static_cast<int16_t>(v), show.currentPlayback);
                    pastedSteps.insert(s + offset);
                }
            // Only the owner changes here; unlike a scene paste, this leaves the live levels
            // alone.
            if (passes(c))
                show.channelOwner[static_cast<std::size_t>(c)] = show.currentPlayback;
        }
        dropPresetEvents(pastedSteps);
    } catch (const std::exception& e) {
        s_.prompter.message(std::string("Error trying to paste data:") + e.what());
    }
}

} // namespace brillor
