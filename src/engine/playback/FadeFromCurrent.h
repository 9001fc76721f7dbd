#pragma once
// Fades from and to the current output. The live output is copied into one step of the
// playback (the holding step), the step's own values are kept aside, and the ordinary
// engine fades from there towards the target; the next step advance puts the kept values
// back. A fade-out targets the spare step after the last: what the other visible playbacks
// show, or 0 for intensity, and it clears the playback at its end.

#include "engine/playback/Playback.h"

#include <cstdint>
#include <vector>

namespace brillor {

// What another visible playback shows on a channel: its value in its current step.
struct ShownValue {
    bool found = false;
    int32_t value = -1;
    int32_t dimmer = 100; // that playback's dimmer, percent
};
// What the others show, by channel (index 0 unused), the asking playback excluded; a
// channel past the end is shown by none of them.
using ShownByOthers = std::vector<ShownValue>;

// -1 when the playback's sequence does not use the channel, else its value in the current step.
int32_t returnValueOfStep1(const Playback& p, int32_t theChannel);

// The main window's search: from the last playback window to the first, skipping `me` and
// the hidden windows, the first whose sequence uses the channel.
ShownValue returnValueforStep1(const std::vector<Playback*>& playbackWindows, const Playback& me, int32_t channel);

// returnValueforStep1 for every channel 1..channels at once, by channel (index 0 unused). A
// channel a sequence uses is one its playback holds, so each other playback is read over
// its own held channels: a fade-out asks about the whole show, and asking every playback
// about every channel of it would cost the show's size times the playbacks on every release.
std::vector<ShownValue> shownByOthers(const std::vector<Playback*>& playbackWindows, const Playback& me,
                                      int32_t channels);

// Fade from the live output into stepToFadeTo (-1: the current step, at least 1). realFade
// false makes the transition instantaneous. theCurrentStep above 0 names the holding step
// and makes it current; 0 holds in the current step. While the shape generator is sizing a
// shape the live look is not captured (shapeEditing).
void fadeFromCurrent(Playback& p, int32_t stepToFadeTo, bool realFade, int32_t theCurrentStep, bool shapeEditing = false);

// fadeFromCurrent with one step as both the holding step and the target (-1: the current
// step, at least 1): the live look holds for the transition, then the sequence goes on.
void fadeFromCurrentOveride(Playback& p, int32_t step, bool shapeEditing = false);

// Fade the playback out towards what the others show, and clear it at the end.
void fadeOutFromCurrent(Playback& p, bool realFade, int32_t theCurrentStep, const ShownByOthers& others);

// Does nothing (kept for the callers that name it).
inline void setMyPlaybackToCurrentValues(Playback&, int32_t) {}

} // namespace brillor
