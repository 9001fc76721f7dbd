#pragma once
// A playback's BlackOut: closes the shutters of the fixtures whose channels it owns (or,
// for a fixture without a shutter, its channels but pan, tilt and strobe), holding them at
// 0 while the sequence runs on; a second press hands them back at the step's values.

#include "engine/playback/Playback.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// The channels a blackout of placed fixture f closes (none past the channel count).
std::vector<int32_t> blackoutTargets(const ShowState& show, int32_t fixture);

// Toggles the blackout, or with forceStartState sets it to theBlackoutState and applies it
// again; byPassValues leaves the levels on restore; bypassSwitch re-applies the present
// state without toggling. Returns an error text (empty when all went well).
std::string blackOutMyControlledShutters(Playback& p, bool forceStartState, bool theBlackoutState,
                                         bool byPassValues, bool bypassSwitch);

} // namespace brillor
