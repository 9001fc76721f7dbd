/*
 * Walks a run of fixture rows and brings each stage icon in line with its row, either hiding it or
 * naming it and then running the four analyses on that fixture.
 */
#include "engine/patch/FixtureLayout.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>

namespace brillor {

void fixtureLayout(FixtureAnalyses& analyses, StageIcons& icons, int32_t start, bool doNotFind)
{
    ShowState& show = analyses.show();
    const int32_t rows = static_cast<int32_t>(show.fixtures.size()) - 1;
    // Row 0 is skipped: with 11 rows, start 1 and layoutFixtureCount 12, last is min(12, 10) = 10.
    const int32_t last = std::min(start + show.layoutFixtureCount - 1, rows);
    // The channels and types do not change while the icons are named: one index serves all.
    const PatchNameIndex index(show);
    for (int32_t n = std::max(start, 1); n <= last; ++n) {
        const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(n)];
        if (doNotFind) {
            if (n <= icons.iconCount())
                icons.setIconVisible(n, false);
            continue;
        }
        // Taken before the naming step, so that only a new matrix pixel icon is hidden and an old
        // one keeps its visibility.
        const bool existed = n <= icons.iconCount();
        icons.setFixtureName(n, trimBlanks(p.fixtureNames));
        if (p.fixtureMatrixFlag != "YesMatrix")
            icons.setIconVisible(n, true);
        else if (!existed)
            icons.setIconVisible(n, false);
        analyses.findlightclass(n, index);
        analyses.findifcolormixer(n);
        analyses.findIfBeamHasShutter(n);
        analyses.findPanandTilt(n);
    }
}

} // namespace brillor
