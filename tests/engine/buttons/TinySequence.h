#pragma once
// A small sequence for the move tests: in universe u, address a of step s holds (s * 10 + a)
// for a in 1..4, and the mask marks 1..4.

#include "engine/playback/SequenceData.h"

namespace brillor::test {

inline SequenceData tinySequence(int32_t steps, int32_t universes = 1)
{
    SequenceData d;
    d.resize(universes, steps);
    for (auto& u : d.universes) {
        for (int32_t s = 1; s <= steps; ++s)
            for (int32_t a = 1; a <= 4; ++a)
                u.level(s, a) = static_cast<uint8_t>(s * 10 + a);
        for (int32_t a = 1; a <= 4; ++a)
            u.mask[static_cast<std::size_t>(a - 1)] = 255;
    }
    for (auto& step : d.steps)
        step.command = "0,x,0,0";
    return d;
}

} // namespace brillor::test
