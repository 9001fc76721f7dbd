/*
 * Turns requests addressed by playback number into calls on the windows that the registry holds.
 * Many methods act on the first window with the number, others on every window with it, and a few
 * walk all windows by position, counting from 1. A query that finds no window answers with a
 * neutral value such as 0, false or an empty string. Stepping and recording add a missing window,
 * while the channel value methods add one only when the registry holds none at all. The views, the
 * button pages and the error log are optional and are tested before use.
 */
#include "engine/mainwindow/PlaybackOperations.h"

#include <algorithm>

#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/show/ShowState.h"

#include <tuple>

namespace brillor {

// Looks the number up and, when no window carries it, has the registry add one and looks again.
// The action runs at most once. makeVisible counts only for a window added here, so an existing
// hidden window is not shown by this lookup.
template <class F> void PlaybackOperations::withCreated(int32_t number, bool makeVisible, F&& action)
{
    if (PlaybackWindow* w = registry_.first(number)) {
        action(*w);
        return;
    }
    // A number of 0 or below cannot be given to a new window: nothing to run then.
    registry_.clkAddPlaybackControl(number, true, makeVisible, false);
    if (PlaybackWindow* w = registry_.first(number))
        action(*w);
}

// Fades --------------------------------------------------------------------------------

void PlaybackOperations::fadeFromCurrent(int32_t playBackNumber, int32_t fadeTo)
{
    if (PlaybackWindow* w = registry_.first(playBackNumber))
        w->fadeFromCurrent(fadeTo, true, 0);
}

void PlaybackOperations::fadeOutSequence(int32_t playBackNumber)
{
    if (PlaybackWindow* w = registry_.first(playBackNumber))
        w->fadeOutFromCurrent(true, 0);
}

void PlaybackOperations::stopFadeout(int32_t playback)
{
    if (PlaybackWindow* w = registry_.first(playback))
        w->stopFadeout();
}

// Asks the last window with the number, where the fade commands above act on the first; the two
// differ only when several windows share a number. Without a window the answer is false.
bool PlaybackOperations::returnFadeOutStatus(int32_t thePlaybackNumber) const
{
    const PlaybackWindow* w = registry_.last(thePlaybackNumber);
    return w && w->stopAndClearAfterFadeOut();
}

// Starts the fade in either case. A positive time is used for both the up and the down fade and
// switches the override on; zero or less switches the override off and leaves the stored times as
// they are.
void PlaybackOperations::fadeFromCurrentOverride(int32_t playBackNumber, int32_t fadeTo, float crossFadeTime)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) {
        if (crossFadeTime > 0) {
            w.setFadeFromCurrentTimes(crossFadeTime, crossFadeTime);
            w.setOverRideCrossFadeTimes(true);
        } else {
            w.setOverRideCrossFadeTimes(false);
        }
        // Comes after the times and the override flag are set, so that the fade starts with this
        // call's settings and not with those of an earlier one.
        w.fadeFromCurrentOveride(fadeTo);
    });
}

// Reaches every window with the number, and starts a fade only for a positive time. With zero or
// less it just drops the override, unlike fadeFromCurrentOverride, which fades either way.
void PlaybackOperations::setCurrentCrossfadeTime(int32_t playBackNumber, float crossFadeTime)
{
    onEvery(playBackNumber, [&](PlaybackWindow& w) {
        if (crossFadeTime > 0) {
            w.setFadeFromCurrentTimes(crossFadeTime, crossFadeTime);
            w.setOverRideCrossFadeTimes(true);
            w.fadeFromCurrent(1, true, 0);
        } else {
            w.setOverRideCrossFadeTimes(false);
        }
    });
}

void PlaybackOperations::setoverRideCrossFadeTimes(int32_t playBackNumber, bool theState)
{
    onEvery(playBackNumber, [&](PlaybackWindow& w) { w.setOverRideCrossFadeTimes(theState); });
}

