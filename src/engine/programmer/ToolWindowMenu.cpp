/*
 * Works out the scheduler's opening rectangle and collects the playback captions for the tools
 * menu.
 */
#include "engine/programmer/ToolWindowMenu.h"

#include "engine/mainwindow/PlaybackRegistry.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace brillor {

WholeTwipsRect schedulerPlace(const WholeTwipsRect& screen, const WholeTwipsRect& sequenceButtons, const WholeTwipsRect& desk)
{
    // On a screen 10000 high from top 0 the height is 2300; sequence buttons ending at 9000 would
    // push it off the screen, so the top becomes 7700.
    const auto height = static_cast<int32_t>(std::lround(0.23 * screen.height));
    // Pages that reach the bottom leave no room under them: the scheduler still shows whole.
    const int32_t top = std::max(screen.top, std::min(sequenceButtons.top + sequenceButtons.height,
                                                      screen.top + screen.height - height));
    return {desk.left, top, screen.width - 100, height};
}

std::vector<std::string> loadedPlaybackCaptions(const PlaybackRegistry& registry)
{
    std::vector<std::string> captions;
    std::set<int32_t> numbers;
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
        const PlaybackWindow& w = registry.window(position);
        // Visibility is tested first, so a hidden window does not use up its number and a visible
        // one with the same number is still listed.
        if (!w.isVisible() || !numbers.insert(w.myPlaybackNumber()).second)
            continue;
        captions.push_back(w.windowCaption());
    }
    return captions;
}

} // namespace brillor
