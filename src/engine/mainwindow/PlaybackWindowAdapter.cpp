/*
 * Carries out a playback window's commands by handing the one Playback it holds to free functions,
 * then turns their results into what the window's caller expects. Text that comes back goes one of
 * three ways: report() puts it in the host's error log, the prompter shows it to the operator, or
 * saveSequence throws it. Calls that concern other playbacks reach them through the registry,
 * either wrapped in a RegistryPlaybackPeers built for that one call or walked directly, as
 * fadeOutFromCurrent does.
 */
#include "engine/mainwindow/PlaybackWindowAdapter.h"

#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/playback/DeskStepTimes.h"
#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/PanTiltCentre.h"
#include "engine/playback/PlaybackEvents.h"
#include "engine/playback/PlaybackSoundMatrix.h"
#include "engine/playback/SequenceFileCommands.h"
#include "engine/playback/ShutterBlackout.h"
#include "engine/playback/TapTempo.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/playback/StepEditing.h"
#include "engine/playback/StepRecording.h"
#include "engine/playback/StepValues.h"

#include <stdexcept>
#include <vector>

namespace brillor {

// Empty text means there is nothing to tell, so callers can pass a function's result straight in
// without testing it first.
void PlaybackWindowAdapter::report(const std::string& text)
{
    if (!text.empty())
        playback_.host().logEngineError(text);
}

// An invalid step gives a default PlaybackStepTimes instead of an error, so a caller cannot tell
// from the result alone that the step was refused.
PlaybackStepTimes PlaybackWindowAdapter::giveMeFadeTimes(int32_t step) const
{
    const Playback& p = playback_;
    if (!p.validStep(step))
        return {};
    // The step number is used directly as the index, with no shift by one, so step 3 reads element
    // 3 of each vector. The validStep test above has to come first.
    const auto s = static_cast<std::size_t>(step);
    // The braces fill PlaybackStepTimes by position, with delay down ahead of delay up. The order
    // here must stay in step with the struct's own order.
    return {p.fadeUpTimes[s], p.fadeDownTimes[s], p.delayDownTimes[s], p.delayUpTimes[s], p.followTimes[s]};
}

void PlaybackWindowAdapter::setMyFadeTimes(int32_t step, const PlaybackStepTimes& times)
{
    Playback& p = playback_;
    // Step 0 stands for the current step: with currentStep at 4, a call for step 0 writes element
    // 4 of the five vectors. The substitution comes before the validity test so that currentStep
    // is checked as well; if it is not valid, nothing is written.
    if (step == 0)
        step = p.currentStep;
    if (!p.validStep(step))
        return;
    const auto s = static_cast<std::size_t>(step);
    p.fadeUpTimes[s] = times.fadeUp;
    p.fadeDownTimes[s] = times.fadeDown;
    p.delayDownTimes[s] = times.delayDown;
    p.delayUpTimes[s] = times.delayUp;
    p.followTimes[s] = times.follow;
}

int32_t PlaybackWindowAdapter::returnValueOfStep1(int32_t channel) const
{
    // The brillor:: prefix is needed here and in the similar calls below. Inside the class the
    // member of the same name hides the free function, and the unqualified call would not compile
    // with the extra playback argument.
    return brillor::returnValueOfStep1(playback_, channel);
}

// The mode is compared at its full 32 bits before it is narrowed. A crossFade of 65537 would
// become 1 if cast directly; here it matches neither named mode and is passed on as
// kCrossFadeKeep, as is any other unknown value.
SequenceLoadReport PlaybackWindowAdapter::loadSeqenceIntoMemory(const std::string& fileName, int32_t crossFade)
{
    // The loader takes 16 bits; a wider value must not wrap round to 0 or 1.
    const int16_t mode = (crossFade == kCrossFadeFromFile || crossFade == kCrossFadeAlways)
                             ? static_cast<int16_t>(crossFade)
                             : static_cast<int16_t>(kCrossFadeKeep);
    return brillor::loadSequenceFile(playback_, fileName, mode);
}

void PlaybackWindowAdapter::saveUseSequenceFadetime() { report(brillor::saveUseSequenceFadetime(playback_)); }
void PlaybackWindowAdapter::cmdGo_Click() { brillor::cmdGo_Click(playback_); }
void PlaybackWindowAdapter::cmdClear_Click() { brillor::cmdClear_Click(playback_); }
void PlaybackWindowAdapter::cmdFoward_Click() { brillor::cmdFoward_Click(playback_); }
void PlaybackWindowAdapter::cmdBack_Click() { brillor::cmdBack_Click(playback_); }

void PlaybackWindowAdapter::fadeFromCurrent(int32_t stepToFadeTo, bool realFade, int32_t currentStep)
{
    // Shape editing is read from the host at the moment of the call and passed along, so the fade
    // works with the current setting and not one stored in this object.
    brillor::fadeFromCurrent(playback_, stepToFadeTo, realFade, currentStep, playback_.host().shapeEditing());
}

void PlaybackWindowAdapter::fadeFromCurrentOveride(int32_t step) {
    brillor::fadeFromCurrentOveride(playback_, step, playback_.host().shapeEditing());
}

// Not const, unlike the plain getters: setStatus and a modifiable playback are both passed on, so
// treat a call as more than a query.
bool PlaybackWindowAdapter::getFadeStatus(bool setStatus) { return brillor::getFadeStatus(playback_, setStatus); }

void PlaybackWindowAdapter::fadeOutFromCurrent(bool realFade, int32_t currentStep)
{
    // The other playbacks, in list order, for what they show where this one lets go.
    std::vector<Playback*> windows;
    // Registry positions count from 1, so a DocumentCount of 3 visits windows 1, 2 and 3. A window
    // that is not a PlaybackWindowAdapter fails the cast and is skipped. This playback is not
    // filtered out here; it is passed to shownByOthers next to the list instead.
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i)
        if (auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&registry_.window(i)))
            windows.push_back(&adapter->playback());
    // The shownByOthers argument is worked out before the fade-out function starts, so it
    // describes the other playbacks as they stand before this one begins to let go.
    brillor::fadeOutFromCurrent(playback_, realFade, currentStep,
                                shownByOthers(windows, playback_, playback_.tableChannelCount()));
}

