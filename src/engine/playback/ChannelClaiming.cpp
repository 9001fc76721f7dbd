#include "engine/playback/ChannelClaiming.h"

#include <algorithm>

namespace brillor {

bool mayTakeChannel(const ShowState& show, int32_t c, const Claimant& who)
{
    const int16_t owner = show.channelOwner[static_cast<std::size_t>(c)];
    if (owner == 0 || owner == who.playbackNumber)
        return true;
    const int32_t ownerPriority = who.priorityOf ? who.priorityOf(owner) : 0;
    return priorityAllows(who.priority, ownerPriority);
}

ClaimOutcome claimSequenceChannels(const SequenceData& data, ShowState& show, const Claimant& who,
                                   std::vector<Flag>& channelInSequence, const StepValueStore& store)
{
    ClaimOutcome outcome;
    const int32_t showUniverses = show.universeCount();
    outcome.missingUniverses = std::max(0, data.universeCount() - showUniverses);
    const int32_t universes = std::min(data.universeCount(), showUniverses);
    const int16_t me = who.playbackNumber;

    // The role test once per channel rather than once per channel and step.
    std::vector<Flag> patched(static_cast<std::size_t>(universes) * kSequenceAddresses + 1, 0);
    for (std::size_t c = 1; c < patched.size(); ++c)
        patched[c] = show.channelFunction[c] != "none" ? 1 : 0;

    auto claim = [&](std::size_t c) {
        show.channelOwner[c] = me;
        channelInSequence[c] = 1;
    };

    for (int32_t u = 1; u <= universes; ++u) {
        const SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        const int32_t base = (u - 1) * kSequenceAddresses;
        for (int32_t s = 1; s <= data.stepCount(); ++s) {
            const uint8_t* levels = &uni.levels[static_cast<std::size_t>(s - 1) * kSequenceAddresses];
            for (int32_t i = 1; i <= kSequenceAddresses; ++i) {
                const auto c = static_cast<std::size_t>(base + i);
                if (!patched[c])
                    continue;
                const int32_t v = levels[i - 1];
                if (v != 0 || show.channelOwner[c] == me) {
                    if (mayTakeChannel(show, base + i, who) && holdAllows(show.spotlightChannel[c], show.blackedOutChannel[c])) {
                        claim(c);
                        if (v != 0)
                            show.chaserRecordMarks[c] = 0;
                        store(s, static_cast<int32_t>(c), v);
                    }
                } else {
                    store(s, static_cast<int32_t>(c), 0);
                }
            }
        }
        if (!uni.hasMask)
            continue;
        for (int32_t i = 1; i <= kSequenceAddresses; ++i) {
            const auto c = static_cast<std::size_t>(base + i);
            if (uni.mask[static_cast<std::size_t>(i - 1)] == 255 && patched[c] &&
                mayTakeChannel(show, base + i, who))
                claim(c);
        }
    }
    return outcome;
}

void takeOverHighPriorityChannels(ShowState& show, const Claimant& who)
{
    if (who.priority != 10)
        return;
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        const auto type = static_cast<std::size_t>(fx.fixtureType);
        if (type < 1 || type >= show.fixtureTypes.size() || !show.fixtureTypes[type])
            continue;
        const int32_t n = show.fixtureTypes[type]->ChannelsUsed;
        const int32_t start = fx.fixtureStartChannel;
        if (n <= 0 || start < 1)
            continue;
        const int32_t last = std::min(start + n - 1, show.channelCount);
        int32_t owned = 0;
        for (int32_t c = start; c <= last; ++c)
            owned += show.channelOwner[static_cast<std::size_t>(c)] == who.playbackNumber;
        if (static_cast<double>(owned) / n > 0.35)
            for (int32_t c = start; c <= last; ++c)
                show.channelOwner[static_cast<std::size_t>(c)] = who.playbackNumber;
    }
}

} // namespace brillor
