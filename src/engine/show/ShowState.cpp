/*
 * Sizes and resets the tables behind a show: channels, fixture types and playback steps. Numbering
 * starts at 1, so a table for N items gets N + 1 entries. Resizing keeps the entries that still
 * fit, so growing a show does not lose its patch. The channel tables must stay equally long,
 * because one channel number indexes them all.
 */
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

ShowState::ShowState()
{
    // Only empty slots are made here; fixtureTypeSlot creates each object when it is first asked
    // for.
    resizeFixtureTypes(25);
}

ClsFixture& ShowState::fixtureTypeSlot(int slot)
{
    // Slot 0 or a negative slot yields the object of slot 1, so callers then share that type.
    if (slot < 1)
        slot = 1;
    if (static_cast<std::size_t>(slot) >= fixtureTypes.size())
        fixtureTypes.resize(static_cast<std::size_t>(slot) + 1);
    auto& p = fixtureTypes[static_cast<std::size_t>(slot)];
    if (!p)
        p = std::make_shared<ClsFixture>();
    return *p;
}

void ShowState::resizeFixtureTypes(int slots)
{
    fixtureTypes.resize(static_cast<std::size_t>(std::max(slots, 0)) + 1);
}

void ShowState::redimForMoreUniverses(int32_t count)
{
    // At least one universe also keeps count - 512 + 1 at 1 or more, so the cast to an unsigned
    // type below cannot wrap.
    if (count < kChannelsPerUniverse)
        count = kChannelsPerUniverse;
    const auto oldSize = dmxLevels.empty() ? std::size_t{1} : dmxLevels.size();
    const auto n = static_cast<std::size_t>(count) + 1;
    auto size = [n](auto& table) { table.resize(n); };

    size(dmxLevels); size(lastSentLevels); size(channelOwner); size(blindValues);
    size(blindValueStamps); size(invertChannel); size(channelFunction); size(channelFixture);
    size(channelFixtureName); size(channelFixtureType); size(channelValueText); size(fadeChannel);
    size(fadeOutChannel); size(syncChannel); size(channelSyncSource); size(channelIsSyncSource);
    size(dmxPilotChannel); size(channelSceneInterval); size(channelMin); size(channelMax);
    size(spotlightChannel); size(blackedOutChannel); size(chaserRecordMarks);
    size(channelMasterLevel); size(channelSubmasterLevel); size(simulationPreviousLevels);
    size(snapshotLevels); size(strobeSavedLevels); size(channelFadeLevel); size(copiedSceneValues);
    size(strobeIntensityChannel); size(strobeRateChannel); size(strobeRateMax); size(strobeRateMin);
    size(strobeChaseState); size(channelReservedText); size(masterShortcutFiles);
    size(dmxPilotFiles); size(viewNames); size(fixtures);

    // Every added channel is a free channel at full master and submaster. The last 512
    // are reset even when they existed before: that is what a cleared universe looks like.
    // (Only resetting the last 512 would leave the middle universes of a several-universe
    // load at master 0, so they would output nothing.)
    const auto firstNew = std::min(oldSize, static_cast<std::size_t>(count - kChannelsPerUniverse + 1));
    // Growing from 512 to 2048 channels gives min(513, 1537), so 513..2048 are set; staying at 512
    // gives min(513, 1), so all 512 are reset.
    for (std::size_t c = std::max<std::size_t>(firstNew, 1); c < n; ++c) {
        channelFunction[c] = "none";
        channelMasterLevel[c] = 100;
        channelSubmasterLevel[c] = 100;
    }
    channelCount = count;
    // Raised last, so that listeners find the new sizes and channelCount already in place.
    raisePatchChanged();
}

void ShowState::putEveryChannelAtRest()
{
    // Masters, submasters and the patch keep their values, and no table changes size.
    std::fill(dmxLevels.begin(), dmxLevels.end(), 0);
    std::fill(chaserRecordMarks.begin(), chaserRecordMarks.end(), Flag{0});
    std::fill(spotlightChannel.begin(), spotlightChannel.end(), Flag{0});
}

void ShowState::reDimMyVariables(int32_t stepCount)
{
    // A negative count is taken as 0, which leaves just the unused entry 0.
    const auto n = static_cast<std::size_t>(std::max(stepCount, 0)) + 1;
    for (std::size_t p = 1; p < stepTables.size(); ++p) {
        StepTables& t = stepTables[p];
        t.stepSceneNames.resize(n);
        t.stepSceneTimes.resize(n);
        t.stepFadeUpTimes.resize(n);
        t.stepFadeDownTimes.resize(n);
        t.stepDelayUpTimes.resize(n);
        t.stepDelayDownTimes.resize(n);
        t.stepFollowTimes.resize(n);
        t.stepNextScene.resize(n);
        t.stepFlags.resize(n);
    }
}

int32_t checkForLargestChaser(int32_t documentCount, const std::function<int32_t(int32_t)>& stepCountOf)
{
    int32_t result = 0;
    for (int32_t p = 1; p <= documentCount; ++p) {
        const int32_t s = stepCountOf(p);
        // Step counts 3, 0 and 7 give 4, 4 and 8; a playback without steps still yields 1.
        if (s + 1 >= result)
            result = s + 1;
    }
    return result;
}

} // namespace brillor
