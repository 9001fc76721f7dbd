/*
 * Reads and writes one step's entry in a playback's stepCommands; once the current step is filled
 * in, a step outside 1..stepCount reads as empty and stores nothing.
 */
#include "engine/playback/StepCommandStore.h"

namespace brillor {

std::string getSceneStringLong(const Playback& p, int32_t step)
{
    if (step < 1)
        step = p.currentStep;
    if (step < 1 || step > p.stepCount || !p.validStep(step))
        return {};
    return p.stepCommands[static_cast<std::size_t>(step)];
}

void setSceneStringLong(Playback& p, const std::string& text, int32_t step, const std::function<void()>& recordFirst)
{
    if (step == 0) {
        if (p.currentStep < 1 && recordFirst)
            recordFirst();
        if (p.currentStep < 1 && p.stepCount >= 1)
            p.currentStep = 1;
        step = p.currentStep;
    }
    // Runs before the range check, so a step that is then refused still makes this the current
    // playback.
    p.context().show.currentPlayback = static_cast<int16_t>(p.myPlaybackNumber);
    if (step < 1 || step > p.stepCount || !p.validStep(step))
        return;
    p.stepCommands[static_cast<std::size_t>(step)] = text;
}

} // namespace brillor
