#pragma once
// Who may take a channel: a playback takes a channel when its priority is at least that
// of the channel's present owner (a free channel, or an owner that no playback window
// carries, counts as priority 0); between equal priorities the later claimant wins.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>

namespace brillor {

inline bool mayTakeChannel(int32_t myPriority, int32_t ownerPriority)
{
    return myPriority >= ownerPriority;
}

// The hold test: a held channel (spotlight mark set) is taken only when the hold is a
// shutter blackout.
inline bool holdAllowsClaim(const ShowState& show, int32_t channel)
{
    const auto c = static_cast<std::size_t>(channel);
    return show.spotlightChannel[c] == 0 || show.blackedOutChannel[c] != 0;
}

// Priority 10 takes whole fixtures: every placed fixture of which the playback already
// owns more than 35 % of the channels becomes wholly its own, whoever owned the rest.
// Below priority 10 nothing happens. Channels past the end of the show are left out.
void takeOverHighPriorityChannels(ShowState& show, int32_t playbackNumber, int32_t priority);

} // namespace brillor
