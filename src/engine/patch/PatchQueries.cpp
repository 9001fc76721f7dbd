/*
 * Answers placement questions by scanning the placed fixtures and, for the view slot, the view
 * names. The functions read the show and the icons and change neither.
 */
#include "engine/patch/PatchQueries.h"

#include <algorithm>
#include <cstdlib>

namespace brillor {

namespace {

int32_t placedCount(const ShowState& show)
{
    // Fixture numbers start at 1, so the last usable one is the size minus 1; an empty vector
    // gives -1 and the loops do not run.
    return std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
}

} // namespace

int32_t findLastVisibleIcon(const ShowState& show, const StageIcons& icons)
{
    const int32_t count = placedCount(show);
    int32_t lowest = 0;
    for (int32_t f = 1; f <= count; ++f)
        if (const auto tile = icons.visibleTile(f); tile && tile->top > lowest)
            lowest = tile->top;
    // A second pass is needed because the lowest top is known only after the first. If no top is
    // above 0, lowest stays 0 and icons at exactly 0 compete by their left.
    int32_t found = 0;
    int32_t right = 0;
    for (int32_t f = 1; f <= count; ++f)
        if (const auto tile = icons.visibleTile(f); tile && tile->top == lowest && tile->left > right) {
            right = tile->left;
            found = f;
        }
    return found;
}

int32_t measureTopSpan(const ShowState& show, const StageIcons& icons)
{
    const int32_t count = placedCount(show);
    int32_t above = 0;
    int32_t smallestTop = 1000000;
    for (int32_t f = 1; f <= count; ++f) {
        const int32_t top = show.fixtures[static_cast<std::size_t>(f)].fixtureIconTop;
        if (top < 0)
            above = std::max(above, -top);
        if (const auto tile = icons.visibleTile(f))
            smallestTop = std::min(smallestTop, tile->top);
    }
    // Stored tops of -300 and -120 with a smallest shown top of 480 give 300 - 480 = -180.
    return above - smallestTop;
}

int32_t findFreeViewSlot(const ShowState& show)
{
    const int32_t count = placedCount(show);
    if (count <= 0)
        return 1;
    for (int32_t i = 1; i <= count && i < static_cast<int32_t>(show.viewNames.size()); ++i)
        if (show.viewNames[static_cast<std::size_t>(i)].empty())
            return i;
    return 0;
}

} // namespace brillor