int32_t PlaybackWindowAdapter::getTriggerType() const { return brillor::getTriggerType(playback_); }

void PlaybackWindowAdapter::reverseChase(bool reverse) { brillor::reverseChase(playback_, reverse); }
void PlaybackWindowAdapter::setUseSequenceFadetime(bool value) { brillor::setUseSequenceFadetime(playback_, value); }
void PlaybackWindowAdapter::stopFadeout() { brillor::stopFadeout(playback_); }
void PlaybackWindowAdapter::releaseMyLoneChannels() { brillor::releaseMyLoneChannels(playback_); }

void PlaybackWindowAdapter::setAutoTrigger(int32_t triggerNumber, bool save)
{
    report(brillor::setAutoTrigger(playback_, triggerNumber, save));
}

void PlaybackWindowAdapter::setCrossFadeStatus(float position) { brillor::setCrossFadeStatus(playback_, position); }
void PlaybackWindowAdapter::setManualCrossfade(bool status) { brillor::setManualCrossfade(playback_, status); }
// Only the message of the result is used here; when it is empty, nothing is logged.
void PlaybackWindowAdapter::refreshPlaybackChannels() { report(brillor::refreshPlaybackChannels(playback_).message); }
void PlaybackWindowAdapter::oldrefreshPlaybackChannels() { report(brillor::oldrefreshPlaybackChannels(playback_).message); }
void PlaybackWindowAdapter::takeOverHighPriorityChannels() { brillor::takeOverHighPriorityChannels(playback_); }

bool PlaybackWindowAdapter::saveSequence(bool doNotAskMe, int32_t playBackToSaveTo, const std::string& autoPlay,
                                         int32_t saveMode, const std::string& fileNameOverride, bool updateOnly,
                                         const std::vector<std::string>& theCollection)
{
    // The arguments are packed into one request by name, which keeps the several flags and strings
    // from being swapped by position on the way to the free function.
    SaveSequenceRequest request;
    request.DoNotAskMe = doNotAskMe;
    request.playBackToSaveTo = playBackToSaveTo;
    request.autoPlay = autoPlay;
    request.saveMode = saveMode;
    request.fileNameOverride = fileNameOverride;
    request.updateOnly = updateOnly;
    request.theCollection = theCollection;
    const SaveSequenceResult result = brillor::saveSequence(playback_, request);
    // A save that failed with a reason leaves here as an exception, so code that ignores the
    // return value still cannot miss it. Callers must be ready for std::runtime_error.
    if (!result.saved && !result.message.empty())
        throw std::runtime_error(result.message);
    // Text that gets this far does not report a failed save, so it is shown to the operator and
    // the call goes on normally.
    if (!result.message.empty())
        playback_.context().prompter.message(result.message);
    // The result tells only whether the save was cancelled: false for cancelled, true otherwise.
    return !result.cancelled;
}

