/*
 * Copies the current playback's step label, times, lock state, command caption and scene name to
 * the desk. Each part has its own condition, so a step that cannot be shown still updates the
 * label and the lock.
 */
#include "engine/playback/DeskStepTimes.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/StepCommand.h"

namespace brillor {

void showFadetimeOnMain(Playback& p)
{
    MainState* m = p.context().mainState;
    if (!m || p.context().show.currentPlayback != p.myPlaybackNumber)
        return;
    DeskTransportStrip& strip = m->deskStrip;
    const int32_t step = p.currentStep;
    p.lblStepNumber = p.stepLabelText();
    strip.stepNumber = p.lblStepNumber;

    const bool stepShown = step >= 1 && step <= p.stepCount && p.validStep(step);
    // The time boxes are left alone while a step is being added, and only the playback that the
    // desk index names may fill them.
    if (!p.addingStep && p.myPlaybackNumber == p.mainDeskIndex && stepShown) {
        const auto s = static_cast<std::size_t>(step);
        m->txtfadeTime[0] = singleText(p.fadeUpTimes[s]);
        m->txtfadeTime[1] = singleText(p.fadeDownTimes[s]);
        m->txtfadeTime[2] = singleText(p.delayUpTimes[s]);
        m->txtfadeTime[3] = singleText(p.delayDownTimes[s]);
        m->txtfadeTime[4] = singleText(p.followTimes[s]);
        m->txtfadeTime[5] = std::to_string(p.nextScene[s]);
        const bool waits = p.waitForGo[s] != 0;
        strip.cmdAutoFollowBackColour = waits ? 0 : 255;
        strip.wingAutoGoLed = !waits;
    }

    const int32_t priority = p.returnMyPlayBackPriority();
    // Acts only when the lock state changes: reaching 10 disables the buttons once, and dropping
    // below 10 enables them and clears the text.
    if (priority == 10 && strip.buttonsEnabled) {
        strip.buttonsEnabled = false;
        strip.lockedText = "LOCKED";
    } else if (priority < 10 && !strip.buttonsEnabled) {
        strip.buttonsEnabled = true;
        strip.lockedText.clear();
    }

    // Caption and name need only a valid step, which may lie outside 1..stepCount.
    if (!p.validStep(step))
        return;
    const auto s = static_cast<std::size_t>(step);
    const std::string command = describeStepCommand(p.stepCommands[s]);
    strip.cmdShowPropertiesCaption = command.empty() ? std::string("Command") : command;
    const std::string name = trimBlanks(p.sceneNames[s]);
    strip.sceneName = name.empty() ? "Scene " + std::to_string(step) : name;
}

} // namespace brillor
