#pragma once
// A time entered on the "Enter Time" keypad for one of the programming desk's six time
// boxes: the box takes it as typed text (box 5, the step box, a whole number, halves to
// even), box 0 (fade up) also sets box 1 (fade down); the current playback takes the desk's
// times, and a running chase takes the box's time on all its steps.

#include <cstdint>

namespace brillor {

class PlaybackOperations;
struct MainState;

void keyFadeTime(MainState& main, PlaybackOperations& operations, int32_t currentPlayback, int32_t box, double value);

} // namespace brillor
