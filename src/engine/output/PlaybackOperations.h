#pragma once
// The members that name one playback by its number: each finds its window(s) in the
// registry and forwards one call. A number that no window carries is not an error:
// actions do nothing and queries answer 0, false or an empty text. The step and record
// members create a missing window first and then run once more.

#include <cstdint>
#include <string>

namespace brillor {

class PlaybackRegistry;

class PlaybackOperations {
public:
    explicit PlaybackOperations(PlaybackRegistry& registry) : registry_(registry) {}

    // Fades.
    void fadeFromCurrent(int32_t playBackNumber, int32_t fadeTo);
    void fadeOutSequence(int32_t playBackNumber);
    void stopFadeout(int32_t playback);
    bool returnFadeOutStatus(int32_t thePlaybackNumber) const; // last carrier

    // Transport and steps.
    void StepFoward(int32_t playBackNumber);
    void stepBackWards(int32_t playBackNumber);
    int32_t returnCurrentStep(int32_t playBackNumber) const; // first carrier
    int32_t thecurrentStep(int32_t thePlayback) const;      // last carrier
    bool getChaserFlag(int32_t thePlayback) const;
    // all: every window in the list; otherwise the first carrier.
    void setPause(int32_t thePlayback, bool all);
    // all: the first window in the list, whatever its number; otherwise the first carrier.
    void setTimerStatus(int32_t thePlayback, bool all);
    // Passes over a carrier of priority 10.
    void stopLoadedSequence(int32_t playBackNumber);

    // Recording and saving.
    void pressRecord(int32_t playBackNumber, bool add);
    int32_t getMaxSteps(int32_t theDoc) const;
    void giveMeMaxStepsInDoc(int32_t theDoc, int32_t& theAmount) const;
    // DoNotAskMe true opens the save dialog (and writes playback 0 into the file); false saves
    // under the loaded name with the playback number.
    void saveTheSequence(int32_t playBackNumber, bool DoNotAskMe);

    // Blind, priority and dimmer.
    bool returnIfPlaybackIsBlind(int32_t thePlayback) const;
    void setBlind(int32_t thePlayback, bool blindBool);
    void setPlaybackPriority(int32_t thePlayback, int32_t priority, bool refresh);
    int32_t reportPlayBackPriority(int32_t thePlayback) const;
    void refreshPlaybackChannels(int32_t thePlaybackNumber); // every carrier
    void setDimmerValue(int32_t theValue, int32_t thePlayback, bool fromProportionalMidi);
    int32_t getDimmerValue(int32_t thePlayback) const;

    // Windows.
    void hidePlayback(int32_t thePlaybackNumber);
    void showPlayback(int32_t thePlaybackNumber);

private:
    // Runs a creating member: when no window carries the number, creates it and runs once more.
    template <class F> void withCreated(int32_t number, bool makeVisible, F&& action);

    PlaybackRegistry& registry_;
};

} // namespace brillor
