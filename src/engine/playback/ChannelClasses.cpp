#include "engine/playback/ChannelClasses.h"

#include <algorithm>

namespace brillor {

void ChannelClasses::refresh(const ShowState& show)
{
    const auto n = static_cast<std::size_t>(show.channelCount) + 1;
    classes_.assign(n, 0);
    const auto limit = std::min({n, show.channelFunction.size(), show.spotlightChannel.size(),
                                 show.chaserRecordMarks.size(), show.fadeChannel.size(), show.fadeOutChannel.size()});
    for (std::size_t c = 1; c < limit; ++c) {
        Flag k = 0;
        const std::string& role = show.channelFunction[c];
        if (role.size() != 4 || role.compare(0, 4, "none") != 0)
            k |= patched;
        if (show.spotlightChannel[c] != 0 || show.chaserRecordMarks[c] != 0)
            k |= held;
        if (show.fadeChannel[c] != 0)
            k |= fadeFlag;
        if (show.fadeOutChannel[c] != 0)
            k |= scaled;
        classes_[c] = k;
    }

    collectColourCells(show, colourCells_);

    finePairs_.clear();
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    for (int32_t f = 1; f <= count; ++f) {
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        if (fx.fixturePanFineChannel == 0 || fx.fixtureTiltFineChannel == 0)
            continue;
        if (!show.validChannel(fx.fixturePanFineChannel) ||
            show.spotlightChannel[static_cast<std::size_t>(fx.fixturePanFineChannel)] != 0)
            continue;
        if (show.validChannel(fx.fixturePanChannel))
            finePairs_.push_back({fx.fixturePanChannel, fx.fixturePanFineChannel});
        if (show.validChannel(fx.fixtureTiltChannel) && show.validChannel(fx.fixtureTiltFineChannel))
            finePairs_.push_back({fx.fixtureTiltChannel, fx.fixtureTiltFineChannel});
    }
}

} // namespace brillor