// Recording and editing steps.

void PlaybackWindowAdapter::recordScene(bool addScene) { brillor::recordScene(playback_, addScene); }

void PlaybackWindowAdapter::setFadeTimesFromMainDesk(bool allSteps)
{
    brillor::setFadeTimesFromMainDesk(playback_, allSteps);
}

int16_t PlaybackWindowAdapter::sendChaserValue(int16_t channel, int16_t step, int16_t playback)
{
    return static_cast<int16_t>(brillor::sendChaserValue(playback_, channel, step, playback));
}

void PlaybackWindowAdapter::updateChaserValue(int16_t channel, int16_t step, int16_t value, int16_t playback)
{
    // The peers object is a local built over the registry for this call, so nothing about the
    // other playbacks is held between calls.
    RegistryPlaybackPeers peers(registry_);
    brillor::updateChaserValue(playback_, peers, channel, step, value, playback);
}

void PlaybackWindowAdapter::storeChaserColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values,
                                              int32_t playback)
{
    RegistryPlaybackPeers peers(registry_);
    brillor::updateChaserColumn(playback_, peers, static_cast<int16_t>(channel), static_cast<int16_t>(firstStep), values,
                                static_cast<int16_t>(playback));
}

int32_t PlaybackWindowAdapter::getChaserValueTotal(int16_t channel, int16_t playback, int32_t startStep)
{
    return brillor::getChaserValueTotal(playback_, channel, playback, startStep);
}

int32_t PlaybackWindowAdapter::addUndo()
{
    // The count is taken before and after because addUndo() gives no result that is used here.
    // Going from 3 to 4 returns 4; staying at 3 returns 0, which tells the caller that no snapshot
    // was added.
    const int32_t before = playback_.undoCount();
    playback_.addUndo();
    return playback_.undoCount() > before ? playback_.undoCount() : 0;
}

int32_t PlaybackWindowAdapter::undo()
{
    playback_.undo();
    // Read after undo() has run, so the number already reflects the step back.
    return playback_.undoCount();
}

void PlaybackWindowAdapter::insertscene(bool after, bool blackOut)
{
    RegistryPlaybackPeers peers(registry_);
    brillor::insertscene(playback_, peers, after, blackOut);
}

void PlaybackWindowAdapter::clkDeleteScene_Click() { brillor::clkDeleteScene_Click(playback_); }

void PlaybackWindowAdapter::clkCopyScene_Click()
{
    RegistryPlaybackPeers peers(registry_);
    brillor::clkCopyScene_Click(playback_, peers);
}

void PlaybackWindowAdapter::clkPasteScene_Click()
{
    RegistryPlaybackPeers peers(registry_);
    brillor::clkPasteScene_Click(playback_, peers);
}

void PlaybackWindowAdapter::updateCurrentSceneValues() { brillor::updateCurrentSceneValues(playback_); }
void PlaybackWindowAdapter::setAllFadeValues(int32_t txtIndex) { brillor::setAllFadeValues(playback_, txtIndex); }
void PlaybackWindowAdapter::setWaitForGO(bool flag) { brillor::setWaitForGO(playback_, flag); }

void PlaybackWindowAdapter::setSceneNameForPlayback(int32_t step, const std::string& name)
{
    brillor::setSceneNameForPlayback(playback_, step, name);
}

std::string PlaybackWindowAdapter::getSceneNameForPlayback(int32_t step) const
{
    return brillor::getSceneNameForPlayback(playback_, step);
}

void PlaybackWindowAdapter::setSceneStringLong(const std::string& command, int32_t step)
{
    brillor::setSceneStringLong(playback_, command, step);
}

std::string PlaybackWindowAdapter::getSceneStringLong(int32_t step) const
{
    return brillor::getSceneStringLong(playback_, step);
}

void PlaybackWindowAdapter::recieveEvent(clsEvent& theEvent)
{
    const RegistryPlaybackPeers peers(registry_);
    // The flag passed on is that of the show's current playback, which need not be this one. It is
    // looked up afresh for each event.
    brillor::recieveEvent(playback_, theEvent, peers.getChaserFlag(playback_.context().show.currentPlayback));
}

