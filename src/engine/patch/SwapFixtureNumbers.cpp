/*
 * Exchanges the chosen fields of two fixture rows in place, after every refusal has been decided,
 * so a false return leaves the show untouched.
 */
#include "engine/patch/SwapFixtureNumbers.h"

#include <utility>

namespace brillor {

bool swapFixtureNumbers(ShowState& show, int32_t a, int32_t b, const std::function<void(int32_t)>& relayoutFrom)
{
    // Row 0 is no fixture: a fixtureCount of 10 with 8 rows gives 7, and an empty table gives -1,
    // which refuses every number.
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    if (a < 1 || b < 1 || a > count || b > count)
        return false;
    PlacedFixture& fa = show.fixtures[static_cast<std::size_t>(a)];
    PlacedFixture& fb = show.fixtures[static_cast<std::size_t>(b)];
    if (fb.fixtureMatrixFlag == "YesMatrix")
        return false;
    // Equal numbers skip the swaps but still relayout and mark the show changed.
    if (a != b) {
        std::swap(fa.fixtureNames, fb.fixtureNames);
        std::swap(fa.fixtureIconTop, fb.fixtureIconTop);
        std::swap(fa.fixtureIconLeft, fb.fixtureIconLeft);
        std::swap(fa.fixtureView, fb.fixtureView);
        std::swap(fa.fixtureRotationX, fb.fixtureRotationX);
        std::swap(fa.fixtureRotationY, fb.fixtureRotationY);
        std::swap(fa.fixtureRotationZ, fb.fixtureRotationZ);
    }
    if (relayoutFrom)
        relayoutFrom(1);
    show.showChanged = true;
    return true;
}

} // namespace brillor