void PlaybackOperations::setfadeInStatusfadeTimes(float upTime, float downTime, int32_t thePlayback)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) {
        // The sum is tested, so one of the two times may be zero: 2 up and 0 down gives 2, which
        // stores both and switches the override on. Only 0 and 0 style input, with a sum of zero,
        // switches it off, and the stored times then stay.
        if (upTime + downTime != 0) {
            w.setFadeFromCurrentTimes(upTime, downTime);
            w.setOverRideCrossFadeTimes(true);
        } else {
            w.setOverRideCrossFadeTimes(false);
        }
    });
}

// Without a window both references keep what the caller put in them, so they need a starting value
// before the call.
void PlaybackOperations::getfadeInStatusfadeTimes(float& upTime, float& downTime, int32_t thePlayback) const
{
    if (const PlaybackWindow* w = registry_.first(thePlayback))
        std::tie(upTime, downTime) = w->fadeFromCurrentTimes();
}

void PlaybackOperations::setFadeInStatus(int32_t thePlayback, bool theStatus)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setFadeStatus(theStatus); });
}

bool PlaybackOperations::getFadeInStatus(int32_t thePlayback)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    return w && w->getFadeStatus(false);
}

void PlaybackOperations::SendMefadeTimeFromMain(int32_t thePlayback, bool all)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setFadeTimesFromMainDesk(all); });
}

void PlaybackOperations::setUseSequenceFadetime(int32_t playBackNumber, bool valueBool)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) { w.setUseSequenceFadetime(valueBool); });
}

bool PlaybackOperations::getSequencefadetimeStatus(int32_t myPlaybackNumber) const
{
    return askLast(myPlaybackNumber, false, [](const PlaybackWindow& w) { return w.getUseSequenceFadetime(); });
}

// Number 0 addresses all windows, any other number just the one playback. Only the call for all
// windows also switches the use of the sequence's own fade times off.
void PlaybackOperations::setFadeTimeSliderValue(int32_t thePlayback, int32_t theValue)
{
    if (thePlayback != 0) {
        onFirst(thePlayback, [&](PlaybackWindow& w) { w.setFadeTimeSliderValue(theValue); });
        return;
    }
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i) {
        PlaybackWindow& w = registry_.window(i);
        w.setFadeTimeSliderValue(theValue);
        // Goes through the playback number and not the position i, because setUseSequenceFadetime
        // looks windows up by number.
        setUseSequenceFadetime(w.myPlaybackNumber(), false);
    }
}

// Copies the fade times of one step from one playback to another. They are read completely before
// the target is touched, so source and target may be the same playback. A default
// PlaybackStepTimes is the fallback when the source has no window.
void PlaybackOperations::returnFadeTimes(int32_t playBackNumberToCopyFrom, int32_t step, int32_t playBackToPasteTo)
{
    const PlaybackStepTimes times =
        askFirst(playBackNumberToCopyFrom, PlaybackStepTimes{}, [&](const PlaybackWindow& w) { return w.giveMeFadeTimes(step); });
    onFirst(playBackToPasteTo, [&](PlaybackWindow& w) { w.setMyFadeTimes(0, times); });
}

// Transport and steps ------------------------------------------------------------------

void PlaybackOperations::StepFoward(int32_t playBackNumber)
{
    // A step on a number without a window adds that window first, and hidden, since makeVisible is
    // false here.
    withCreated(playBackNumber, false, [](PlaybackWindow& w) { w.cmdFoward_Click(); });
}

void PlaybackOperations::stepBackWards(int32_t playBackNumber)
{
    withCreated(playBackNumber, false, [](PlaybackWindow& w) { w.cmdBack_Click(); });
}

int32_t PlaybackOperations::returnCurrentStep(int32_t playBackNumber) const
{
    const PlaybackWindow* w = registry_.first(playBackNumber);
    return w ? w->returnMyCurrentStep() : 0;
}

// Gives the same reading as returnCurrentStep but from the last window with the number, so the two
// can disagree when a number is used twice.
int32_t PlaybackOperations::thecurrentStep(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.last(thePlayback);
    return w ? w->returnMyCurrentStep() : 0;
}

bool PlaybackOperations::getChaserFlag(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    return w && w->getTimerStatus();
}

bool PlaybackOperations::getCurrentAutoGo(int32_t thePlayback) const
{
    return askFirst(thePlayback, false, [](const PlaybackWindow& w) { return w.returnCurrentAutoGO(); });
}

