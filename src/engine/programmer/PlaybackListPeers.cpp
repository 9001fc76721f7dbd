/*
 * Answers each query by searching the list for the playback number and asking the match. An
 * unknown number is no error: it gives priority 0, no sequence, no running chase and default step
 * times.
 */
#include "engine/programmer/PlaybackListPeers.h"

namespace brillor {

const Playback* PlaybackListPeers::find(int32_t playbackNumber) const
{
    // Null entries are skipped, and with duplicate numbers the earlier entry wins.
    for (const Playback* p : playbacks_)
        if (p && p->myPlaybackNumber == playbackNumber)
            return p;
    return nullptr;
}

int32_t PlaybackListPeers::reportPlayBackPriority(int32_t playbackNumber) const
{
    const Playback* p = find(playbackNumber);
    return p ? p->returnMyPlayBackPriority() : 0;
}

bool PlaybackListPeers::holdsSequence(int32_t playbackNumber) const
{
    const Playback* p = find(playbackNumber);
    return p && !p->returnCurrentSequence(false).empty();
}

bool PlaybackListPeers::getChaserFlag(int32_t playbackNumber) const
{
    const Playback* p = find(playbackNumber);
    return p && p->getTimerStatus();
}

StepTimes PlaybackListPeers::giveMeFadeTimes(int32_t playbackNumber, int32_t step) const
{
    const Playback* p = find(playbackNumber);
    return p ? stepTimesOf(*p, step) : StepTimes{};
}

} // namespace brillor
