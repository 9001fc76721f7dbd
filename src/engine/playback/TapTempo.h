#pragma once
// The playback window's tap button and the beats other windows send: a tap feeds the tap
// tempo and puts the master fade-time slider at one beat. Times are milliseconds of a
// steady clock, passed in by the caller.

#include "engine/playback/Playback.h"

#include <cstdint>

namespace brillor {

// One tap on this playback.
void cmbBeatSync_Click(Playback& p, int64_t nowMs);
// The right button on the tap button: pressing pauses, releasing plays one step change
// and taps once.
void tapRightButtonDown(Playback& p);
void tapRightButtonUp(Playback& p, int64_t nowMs);
// A beat from the main window: taps when it comes from the desk or this playback is in
// Audio mode, and refreshes the desk.
void recieveTheBeat(Playback& p, bool fromMain, int64_t nowMs);

} // namespace brillor
