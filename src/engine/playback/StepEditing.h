#pragma once
// Moving whole steps of a playback: insert a step before or after the current one (also
// as a blackout step), delete the current step, and copy and paste a step through the
// scene clipboard that all playbacks share (the show's copiedSceneValues: -1 = not in
// the clip). Every per-step table moves with its step, the step's own fade times
// included, and the desk's preset events are renumbered with their steps.

#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackPeers.h"

#include <cstdint>

namespace brillor {

// Inserts a step at the current step (after: at the step after it), starting as a copy of
// the step before it with the clipboard pasted over it. blackOut fills the clipboard from
// the current step with the desk playback's colour and "dimmer" channels at 0. Nothing
// without a current step.
void insertscene(Playback& p, PlaybackPeers& peers, bool after, bool blackOut);
// Deletes the current step: the later steps move down one, the last slot is emptied, the
// current step's events of the palette window's active type are dropped. Nothing without
// a current step.
void clkDeleteScene_Click(Playback& p);
// Every channel's value in the current step into the clipboard.
void clkCopyScene_Click(Playback& p, PlaybackPeers& peers);
// The clipboard's channels into the current step (step 1 when there is none), through the
// priority check, with the times of the step the clip came from; then the step is sent.
void clkPasteScene_Click(Playback& p, PlaybackPeers& peers);

} // namespace brillor
