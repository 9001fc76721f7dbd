#pragma once
// The transport strip of a playback (GO, Clear, Back, Forward), its trigger modes and the
// small state switches the main window drives by name: manual crossfade, running
// backwards, blind mode and the end of a fade-out. Each command decides which engine state
// it leaves behind; the engine itself (tick, advanceStep, calculateStepFadeValues) moves on
// from there.

#include "engine/playback/Playback.h"

#include <cstdint>
#include <string>

namespace brillor {

// GO: from step 0 or the last step, start over from step 1 out of the live look; on any
// other step resume where the counters stand.
void cmdGo_Click(Playback& p);
// Clear: stop, back to step 0, zero the playback's own channels; the sequence stays loaded.
void cmdClear_Click(Playback& p);
// One step forward, then stand still (Pause plays one more step change).
void cmdFoward_Click(Playback& p);
// Back to the step that was played before the current one, then stand still.
void cmdBack_Click(Playback& p);

// Trigger mode by number: 0 Play Trigger, 1 Auto Trigger, 2 Audio; any other leaves it.
void setTriggerType(Playback& p, int32_t theType);
// 1 Auto Trigger, 3 Play Trigger, 2 Audio, 0 when the selected option and autoGo disagree.
int32_t getTriggerType(const Playback& p);
// The operator picked an option: autoGo follows it, nothing else changes, nothing is saved.
void optMode_Click(Playback& p, TriggerOption option);
// setTriggerType, then the steps' own fade times for Play and Auto Trigger; with save the
// choice is written into the loaded file. Returns an error text for the operator.
std::string setAutoTrigger(Playback& p, int32_t triggerNumber, bool save);
// The text a file stores for the present trigger mode ("0", "1", "2").
std::string triggerModeText(const Playback& p);

// Steps use their own fade times (the times as loaded come back), or the master fade time.
void setUseSequenceFadetime(Playback& p, bool valueBool);

// Manual crossfade: while active the tick does nothing; leaving it finishes the transition.
void setManualCrossfade(Playback& p, bool theStatus);
// Places the rising and the falling channels at this point (0..1) of the transition.
void setCrossFadeStatus(Playback& p, float position);
// The scrubs of the fade progress sliders: the fade stands at tick `position`.
void scrubFadeUp(Playback& p, int32_t position);
void scrubFadeDown(Playback& p, int32_t position);

// Hands the channels changed live back to the playback's steps.
void releaseMyLoneChannels(Playback& p);
// Ends a running fade-out at once (clears and hides the playback); nothing otherwise.
void stopFadeout(Playback& p);
// Runs the sequence backwards (wrapping from step 1 to the last) or forwards again; forwards
// gives back the Next Scene jumps the sequence had.
void reverseChase(Playback& p, bool reverse);

inline bool getBlindMode(const Playback& p) { return p.blindMode; }
inline void setBlindMode(Playback& p, bool themode) { p.blindMode = themode; }

} // namespace brillor
