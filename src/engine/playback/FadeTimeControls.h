#pragma once
// The master fade-time slider of a playback window (0..5000 for 0..3 seconds), the tempo
// it stands for, the progress sliders' mirror on the desk and the live edits other windows
// make to a running playback.

#include "engine/playback/Playback.h"

#include <cstdint>

namespace brillor {

// The slider's value for a tempo: one beat, at most the slider's top.
int32_t fadeTimeSliderForBpm(double bpm);

// The slider's change handling: the value's fade time goes into the current step (into
// every step while running), the BPM label follows and the tap tempo is re-seeded (unless
// the move came from a tap: the taps themselves are the tempo).
void vsliderFadeTime_Change(Playback& p, bool reseedTapTempo = true);
// Moves the slider as a control does: the change handling runs only when the value changes.
void moveFadeTimeSlider(Playback& p, int32_t value, bool reseedTapTempo = true);
// Sets the slider and applies it (also when unchanged), then refreshes the desk.
void setFadeTimeSliderValue(Playback& p, int32_t value);
// One step of 5 units, stopping short of either end.
void increaseFadeTimeSliderValue(Playback& p);
void decreaseFadeTimeSliderValue(Playback& p);
// A tempo for the slider: only in Audio mode or under the page's global tap option.
void setFadeTimeSlider(Playback& p, int32_t bpm);
// The "Use Fadetime" box: true brings back the loaded times, false applies the slider.
void useSequenceFadetimeBox(Playback& p, bool value);

// A progress slider's value mirrored onto the desk's bar (0 fade up, 1 fade down, 2 delay
// up, 3 delay down) when this is the current playback; a value beyond the bar's maximum
// raises the maximum instead.
void mirrorProgressOnDesk(Playback& p, int32_t bar, int32_t value);
// Dragging a delay slider pauses the playback and sets its counter.
void dragDelayUp(Playback& p, int32_t value);
void dragDelayDown(Playback& p, int32_t value);

// A channel was changed live: a running playback keeps the change in every step (when it
// owns the channel or nobody does), a stopped one only in its current values.
void adjustChaserValuesInRealTime(Playback& p, int32_t theChannelNumber, int32_t theChannelValue);
// Shifts a channel in every step of a running playback (kept within 0..255) and restarts
// the current fade.
void movementMoveChannel(Playback& p, int32_t channel, int32_t increment);

} // namespace brillor
