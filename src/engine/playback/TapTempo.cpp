#include "engine/playback/TapTempo.h"

#include "engine/playback/DeskStepTimes.h"
#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/PlaybackTransport.h"

#include <string>

namespace brillor {

void cmbBeatSync_Click(Playback& p, int64_t nowMs)
{
    clsBpmTimer& timer = p.controls.tapTempo();
    timer.beatPressed(nowMs);
    p.controls.lblBPM = std::to_string(timer.myBpm());
    // The slider's tempo is the tap tempo's own rounded back: re-seeding the ring with it
    // would hold the tempo short of steady taps.
    moveFadeTimeSlider(p, fadeTimeSliderForBpm(timer.myBpm()), false);
    if (p.isRunning && p.useSequenceFadeTime) {
        // The tapped fade time stays in force: the steps' own times go off and the slider
        // applies again.
        setUseSequenceFadetime(p, false);
        vsliderFadeTime_Change(p, false);
    }
    p.calculateStepFadeValues();
}

void tapRightButtonDown(Playback& p) { p.isRunning = false; }

void tapRightButtonUp(Playback& p, int64_t nowMs)
{
    p.isRunning = true;
    p.advanceStep(false);
    cmbBeatSync_Click(p, nowMs);
}

void recieveTheBeat(Playback& p, bool fromMain, int64_t nowMs)
{
    if (!fromMain && p.transport.selectedOption != TriggerOption::Audio)
        return;
    cmbBeatSync_Click(p, nowMs);
    showFadetimeOnMain(p);
}

} // namespace brillor
