#pragma once
// Which playback owns a channel. A channel belongs to at most one playback at a time
// (channelOwner); a playback may take it when its priority is at least that of the present
// owner (a free channel, or an owner that no playback window carries, counts as 0), the
// later claimant winning between equal priorities. A held channel (spotlight, solo) is not
// taken from the steps, except a shutter-blackout hold.
//
// Pure functions over the show's tables and a sequence read from its file; the playback
// supplies its number, its priority, the priorities of the others and where its step
// values go.

#include "engine/playback/PlaybackPriorityPort.h"
#include "engine/playback/SequenceData.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>

namespace brillor {

struct Claimant {
    int16_t playbackNumber = 0;
    int32_t priority = 5;
    // The priorities of the present owners.
    const PlaybackPriorityPort& owners;
};

// The priority rule alone.
constexpr bool priorityAllows(int32_t claimantPriority, int32_t ownerPriority)
{
    return claimantPriority >= ownerPriority;
}

// The hold rule alone: a held channel is taken only when the hold is a shutter blackout.
constexpr bool holdAllows(Flag spotlight, Flag blackedOut)
{
    return spotlight == 0 || blackedOut != 0;
}

// Whether the claimant's priority lets it take channel c from its present owner.
bool mayTakeChannel(const ShowState& show, int32_t c, const Claimant& who);

// Where claimed step values go: stores values[i] in channel first + i of a step for every
// i below count whose written[i] is set (channels 1..channelCount).
using StepValueStore = std::function<void(int32_t step, int32_t first, const int32_t* values, const uint8_t* written,
                                          int32_t count)>;

struct ClaimOutcome {
    // Universes of the file beyond the show's (their records are read and ignored).
    int32_t missingUniverses = 0;
};

// Claims the channels of a sequence as loading does: universe by universe, step records
// then the mask record. A step value that is not 0, or a value of a channel the claimant
// already owns, claims the channel and is stored when priority and hold allow; a 0 of a
// channel it does not own is stored without a claim. The mask claims its channels by
// priority. Channels whose role is "none" are never claimed or stored, and no channel
// beyond the show's channel count is touched.
ClaimOutcome claimSequenceChannels(const SequenceData& data, ShowState& show, const Claimant& who,
                                   std::vector<Flag>& channelInSequence, const StepValueStore& store);
// The 512 levels of step s (1..N) of universe u (1..U) of a sequence.
using SequenceLevels = std::function<const uint8_t*(int32_t universe, int32_t step)>;
// The same with the levels read from elsewhere (the file's own bytes, say) than data's
// universes, whose masks and counts still count. A universe for which nothingToStore says
// yes (its levels are 0 in every step and the store holds nothing there to empty) is not
// walked step by step: its zeros would change nothing.
ClaimOutcome claimSequenceChannels(const SequenceData& data, const SequenceLevels& levelsOf, ShowState& show,
                                   const Claimant& who, std::vector<Flag>& channelInSequence,
                                   const StepValueStore& store,
                                   const std::function<bool(int32_t universe)>& nothingToStore = {});

// Priority 10 takes whole fixtures: every channel of each placed fixture of which the
// claimant owns more than 35 % of the channels, whoever owns them. Nothing below 10.
void takeOverHighPriorityChannels(ShowState& show, const Claimant& who);

} // namespace brillor