void PlaybackOperations::setCurrentStep(int32_t playBackNumber, int32_t theStep)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) { w.setCurrentStep(theStep); });
}

int32_t PlaybackOperations::theNextStep(int32_t thePlayback) const
{
    return askLast(thePlayback, 0, [](const PlaybackWindow& w) { return w.returnMyNextStep(); });
}

void PlaybackOperations::setChaseMode(int32_t playBackNumber, int32_t chaseMode, bool save)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) { w.setAutoTrigger(chaseMode, save); });
}

int32_t PlaybackOperations::returnChaseType(int32_t thePlaybackNumber) const
{
    return askLast(thePlaybackNumber, 0, [](const PlaybackWindow& w) { return w.getTriggerType(); });
}

// Go mode is trigger type 3, the same value that returnChaseType reports. That method reads the
// last window with the number, this one the first.
bool PlaybackOperations::returnGoMode(int32_t thePlayback) const
{
    return askFirst(thePlayback, false, [](const PlaybackWindow& w) { return w.getTriggerType() == 3; });
}

// Takes no playback number: it works on whichever playback is current in the show at the moment of
// the call.
void PlaybackOperations::reverseChase(bool theValue)
{
    onFirst(registry_.show().currentPlayback, [&](PlaybackWindow& w) { w.reverseChase(theValue); });
}

void PlaybackOperations::clearSequenceInChaser(int32_t playBackNumber)
{
    onFirst(playBackNumber, [](PlaybackWindow& w) { w.clearsequence(); });
}

// With all set, every window gets the call and thePlayback is ignored. Otherwise only the first
// window with the number gets it, and an unknown number does nothing.
void PlaybackOperations::setPause(int32_t thePlayback, bool all)
{
    if (all) {
        for (int32_t i = 1; i <= registry_.DocumentCount(); ++i)
            registry_.window(i).setTimerStatus();
    } else if (PlaybackWindow* w = registry_.first(thePlayback)) {
        w->setTimerStatus();
    }
}

void PlaybackOperations::setTimerStatus(int32_t thePlayback, bool all)
{
    if (all) {
        if (registry_.DocumentCount() > 0)
            registry_.window(1).setTimerStatus();
    } else if (PlaybackWindow* w = registry_.first(thePlayback)) {
        w->setTimerStatus();
    }
}

// Clears one window at most. The registry's plain lookup would not do, because the first window
// with the number may have a priority of 10 or more: such a window is passed over and the search
// goes on to the next one with the same number.
void PlaybackOperations::stopLoadedSequence(int32_t playBackNumber)
{
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i) {
        PlaybackWindow& w = registry_.window(i);
        if (w.myPlaybackNumber() == playBackNumber && w.returnMyPlayBackPriority() < 10) {
            w.cmdClear_Click();
            return;
        }
    }
}

// Recording and saving -----------------------------------------------------------------

void PlaybackOperations::pressRecord(int32_t playBackNumber, bool add)
{
    // A current playback of 0 means that none is chosen; recording makes it 1 before a window is
    // looked up or added. The recording itself still goes to playBackNumber, which may be another
    // one.
    if (registry_.show().currentPlayback == 0)
        registry_.show().currentPlayback = 1;
    // The snapshot is of the state before the record, so that undo takes the record back.
    withCreated(playBackNumber, true, [add](PlaybackWindow& w) {
        w.addUndo();
        w.recordScene(add);
    });
}

bool PlaybackOperations::getRecordPlusLast(int32_t thePlayback) const
{
    return askFirst(thePlayback, false, [](const PlaybackWindow& w) { return w.getRecordPlusLast(); });
}

int32_t PlaybackOperations::getMaxSteps(int32_t theDoc) const
{
    const PlaybackWindow* w = registry_.first(theDoc);
    return w ? w->giveMeMaxStep() : 0;
}

// Leaves theAmount untouched when there is no window, where getMaxSteps answers 0, so a caller can
// tell a missing playback from an empty one by presetting the value.
void PlaybackOperations::giveMeMaxStepsInDoc(int32_t theDoc, int32_t& theAmount) const
{
    if (const PlaybackWindow* w = registry_.first(theDoc))
        theAmount = w->giveMeMaxStep();
}

