/*
 * Walks the placed fixtures, counts how many channels of each the playback owns, and rewrites
 * channelOwner for the whole fixture once the share is large enough. Ownership is read as it
 * stands, so the playback must have made its ordinary claims first.
 */
#include "engine/playback/ChannelClaim.h"

#include "engine/playback/ColourMixerDimming.h"

#include <algorithm>

namespace brillor {

void takeOverHighPriorityChannels(ShowState& show, int32_t playbackNumber, int32_t priority)
{
    if (priority != 10)
        return;
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    for (int32_t f = 1; f <= count; ++f) {
        const ClsFixture* type = placedFixtureType(show, f);
        if (!type || type->ChannelsUsed <= 0)
            continue;
        const int32_t n = type->ChannelsUsed;
        const int32_t first = std::max<int32_t>(show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel, 1);
        // Cut at the show's end so that channelOwner is not indexed past its channels.
        const int32_t last = std::min(show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel + n - 1,
                                      show.channelCount);
        int32_t owned = 0;
        for (int32_t c = first; c <= last; ++c)
            owned += show.channelOwner[static_cast<std::size_t>(c)] == playbackNumber ? 1 : 0;
        // The share is of the type's full channel count, even when the range was cut: of 8
        // channels, 3 owned (0.375) take the fixture and 2 (0.25) do not.
        if (static_cast<double>(owned) / n > 0.35) {
            for (int32_t c = first; c <= last; ++c)
                show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(playbackNumber);
        }
    }
}

} // namespace brillor
