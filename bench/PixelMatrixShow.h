#pragma once
// A show of side x side RGB pixels patched one after another from channel 1 and grouped as
// the matrix "Big", over the given number of universes: what the matrix benches draw on.

#include "support/SmallPresetShow.h"

#include <cstdint>
#include <string>

namespace brillor::bench {

inline void placePixelMatrix(test::SmallPresetShow& patch, int32_t side, int32_t universes)
{
    ShowState& show = patch.show;
    show.channelCount = universes * kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);
    patch.type(1, "RGB Pixel", {"red", "green", "blue"}).findColorGoboDimmerChannels();
    for (int32_t k = 0; k < side * side; ++k) {
        const int32_t f = k + 1;
        patch.place(f, "Pixel " + std::to_string(f), 1, 3 * k + 1);
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureMatrixFlag = "YesMatrix";
        p.fixtureMatrixName = "Big";
        p.fixtureMatrixX = k % side + 1;
        p.fixtureMatrixY = k / side + 1;
    }
    show.fixtureCount = static_cast<int16_t>(side * side);
}

} // namespace brillor::bench
