#pragma once
// The other playbacks as step editing sees them, answered by the registry of playback
// windows (the first window carrying a number answers for it).

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/PlaybackPeers.h"
#include "engine/playback/ChannelPriority.h"

namespace brillor {

class RegistryPlaybackPeers : public PlaybackPeers, public PlaybackPriorityQuery {
public:
    explicit RegistryPlaybackPeers(PlaybackRegistry& registry) : registry_(registry) {}

    bool checkPriorities(int32_t theChannel, bool DontSwitchPlaybacks) override
    {
        return brillor::checkPriorities(registry_.show(), *this, theChannel, DontSwitchPlaybacks);
    }
    int32_t reportPlayBackPriority(int32_t playbackNumber) const override;
    bool holdsSequence(int32_t playbackNumber) const override;
    bool getChaserFlag(int32_t playbackNumber) const override;
    StepTimes giveMeFadeTimes(int32_t playbackNumber, int32_t step) const override;
    SceneClipboardSource clipboardSource() override
    {
        return {registry_.sceneMemoryBelongsToPlayBackNumber, registry_.sceneCopiedFrom};
    }

private:
    PlaybackRegistry& registry_;
};

} // namespace brillor
