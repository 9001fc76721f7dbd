#pragma once
// The preset events of a playback: an incoming event replaces the equal events of the
// playback's list and is kept (unless it only deletes), and the list is handed out. The
// list is shared by reference with the desk's event list once an event was stored.

#include "engine/show/clsEvent.h"
#include "engine/playback/Playback.h"

namespace brillor {

// currentPlaybackRunning: whether the desk's current playback runs. Then an event replaces
// the equal events of every step and belongs to step 1; otherwise those of its own step.
void recieveEvent(Playback& p, clsEvent& theEvent, bool currentPlaybackRunning);
// The playback's event list.
SharedEventCollection returnCollection(Playback& p);

} // namespace brillor
