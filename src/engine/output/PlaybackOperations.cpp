/*
 * Looks up playback windows by number in the registry and passes one call, or a short fixed
 * sequence, on to what it finds. The lookup is made afresh on every call and no window pointer is
 * kept, so windows may come and go between calls. One number can have several carriers, and the
 * members differ in which they take: most use the first, two queries the last,
 * refreshPlaybackChannels takes them all, and stopLoadedSequence walks the list itself. Stepping
 * and recording go through withCreated, which adds a missing window before acting.
 */
#include "engine/output/PlaybackOperations.h"

#include "engine/output/PlaybackRegistry.h"
#include "engine/show/ShowState.h"

namespace brillor {

// Runs action at most once: on the first carrier if there is one, otherwise on the window that the
// registry has just been asked to add.
template <class F> void PlaybackOperations::withCreated(int32_t number, bool makeVisible, F&& action)
{
    if (PlaybackWindow* w = registry_.first(number)) {
        action(*w);
        return;
    }
    // A number of 0 or below cannot be given to a new window: nothing to run then.
    registry_.clkAddPlaybackControl(number, true, makeVisible, false);
    // The second lookup decides whether the creation worked; if there is still no carrier, action
    // is skipped without an error.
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

bool PlaybackOperations::returnFadeOutStatus(int32_t thePlaybackNumber) const
{
    const PlaybackWindow* w = registry_.last(thePlaybackNumber);
    return w && w->stopAndClearAfterFadeOut();
}

// Transport and steps ------------------------------------------------------------------

void PlaybackOperations::StepFoward(int32_t playBackNumber)
{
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

// Differs from returnCurrentStep only when a number has several carriers: with the first at step 2
// and the last at step 7, this answers 7 and returnCurrentStep 2.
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

void PlaybackOperations::setPause(int32_t thePlayback, bool all)
{
    if (all) {
        // Window positions count from 1, so the last valid index is DocumentCount() itself. The
        // count is read again on each pass.
        for (int32_t i = 1; i <= registry_.DocumentCount(); ++i)
            registry_.window(i).setTimerStatus();
    } else if (PlaybackWindow* w = registry_.first(thePlayback)) {
        w->setTimerStatus();
    }
}

void PlaybackOperations::setTimerStatus(int32_t thePlayback, bool all)
{
    if (all) {
        // The count is checked first because an empty list has no window 1.
        if (registry_.DocumentCount() > 0)
            registry_.window(1).setTimerStatus();
    } else if (PlaybackWindow* w = registry_.first(thePlayback)) {
        w->setTimerStatus();
    }
}

void PlaybackOperations::stopLoadedSequence(int32_t playBackNumber)
{
    // Searches by list position instead of using first(), because the first carrier may be one to
    // pass over. With carriers of priority 10 and 5, in that order, the second is cleared.
    for (int32_t i = 1; i <= registry_.DocumentCount(); ++i) {
        PlaybackWindow& w = registry_.window(i);
        if (w.myPlaybackNumber() == playBackNumber && w.returnMyPlayBackPriority() < 10) {
            w.cmdClear_Click();
            // Ends the walk at once, so one call clears at most one window and the list is not
            // read again after the clear.
            return;
        }
    }
}

// Recording and saving -----------------------------------------------------------------

void PlaybackOperations::pressRecord(int32_t playBackNumber, bool add)
{
    // A current playback of 0 becomes 1 before anything is recorded, whatever number was passed:
    // recording on playback 3 then leaves currentPlayback at 1.
    if (registry_.show().currentPlayback == 0)
        registry_.show().currentPlayback = 1;
    // Both calls sit in one action, so the undo entry is added to the same window that recorded,
    // and only after the recording. A window created here is made visible, unlike one created by
    // stepping.
    withCreated(playBackNumber, true, [add](PlaybackWindow& w) {
        w.recordScene(add);
        w.addUndo();
    });
}

int32_t PlaybackOperations::getMaxSteps(int32_t theDoc) const
{
    const PlaybackWindow* w = registry_.first(theDoc);
    return w ? w->giveMeMaxStep() : 0;
}

// Without a carrier theAmount keeps the value the caller gave it, whereas getMaxSteps answers 0;
// callers should set it beforehand.
void PlaybackOperations::giveMeMaxStepsInDoc(int32_t theDoc, int32_t& theAmount) const
{
    if (const PlaybackWindow* w = registry_.first(theDoc))
        theAmount = w->giveMeMaxStep();
}

void PlaybackOperations::saveTheSequence(int32_t playBackNumber, bool DoNotAskMe)
{
    PlaybackWindow* w = registry_.first(playBackNumber);
    if (!w)
        return;
    if (DoNotAskMe)
        w->saveSequence(false, 0, {}, 0, {}, false);
    else
        w->saveSequence(true, playBackNumber, {}, 0, {}, false);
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

void PlaybackOperations::setPlaybackPriority(int32_t thePlayback, int32_t priority, bool refresh)
{
    PlaybackWindow* w = registry_.first(thePlayback);
    if (!w)
        return;
    // The optional refresh runs while the window still has its old priority.
    if (refresh)
        w->refreshPlaybackChannels();
    w->setPriority(priority);
    // Must follow setPriority, so that the take-over happens under the new priority.
    w->takeOverHighPriorityChannels();
}

int32_t PlaybackOperations::reportPlayBackPriority(int32_t thePlayback) const
{
    const PlaybackWindow* w = registry_.first(thePlayback);
    return w ? w->returnMyPlayBackPriority() : 0;
}

void PlaybackOperations::refreshPlaybackChannels(int32_t thePlaybackNumber)
{
    // Each carrier finishes its refresh and take-over before the next one starts, so later
    // carriers act on what earlier ones left.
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

// Windows ------------------------------------------------------------------------------

void PlaybackOperations::hidePlayback(int32_t thePlaybackNumber)
{
    if (PlaybackWindow* w = registry_.first(thePlaybackNumber))
        w->setVisible(false);
}

void PlaybackOperations::showPlayback(int32_t thePlaybackNumber)
{
    if (PlaybackWindow* w = registry_.first(thePlaybackNumber))
        w->setVisible(true);
}

} // namespace brillor
