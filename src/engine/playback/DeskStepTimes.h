#pragma once
// The desk's transport strip follows the current playback: step label, the step's six
// times, Auto GO, the lock at priority 10, command caption and scene name.

#include "engine/playback/Playback.h"

namespace brillor {

// Refreshes the desk from this playback when it is the current playback; otherwise, or
// with no desk, nothing.
void showFadetimeOnMain(Playback& p);

} // namespace brillor
