/*
 * Gathers one step's times from the playback's parallel tables, all read at the same index.
 */
#include "engine/playback/PlaybackPeers.h"

#include "engine/playback/Playback.h"

namespace brillor {

StepTimes stepTimesOf(const Playback& p, int32_t step)
{
    // Must precede the cast, which turns a negative step into a huge index.
    if (!p.validStep(step))
        return {};
    const auto s = static_cast<std::size_t>(step);
    return {p.fadeUpTimes[s], p.fadeDownTimes[s], p.delayUpTimes[s], p.delayDownTimes[s], p.followTimes[s]};
}

} // namespace brillor
