#include "engine/playback/ChannelClaiming.h"

#include <array>

#include <algorithm>

namespace brillor {

bool mayTakeChannel(const ShowState& show, int32_t c, const Claimant& who)
{
    const int16_t owner = show.channelOwner[static_cast<std::size_t>(c)];
    if (owner == 0 || owner == who.playbackNumber)
        return true;
    const int32_t ownerPriority = who.owners.priorityOfPlayback(owner);
    return priorityAllows(who.priority, ownerPriority);
}

ClaimOutcome claimSequenceChannels(const SequenceData& data, ShowState& show, const Claimant& who,
                                   std::vector<Flag>& channelInSequence, const StepValueStore& store)
{
    const SequenceLevels levelsOf = [&data](int32_t u, int32_t s) {
        return &data.universes[static_cast<std::size_t>(u - 1)].levels[static_cast<std::size_t>(s - 1) * kSequenceAddresses];
    };
    return claimSequenceChannels(data, levelsOf, show, who, channelInSequence, store);
}

ClaimOutcome claimSequenceChannels(const SequenceData& data, const SequenceLevels& levelsOf, ShowState& show,
                                   const Claimant& who, std::vector<Flag>& channelInSequence,
                                   const StepValueStore& store, const std::function<bool(int32_t)>& nothingToStore)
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
        // Whether a channel may be taken does not change while its universe is read: a
        // channel taken becomes this claimant's, which may take it again, and one refused
        // keeps its owner. So each address is judged once: skipped (not patched), taken
        // (its value goes in every step; a value other than 0 claims it), or refused (a 0
        // still empties the step's value; any other value is left as it was).
        std::array<uint8_t, kSequenceAddresses> taken{};
        std::array<uint8_t, kSequenceAddresses> refused{};
        std::array<uint8_t, kSequenceAddresses> any{};
        for (int32_t i = 1; i <= kSequenceAddresses; ++i) {
            const auto c = static_cast<std::size_t>(base + i);
            if (!patched[c])
                continue;
            const bool take = mayTakeChannel(show, base + i, who) &&
                              holdAllows(show.spotlightChannel[c], show.blackedOutChannel[c]);
            (take ? taken : refused)[static_cast<std::size_t>(i - 1)] = 1;
            // A channel it owns already is claimed afresh by the first step, whatever its value.
            if (take && show.channelOwner[c] == me && data.stepCount() >= 1)
                claim(c);
        }
        // One universe of one step is handed over at once: its values and which were written.
        std::array<int32_t, kSequenceAddresses> values{};
        std::array<uint8_t, kSequenceAddresses> written{};
        const int32_t steps = nothingToStore && nothingToStore(u) ? 0 : data.stepCount();
        for (int32_t s = 1; s <= steps; ++s) {
            const uint8_t* levels = levelsOf(u, s);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const uint8_t v = levels[i];
                values[i] = v;
                written[i] = static_cast<uint8_t>(taken[i] | (refused[i] & (v == 0 ? 1 : 0)));
                any[i] |= static_cast<uint8_t>(taken[i] & (v != 0 ? 1 : 0));
            }
            store(s, base + 1, values.data(), written.data(), kSequenceAddresses);
        }
        for (int32_t i = 1; i <= kSequenceAddresses; ++i)
            if (any[static_cast<std::size_t>(i - 1)] != 0) {
                const auto c = static_cast<std::size_t>(base + i);
                claim(c);
                show.chaserRecordMarks[c] = 0;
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