void PlaybackOperations::setMaxStepsValue(int32_t forPlaybackNumber, int32_t maxStepNumber)
{
    onFirst(forPlaybackNumber, [&](PlaybackWindow& w) { w.setMaxSequenceSteps(maxStepNumber); });
}

// A result of 0 also stands for a playback without a window, as it does in addUndo.
int32_t PlaybackOperations::undo(int32_t thePlayback)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->undo() : 0;
}

int32_t PlaybackOperations::addUndo(int32_t thePlayback)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->addUndo() : 0;
}

void PlaybackOperations::clearUndo(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.clearUndo(); });
}

// The number is written to playBackNumber only when a window is found. Otherwise the text is empty
// and the reference keeps its old value.
std::string PlaybackOperations::getCurrentSequence(int32_t thePlayback, int32_t& playBackNumber) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    if (!w)
        return {};
    playBackNumber = w->myPlaybackNumber();
    return w->returnCurrentSequence(false);
}

// Reports true when no window carries the number, since there is then nothing to save and the
// caller can carry on. Otherwise the result is that of the window's own save.
bool PlaybackOperations::saveTheSequence(int32_t playBackNumber, bool DoNotAskMe)
{
    PlaybackWindow* w = registry_.first(playBackNumber);
    if (!w)
        return true;
    if (DoNotAskMe)
        return w->saveSequence(false, 0, {}, 0, {}, false);
    return w->saveSequence(true, playBackNumber, {}, 0, {}, false);
}

void PlaybackOperations::saveSequence(int32_t playBackNumber, int32_t thePlayback, const std::string& autoPlay,
                                      int32_t saveMode, const std::string& theString,
                                      const std::vector<std::string>& theCollection)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) {
        // The first argument follows from theString: an empty one passes false, any other text
        // passes true together with the text itself.
        w.saveSequence(!theString.empty(), thePlayback, autoPlay, saveMode, theString, false, theCollection);
    });
}

// Saves each visible playback as a sequence of its own and gathers the names for a multi button.
// The name is the given text, a blank and the playback number, so "Intro" with playbacks 1 and 3
// visible gives "Intro 1" and "Intro 3".
void PlaybackOperations::saveMultiSequences(const std::string& autoPlay, const std::string& theString)
{
    ButtonPageService* pages = registry_.buttonPages.get();
    // Emptied before the loop, because the loop only adds names; without this the names of an
    // earlier call would remain in the collection.
    if (pages)
        pages->setMultiCollectionToNothing();
    const std::vector<std::string> roles; // shared by every save of the call
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i) {
        PlaybackWindow& w = registry_.window(i);
        // Hidden windows are neither saved nor added to the collection, and they do not become the
        // current playback.
        if (!w.isVisible())
            continue;
        const int32_t n = w.myPlaybackNumber();
        const std::string name = theString + " " + std::to_string(n);
        // Each saved playback becomes the current one in turn and nothing restores the earlier
        // choice, so after the call the last visible window's playback is current.
        registry_.show().currentPlayback = n;
        setUseSequenceFadetime(n, true);
        // A playback without steps is recorded first, so that the save has a step to write. The
        // window already exists under n, so pressRecord adds none while w is held.
        if (w.giveMeMaxStep() == 0)
            pressRecord(n, true);
        w.saveSequence(true, 0, autoPlay, static_cast<int32_t>(-1), name, false, roles);
        if (pages)
            pages->addToMultiCollection(name);
    }
}

// Blind, priority and dimmer -----------------------------------------------------------

bool PlaybackOperations::returnIfPlaybackIsBlind(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    return w && w->getBlindMode();
}

void PlaybackOperations::setBlind(int32_t thePlayback, bool blindBool)
{
    if (PlaybackWindow* w = registry_.first(thePlayback))
        w->setBlindMode(blindBool);
}

