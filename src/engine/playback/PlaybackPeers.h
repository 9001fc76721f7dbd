#pragma once
// What editing the steps of one playback asks of the rest of the program: the desk's
// channel priority check, whether a playback runs, the times of a playback's step (a
// pasted scene takes the times of the step it was copied from) and where the shared scene
// clipboard was filled from. The registry of playback windows answers in the program.

#include <cstdint>

namespace brillor {

class Playback;

// One step's five times, in seconds.
struct StepTimes {
    float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
};

// Where the scene clipboard (the show's copiedSceneValues) was filled from.
struct SceneClipboardSource {
    int32_t& playback; // sceneMemoryBelongsToPlayBackNumber
    int32_t& step;     // sceneCopiedFrom
};

class PlaybackPeers {
public:
    virtual ~PlaybackPeers() = default;
    // May the desk's current playback take the channel? May switch the current playback.
    virtual bool checkPriorities(int32_t theChannel, bool DontSwitchPlaybacks) = 0;
    // The playback carrying the number runs.
    virtual bool getChaserFlag(int32_t playbackNumber) const = 0;
    // The times of a step of the playback carrying the number; zeros when none carries it.
    virtual StepTimes giveMeFadeTimes(int32_t playbackNumber, int32_t step) const = 0;
    virtual SceneClipboardSource clipboardSource() = 0;
};

// The times of a step of this playback; zeros outside its tables.
StepTimes stepTimesOf(const Playback& p, int32_t step);

} // namespace brillor
