#pragma once
// The rest of the program as step editing sees it, over a plain list of playbacks (the
// first carrying a number answers for it) and the show: for playbacks that live outside
// the registry of playback windows.

#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackPeers.h"
#include "engine/playback/ChannelPriority.h"

#include <vector>

namespace brillor {

class PlaybackListPeers : public PlaybackPeers, public PlaybackPriorityQuery {
public:
    PlaybackListPeers(ShowState& show, std::vector<Playback*> playbacks) : show_(show), playbacks_(std::move(playbacks))
    {
    }

    bool checkPriorities(int32_t theChannel, bool DontSwitchPlaybacks) override
    {
        return brillor::checkPriorities(show_, *this, theChannel, DontSwitchPlaybacks);
    }
    int32_t reportPlayBackPriority(int32_t playbackNumber) const override;
    bool holdsSequence(int32_t playbackNumber) const override;
    bool getChaserFlag(int32_t playbackNumber) const override;
    StepTimes giveMeFadeTimes(int32_t playbackNumber, int32_t step) const override;
    SceneClipboardSource clipboardSource() override { return {clipboardPlayback, clipboardStep}; }

    int32_t clipboardPlayback = 0;
    int32_t clipboardStep = 0;

private:
    const Playback* find(int32_t playbackNumber) const;
    ShowState& show_;
    std::vector<Playback*> playbacks_;
};

} // namespace brillor