// The order matters: the optional refresh runs under the old priority, then the new priority is
// set, and only then are channels taken over, so that the takeover is decided by the new value.
void PlaybackOperations::setPlaybackPriority(int32_t thePlayback, int32_t priority, bool refresh)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    if (!w)
        return;
    if (refresh)
        w->refreshPlaybackChannels();
    w->setPriority(priority);
    w->takeOverHighPriorityChannels();
}

int32_t PlaybackOperations::reportPlayBackPriority(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->returnMyPlayBackPriority() : 0;
}

// Each window finishes its refresh and its takeover before the next window starts. The priorities
// themselves are not changed, in contrast to setPlaybackPriority.
void PlaybackOperations::refreshPlaybackChannels(int32_t thePlaybackNumber)
{
    for (PlaybackWindow* w : registry_.every(thePlaybackNumber)) {
        w->refreshPlaybackChannels();
        w->takeOverHighPriorityChannels();
    }
}

void PlaybackOperations::setDimmerValue(int32_t theValue, int32_t thePlayback, bool fromProportionalMidi)
{
    if (PlaybackWindow* w = registry_.first(thePlayback))
        w->setTheSliderValue(theValue, fromProportionalMidi);
}

int32_t PlaybackOperations::getDimmerValue(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->getDimmerValue() : 0;
}

void PlaybackOperations::setSliderValue(int32_t thePlayback, int32_t theValue)
{
    // The same window call as in setDimmerValue, with the proportional MIDI flag fixed to false.
    // Note that the two methods take their playback and value arguments in opposite order.
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setTheSliderValue(theValue, false); });
}

float PlaybackOperations::getSliderValue(int32_t thePlayback) const
{
    return askFirst(thePlayback, 0.0f, [](const PlaybackWindow& w) { return w.getSliderValue(); });
}

bool PlaybackOperations::reportBlackoutStatus(int32_t thePlayback) const
{
    return askFirst(thePlayback, false, [](const PlaybackWindow& w) { return w.returnMyBlackOutStatus(); });
}

// Channel values ----------------------------------------------------------------------

void PlaybackOperations::createCurrentWhenEmpty()
{
    // Adds a window only while the registry is empty, and asks for it under the current playback's
    // number, not the number the caller works on. With playback 2 current, a read for playback 5
    // can thus add a window and still find none for 5, which gives the neutral result.
    if (registry_.DocumentCount() == 0)
        registry_.clkAddPlaybackControl(registry_.show().currentPlayback, false, false, false);
}

bool PlaybackOperations::recieveChaserValueData(int32_t channel, int32_t stepNumber, int16_t theValue,
                                                int16_t chasernumber)
{
    // Tested before createCurrentWhenEmpty, so that a channel of 0 or below does not bring a
    // window into being.
    if (channel <= 0)
        return false;
    createCurrentWhenEmpty();
    onFirst(chasernumber, [&](PlaybackWindow& w) {
        w.updateChaserValue(static_cast<int16_t>(channel), static_cast<int16_t>(stepNumber), theValue, chasernumber);
    });
    return false;
}

// Reading can add a window too, when the registry is empty, which is why this method is not const.
// Without a window for chasernumber the value is 0.
int16_t PlaybackOperations::sendChaserValueFromPlayback(int32_t channel, int32_t stepNumber, int32_t chasernumber)
{
    createCurrentWhenEmpty();
    PlaybackWindow* w = registry_.first(chasernumber);
    return w ? w->sendChaserValue(static_cast<int16_t>(channel), static_cast<int16_t>(stepNumber),
                                  static_cast<int16_t>(chasernumber))
             : int16_t{0};
}

// Stores a run of values for one channel in a single window call, starting at firstStep. An
// invalid channel or an empty list returns before any window is added.
void PlaybackOperations::storeChaserColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values,
                                           int16_t chasernumber)
{
    if (channel <= 0 || values.empty())
        return;
    createCurrentWhenEmpty();
    onFirst(chasernumber, [&](PlaybackWindow& w) { w.storeChaserColumn(channel, firstStep, values, chasernumber); });
}

