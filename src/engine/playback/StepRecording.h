#pragma once
// Recording the live look of a playback's channels into its steps, with the times of the
// desk's six time boxes: record over the current step, record and add a step, re-store the
// current step (undoing the master scaling of the intensity channels), the desk's times
// into one step or all, and the wait-for-GO flag of the current step.

#include "engine/playback/Playback.h"

#include <cstdint>

namespace brillor {

// The desk's time boxes read as numbers (leading number, C locale); zeros without a desk.
struct DeskStepTimes {
    float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
    double nextScene = 0; // box 5 as read; -1 leaves Next Scene alone
};
DeskStepTimes readDeskTimes(const PlaybackContext& context);
// One box (0..5) as a number; 0 without a desk or for an index outside 0..5.
double deskBox(const PlaybackContext& context, int32_t index);

// Records the live levels (0..255) of the channels the playback owns into the current
// step; addscene first moves to the next step, adding one after the last. A plain record
// then moves on to the next step and sends it.
void recordScene(Playback& p, bool addscene);
// Re-stores the current step from the live levels, the intensity channels divided by the
// master scale (kept to 0..255), then takes the desk's times. Nothing after a
// record-and-add until the transport moves.
void updateCurrentSceneValues(Playback& p);
// The desk's times into the current step, or into steps 0..stepCount. Next Scene changes
// only while the playback stands and box 5 reads above -1.
void setFadeTimesFromMainDesk(Playback& p, bool allSteps);
// One desk box (0 fade up .. 4 follow) into steps 1..stepCount + 1.
void setAllFadeValues(Playback& p, int32_t txtIndex);
// The wait-for-GO flag of the current step, when there is one.
void setWaitForGO(Playback& p, bool flag);

} // namespace brillor
