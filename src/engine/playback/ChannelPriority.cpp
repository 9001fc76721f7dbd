#include "engine/playback/ChannelPriority.h"

namespace brillor {

bool checkPriorities(ShowState& show, const PlaybackPriorityQuery& playbacks, int32_t theChannel,
                     bool DontSwitchPlaybacks)
{
    if (theChannel < 1 || theChannel > show.channelCount ||
        static_cast<std::size_t>(theChannel) >= show.channelOwner.size())
        return false;
    const int32_t owner = show.channelOwner[static_cast<std::size_t>(theChannel)];
    const int32_t current = show.currentPlayback;
    // A playback's priority is never below its own, and it cannot switch to itself: the
    // common case of every generator's stores after the first asks nobody.
    if (owner == current)
        return true;
    const bool granted = playbacks.reportPlayBackPriority(current) >= playbacks.reportPlayBackPriority(owner);
    // The switch does not depend on the answer: the desk's tools then act on the owner.
    if (!DontSwitchPlaybacks && owner > 0 && owner != current && playbacks.holdsSequence(current))
        show.currentPlayback = static_cast<int16_t>(owner);
    return granted;
}

} // namespace brillor