// Fills out for one channel, starting at firstStep. Whatever out held before is dropped when count
// is zero or less, or when no window carries the number.
void PlaybackOperations::readChaserColumn(int32_t channel, int32_t firstStep, int32_t count, std::vector<int32_t>& out,
                                          int32_t chasernumber)
{
    if (count <= 0) {
        out.clear();
        return;
    }
    createCurrentWhenEmpty();
    PlaybackWindow* w = registry_.first(chasernumber);
    // Without a window, out still gets count zeros, so the caller can index it as if the steps
    // were there: a count of 4 gives four zeros.
    if (w)
        w->readChaserColumn(channel, firstStep, count, out, chasernumber);
    else
        out.assign(static_cast<std::size_t>(count), 0);
}

// Returns 0 as "no such step", which cannot be mistaken for a step because a fromStep below 1 is
// turned away first.
int32_t PlaybackOperations::lastChaserStepWithValue(int32_t channel, int32_t fromStep, int32_t chasernumber)
{
    if (fromStep < 1)
        return 0;
    createCurrentWhenEmpty();
    PlaybackWindow* w = registry_.first(chasernumber);
    return w ? w->lastChaserStepWithValue(channel, fromStep, chasernumber) : 0;
}

// Hands one step's values for many channels to the window in one call. The lists are passed on
// unchecked, and an empty registry gets its window even when they are empty.
void PlaybackOperations::storeStepValues(int32_t chasernumber, int32_t stepNumber, const std::vector<int32_t>& channels,
                                         const std::vector<int32_t>& values, const std::vector<uint8_t>& granted)
{
    createCurrentWhenEmpty();
    onFirst(chasernumber, [&](PlaybackWindow& w) { w.storeStepValues(stepNumber, channels, values, granted, chasernumber); });
}

void PlaybackOperations::readStepValues(int32_t chasernumber, int32_t stepNumber, const std::vector<int32_t>& channels,
                                        std::vector<int32_t>& out)
{
    createCurrentWhenEmpty();
    PlaybackWindow* w = registry_.first(chasernumber);
    // Without a window, out is sized to the channel list and zeroed, so that out[i] still belongs
    // to channels[i].
    if (w)
        w->readStepValues(stepNumber, channels, out, chasernumber);
    else
        out.assign(channels.size(), 0);
}

int32_t PlaybackOperations::getChaserValueTotal(int32_t channel, int32_t chasernumber, int32_t startStep)
{
    createCurrentWhenEmpty();
    PlaybackWindow* w = registry_.first(chasernumber);
    return w ? w->getChaserValueTotal(static_cast<int16_t>(channel), static_cast<int16_t>(chasernumber), startStep) : 0;
}

void PlaybackOperations::saveUseFadetime(int32_t thePlaybackNumber)
{
    onEvery(thePlaybackNumber, [](PlaybackWindow& w) { w.saveUseSequenceFadetime(); });
}

void PlaybackOperations::updatePlaybacksColorMixers(int32_t thePlaybackNumber)
{
    onEvery(thePlaybackNumber, [](PlaybackWindow& w) { w.updateColorMixers(); });
}

void PlaybackOperations::setUseMotionfade(int32_t playBackNumber, bool theBool)
{
    onFirst(playBackNumber, [&](PlaybackWindow& w) {
        w.setUseMotionfade(theBool);
        // Raised inside the action, so only when a window took the setting, and after the window
        // has it: a handler that asks getUseMotionfade in response reads the new value.
        motionFadeSet.raise(theBool);
    });
}

bool PlaybackOperations::getUseMotionfade(int32_t thePlayback) const
{
    return askFirst(thePlayback, false, [](const PlaybackWindow& w) { return w.useMotionfade(); });
}

// Step editing ------------------------------------------------------------------------

void PlaybackOperations::insertscene(int32_t thePlayback, bool blackOut)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.insertscene(false, blackOut); });
}

void PlaybackOperations::insertSceneAfter(int32_t thePlayback, bool blackOut)
{
    // The same window call as insertscene; its first argument, true here and false there, is the
    // only difference between inserting after and inserting before.
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.insertscene(true, blackOut); });
}

void PlaybackOperations::deleteScene(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.clkDeleteScene_Click(); });
}

void PlaybackOperations::copyscene(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.clkCopyScene_Click(); });
}

void PlaybackOperations::pastescene(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.clkPasteScene_Click(); });
}

