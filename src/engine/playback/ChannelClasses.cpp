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
        if (show.channelFunction[c] != "none")
            k |= patched;
        if (show.spotlightChannel[c] != 0 || show.chaserRecordMarks[c] != 0)
            k |= held;
        if (show.fadeChannel[c] != 0)
            k |= fadeFlag;
        if (show.fadeOutChannel[c] != 0)
            k |= scaled;
        classes_[c] = k;
    }
}

} // namespace brillor
