/*
 * Looks up the first window carrying a playback number and reads its state for step editing and
 * channel priorities; a number without a window answers as an idle, empty playback of priority 0.
 */
#include "engine/mainwindow/RegistryPlaybackPeers.h"

namespace brillor {

int32_t RegistryPlaybackPeers::reportPlayBackPriority(int32_t playbackNumber) const
{
    const PlaybackWindow* w = registry_.first(playbackNumber);
    return w ? w->returnMyPlayBackPriority() : 0;
}

bool RegistryPlaybackPeers::holdsSequence(int32_t playbackNumber) const
{
    const PlaybackWindow* w = registry_.first(playbackNumber);
    return w && !w->returnCurrentSequence(false).empty();
}

bool RegistryPlaybackPeers::getChaserFlag(int32_t playbackNumber) const
{
    const PlaybackWindow* w = registry_.first(playbackNumber);
    return w && w->getTimerStatus();
}

StepTimes RegistryPlaybackPeers::giveMeFadeTimes(int32_t playbackNumber, int32_t step) const
{
    const PlaybackWindow* w = registry_.first(playbackNumber);
    if (!w)
        return {};
    const PlaybackStepTimes t = w->giveMeFadeTimes(step);
    // Matched by position, so the order must follow the fields of StepTimes.
    return {t.fadeUp, t.fadeDown, t.delayUp, t.delayDown, t.follow};
}

} // namespace brillor