void PlaybackOperations::setAllStepsFadeTime(int32_t thePlayback, int32_t txtIndex)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setAllFadeValues(txtIndex); });
}

void PlaybackOperations::setSceneStringLong(int32_t thePlayback, const std::string& theString, int32_t stepNumber)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setSceneStringLong(theString, stepNumber); });
}

std::string PlaybackOperations::getSceneStringLong(int32_t thePlayback, int32_t stepNumber) const
{
    return askFirst(thePlayback, std::string(),
                    [&](const PlaybackWindow& w) { return w.getSceneStringLong(stepNumber); });
}

void PlaybackOperations::setSceneName(int32_t thePlayback, int32_t stepNumber, const std::string& sceneName)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setSceneNameForPlayback(stepNumber, sceneName); });
}

std::string PlaybackOperations::getSceneName(int32_t thePlayback, int32_t stepNumber) const
{
    return askFirst(thePlayback, std::string(),
                    [&](const PlaybackWindow& w) { return w.getSceneNameForPlayback(stepNumber); });
}

void PlaybackOperations::setWaitForGO(int32_t thePlayback, bool theBool)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.setWaitForGO(theBool); });
}

void PlaybackOperations::updateSceneValues(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.updateCurrentSceneValues(); });
}

void PlaybackOperations::sendEventToPlayback(int32_t thePlayback, clsEvent& theEvent)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.recieveEvent(theEvent); });
}

// Hands out the window's own shared collection, not a copy, so changes made through the pointer
// reach whoever else holds it. The pointer is null when no window carries the number, and callers
// must test it.
SharedEventCollection PlaybackOperations::getMyEventCollection(int32_t thePlayback)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->returnCollection() : nullptr;
}

// Another name for updateSceneValues; a change to either one is a change to both.
void PlaybackOperations::refreshCurrentValues(int32_t thePlayback) { updateSceneValues(thePlayback); }

// Compares the type text exactly, including upper and lower case. A playback without a window or
// collection counts as not having the type.
bool PlaybackOperations::isTypePresetPresent(int32_t theChaser, const std::string& theType)
{
    const SharedEventCollection events = getMyEventCollection(theChaser);
    return events && std::any_of(events->begin(), events->end(),
                                 [&](const clsEvent& e) { return e.eventType == theType; });
}

void PlaybackOperations::updateEventsCollection(int32_t theChaser, const EventCollection& theCollection)
{
    // Replaces the contents and keeps the collection object, so every holder of the shared pointer
    // sees the new events. The caller's collection is copied and stays as it was.
    if (const SharedEventCollection events = getMyEventCollection(theChaser))
        *events = theCollection;
}

void PlaybackOperations::returnXYCenter(int32_t thePlayback, int32_t fixture, int32_t& x, int32_t& y)
{
    // x and y are written together from the window's pair; when no window takes the call they keep
    // the caller's values.
    onFirst(thePlayback, [&](PlaybackWindow& w) { std::tie(x, y) = w.returnCenter(fixture); });
}

// Windows ------------------------------------------------------------------------------

void PlaybackOperations::hidePlayback(int32_t thePlaybackNumber)
{
    // Hiding changes visibility only: the window stays in the registry and can still be reached by
    // its number. It does drop out of saveMultiSequences, which skips hidden windows.
    if (PlaybackWindow* w = registry_.first(thePlaybackNumber))
        w->setVisible(false);
}

void PlaybackOperations::showPlayback(int32_t thePlaybackNumber)
{
    if (PlaybackWindow* w = registry_.first(thePlaybackNumber))
        w->setVisible(true);
}

// --- Window controls and effects ---

void PlaybackOperations::blackOutPlaybacks(int32_t thePlayback, bool theState)
{
    // Only theState comes from the caller, the other three flags are fixed. Every window with the
    // number gets the call, not just the first.
    onEvery(thePlayback, [&](PlaybackWindow& w) { w.blackOutMyControlledShutters(true, theState, false, false); });
}

void PlaybackOperations::adjustPlayBackValuesInRealTime(int32_t thePlayback, int32_t channel, int32_t value)
{
    onFirst(thePlayback, [&](PlaybackWindow& w) { w.adjustChaserValuesInRealTime(channel, value); });
}

