#pragma once
// The small setters and getters by which other modules reach into the steps of a playback:
// one channel value of one step (taking the channel when its priority allows), the value
// read back, a channel's sum over steps, step commands, step names.

#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackPeers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// For this playback only: when the priority check grants the channel and the value is
// 0..255, the playback takes the channel and stores the value in the step. A step beyond
// the last then becomes the last, whatever the check said. A channel outside the show or
// a negative step stores nothing.
void updateChaserValue(Playback& p, PlaybackPeers& peers, int32_t channel, int32_t step,
                       int32_t value, int32_t playback);
// values[k] into step firstStep + k of one channel, exactly as updateChaserValue each in
// step order; values outside 0..255 are passed over.
void updateChaserColumn(Playback& p, PlaybackPeers& peers, int32_t channel, int32_t firstStep,
                        const std::vector<int32_t>& values, int32_t playback);
// Many channels of one step in one pass, for this playback only: channel k takes values[k]
// where granted[k] is set (the caller has asked the priority rule once per channel) and the
// value is 0..255, with the same bookkeeping updateChaserValue does for each. The step
// count grows as it does there. Channels outside the show are passed over.
void storeStepValues(Playback& p, int32_t step, const std::vector<int32_t>& channels,
                     const std::vector<int32_t>& values, const std::vector<uint8_t>& granted, int32_t playback);
// The values of many channels of one step into out (resized to match), as sendChaserValue
// reads each.
void readStepValues(Playback& p, int32_t step, const std::vector<int32_t>& channels, std::vector<int32_t>& out,
                    int32_t playback);
// The channel's value in the step (0 for another playback or outside the show); reading a
// step at or beyond the last makes it the last.
int32_t sendChaserValue(Playback& p, int32_t channel, int32_t step, int32_t playback);
// The channel's values summed over steps startStep..stepCount; 0 for another playback.
int32_t getChaserValueTotal(const Playback& p, int32_t channel, int32_t playback, int32_t startStep);

// The command of a step; below 1 the current step; empty outside the tables.
std::string getSceneStringLong(const Playback& p, int32_t stepNumber);
// Step 0: the current step (an empty playback records and adds its first step first);
// 1..stepCount: that step; beyond: nothing. The desk's current playback becomes this one.
void setSceneStringLong(Playback& p, const std::string& theString, int32_t stepNumber);
// Step 0 is the current step; a step beyond the last is not named.
void setSceneNameForPlayback(Playback& p, int32_t stepNumber, const std::string& scenename);
// Empty beyond the last step.
std::string getSceneNameForPlayback(const Playback& p, int32_t stepNumber);

} // namespace brillor
