/*
 * Gives a sequence its size with blank contents: assign drops old steps, levels and masks, while
 * the playback options stay.
 */
#include "engine/playback/SequenceData.h"

namespace brillor {

void SequenceData::resize(int32_t universeCount, int32_t stepCount)
{
    steps.assign(static_cast<std::size_t>(stepCount), SequenceStep{});
    universes.assign(static_cast<std::size_t>(universeCount), SequenceUniverse{});
    for (SequenceUniverse& u : universes)
        u.levels.assign(static_cast<std::size_t>(stepCount) * kSequenceAddresses, 0);
}

} // namespace brillor
