/*
 * Computes the stored position of one new icon from the icons placed before it. Later icons read
 * their predecessor, so a patch has to call this with n rising from 1. Ordinary fixtures wrap by
 * stage width, matrix pixels by matrix width.
 */
#include "engine/patch/StagePositions.h"

#include "engine/patch/PatchQueries.h"

namespace brillor {

void placeNewIcon(ShowState& show, const StageIcons& icons, const NewIconPlace& place)
{
    const int32_t f = place.before + place.n;
    auto& fx = show.fixtures;
    PlacedFixture& p = fx[static_cast<std::size_t>(f)];
    if (f == 1)
        return; // the first fixture of the show keeps Left 100, Top -1200
    const PlacedFixture& previous = fx[static_cast<std::size_t>(f - 1)];
    if (!place.matrix) {
        if (place.n == 1) {
            int32_t r = findLastVisibleIcon(show, icons);
            // A result outside 1..before is no earlier fixture, so the last one patched before
            // serves instead.
            if (r > place.before || r <= 0)
                r = place.before;
            const PlacedFixture& last = fx[static_cast<std::size_t>(r)];
            p.fixtureIconLeft = last.fixtureIconLeft + 4000;
            p.fixtureIconTop = last.fixtureIconTop;
            return;
        }
        p.fixtureIconLeft = previous.fixtureIconLeft + 4000;
        p.fixtureIconTop = previous.fixtureIconTop;
        // With stageWidth 12000 the limit is 25400: after Left 24100 comes 28100, so the icon
        // wraps to Left 100.
        if (p.fixtureIconLeft > place.stageWidth + 13400) {
            p.fixtureIconTop = previous.fixtureIconTop + 900;
            p.fixtureIconLeft = 100;
        }
        return;
    }
    if (place.n == 1) {
        p.fixtureIconLeft = 100;
        p.fixtureIconTop = -measureTopSpan(show, icons);
    } else {
        const int32_t last = findLastVisibleIcon(show, icons);
        const PlacedFixture& from = (last > f - 1 || last <= 0) ? previous : fx[static_cast<std::size_t>(last)];
        p.fixtureIconLeft = from.fixtureIconLeft + 270;
        p.fixtureIconTop = from.fixtureIconTop;
    }
    // At width 4, n = 5 gives 4 % 4 = 0 and opens the second row.
    if ((place.n - 1) % place.width == 0) {
        p.fixtureIconLeft = 100;
        p.fixtureIconTop = place.n > 1 ? previous.fixtureIconTop + 270 : -measureTopSpan(show, icons);
    }
}

} // namespace brillor