void PlaybackOperations::loadSequence(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.loadSequence(); });
}

void PlaybackOperations::updateSequence(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.updateSave(); });
}

void PlaybackOperations::increaseFadeTimeSliderValue(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.increaseFadeTimeSliderValue(); });
}

void PlaybackOperations::decreaseFadeTimeSliderValue(int32_t thePlayback)
{
    onFirst(thePlayback, [](PlaybackWindow& w) { w.decreaseFadeTimeSliderValue(); });
}

void PlaybackOperations::startAudioMatrix(const std::string& matrixName, int32_t frontColor, int32_t backColor,
                                          int32_t mode, int32_t thePlayback)
{
    onEvery(thePlayback, [&](PlaybackWindow& w) { w.startAudioMatrix(matrixName, frontColor, backColor, mode); });
}

void PlaybackOperations::stopAudioMatrix(int32_t thePlayback)
{
    onEvery(thePlayback, [](PlaybackWindow& w) { w.stopAudioMatrix(); });
}

// Walks all windows whatever their number, since the audio data is not meant for one playback.
void PlaybackOperations::sendAudioDataToPlaybacks(const std::vector<float>& theAudioData)
{
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i) {
        PlaybackWindow& w = registry_.window(i);
        // Only windows that report wanting audio for a matrix get the data; the others are spared
        // the call.
        if (w.returnAudioToMatrixStatus())
            w.recieveAudioData(theAudioData);
    }
}

} // namespace brillor

namespace brillor {

// --- Views of the playback windows ---

void PlaybackOperations::refreshShortcuts(int32_t thePlayback)
{
    if (!views)
        return;
    // Collected once and shared by all the frames filled below, so that every window shows the
    // same list and the folder and show are not gone through again for each one.
    const std::vector<ShortcutCandidate> candidates =
        collectShortcutCandidates(registry_.programFolder(), registry_.show());
    // Number 0 stands for all windows, as in setFadeTimeSliderValue; any other number refreshes
    // just the windows that carry it.
    if (thePlayback == 0) {
        for (int32_t i = 1; i <= registry_.DocumentCount(); ++i)
            views->loadShortcutsOnFrame(registry_.window(i), candidates);
        return;
    }
    onEvery(thePlayback, [&](PlaybackWindow& w) { views->loadShortcutsOnFrame(w, candidates); });
}

bool PlaybackOperations::checkForShortcut(int32_t thePlayback, const std::string& entry, bool play)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    // The tests run from left to right, so the view is asked only when both it and the window
    // exist. False therefore also covers a missing view or an unknown playback.
    return views && w && views->checkForShortcut(*w, entry, play);
}

void PlaybackOperations::checkForActivePlaybacks(int32_t thePlayback, const std::string& entry)
{
    if (views)
        onEvery(thePlayback, [&](PlaybackWindow& w) { views->checkActivePlaybacks(w, entry); });
}

// Redraws the sequence data of every window with the number; without views there is nothing to
// draw and no window is looked up.
void PlaybackOperations::updateDisplayData(int32_t thePlayback)
{
    if (!views)
        return;
    onEvery(thePlayback, [&](PlaybackWindow& w) {
        // The try sits inside the loop over the windows, so a failure in one is logged and the
        // next window is still drawn. Without an error log the failure is dropped silently, and
        // the caller does not learn of it in either case.
        try {
            views->displaySequenceData(w);
        } catch (const std::exception& e) {
            if (errorLog)
                errorLog->logError(std::string("Error displaying Sequence Data ") + e.what());
        }
    });
}

void PlaybackOperations::ShowEditCommandDialog()
{
    if (views)
        views->showEditCommandDialog();
}

void PlaybackOperations::resetBackColor()
{
    if (views)
        views->resetBackColor();
}

void PlaybackOperations::showPlaybackMenu(int32_t thePlayback)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    if (!w)
        return;
    // Shown before the menu is opened on it, and shown even when no views are attached, in which
    // case the call amounts to showPlayback.
    w->setVisible(true);
    if (views)
        views->showMenu(*w);
}

} // namespace brillor