SharedEventCollection PlaybackWindowAdapter::returnCollection() { return brillor::returnCollection(playback_); }

std::pair<int32_t, int32_t> PlaybackWindowAdapter::returnCenter(int32_t fixture)
{
    // Both start at zero, so the pair is 0, 0 if the call leaves them unwritten.
    int32_t x = 0, y = 0;
    brillor::returnCenter(playback_, fixture, x, y);
    return {x, y};
}

// --- Window controls ---
void PlaybackWindowAdapter::movementMoveChannel(int32_t channel, int32_t increment)
{
    brillor::movementMoveChannel(playback_, channel, increment);
}

void PlaybackWindowAdapter::setFadeTimeSliderValue(int32_t value)
{
    brillor::setFadeTimeSliderValue(playback_, value);
    // Follows the slider change on purpose, so that the fade times are taken with the new value in
    // place. Passing false asks for less than all steps.
    setFadeTimesFromMainDesk(false);
}

void PlaybackWindowAdapter::recieveTheBeat(bool fromMain)
{
    // The time of the beat is read from the host's tap clock here, at the call. Any delay before
    // this method is reached therefore counts as part of the interval between beats.
    brillor::recieveTheBeat(playback_, fromMain, playback_.host().tapClockMs());
}

void PlaybackWindowAdapter::setFadeTimeSlider(int32_t bpm)
{
    try {
        // A std::exception thrown for this bpm is turned into a log line and goes no further, so
        // the caller carries on. Changes made before the throw are not undone here.
        brillor::setFadeTimeSlider(playback_, bpm);
    } catch (const std::exception& e) {
        report(std::string("Error setting fadetime:") + e.what());
    }
}

void PlaybackWindowAdapter::showFadetimeOnMain() { brillor::showFadetimeOnMain(playback_); }

void PlaybackWindowAdapter::blackOutMyControlledShutters(bool forceStartState, bool theBlackoutState,
                                                         bool byPassValues, bool bypassSwitch)
{
    // The free function returns its error as text, which goes to the log; the caller gets no sign
    // of it.
    report(brillor::blackOutMyControlledShutters(playback_, forceStartState, theBlackoutState, byPassValues,
                                                 bypassSwitch));
}

void PlaybackWindowAdapter::increaseFadeTimeSliderValue() { brillor::increaseFadeTimeSliderValue(playback_); }
void PlaybackWindowAdapter::decreaseFadeTimeSliderValue() { brillor::decreaseFadeTimeSliderValue(playback_); }

void PlaybackWindowAdapter::adjustChaserValuesInRealTime(int32_t channel, int32_t value)
{
    brillor::adjustChaserValuesInRealTime(playback_, channel, value);
}

void PlaybackWindowAdapter::loadSequence()
{
    const LoadSequenceOutcome outcome = brillor::loadSequence(playback_);
    // The caption changes only when a sequence was really loaded. After any other outcome the
    // window keeps the caption it had.
    if (outcome.loaded)
        caption_ = outcome.caption;
}

void PlaybackWindowAdapter::updateSave()
{
    // This message goes to the operator through the prompter, not to the error log as with
    // report(). An empty one shows nothing.
    if (const std::string message = brillor::updateSave(playback_); !message.empty())
        playback_.context().prompter.message(message);
}

void PlaybackWindowAdapter::startAudioMatrix(const std::string& matrixName, int32_t frontColor, int32_t backColor,
                                             int32_t mode)
{
    brillor::startAudioMatrix(playback_, matrixName, frontColor, backColor, mode);
}

bool PlaybackWindowAdapter::returnAudioToMatrixStatus() const { return brillor::returnAudioToMatrixStatus(playback_); }
// Stop and release are separate calls into the sound-to-matrix code and are not interchangeable.
// Their free functions have names of their own, so no prefix is needed.
void PlaybackWindowAdapter::stopAudioMatrix() { stopActiveSoundToMatrix(playback_); }
void PlaybackWindowAdapter::releaseAudioMatrix() { releaseSoundToMatrix(playback_); }

void PlaybackWindowAdapter::recieveAudioData(const std::vector<float>& theAudioData)
{
    brillor::recieveAudioData(playback_, theAudioData);
}

} // namespace brillor
