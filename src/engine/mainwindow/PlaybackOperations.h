#pragma once
// The members that name one playback by its number: each finds its window(s) in the
// registry and forwards one call. A number that no window carries is not an error:
// actions do nothing and queries answer 0, false or an empty text. The step and record
// members create a missing window first and then run once more.

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowViews.h"
#include "engine/core/Notice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class TickErrorLog;

class PlaybackOperations {
public:
    explicit PlaybackOperations(PlaybackRegistry& registry) : registry_(registry) {}

    PlaybackRegistry& registry() const { return registry_; }

    // The pattern of every member below, for callers that need a forward not listed here:
    // act on the first or every window carrying the number, or ask the first or last one
    // (fallback when none carries it).
    template <class F> void onFirst(int32_t number, F&& action)
    {
        if (PlaybackWindow* w = registry_.first(number))
            action(*w);
    }
    template <class F> void onEvery(int32_t number, F&& action)
    {
        for (PlaybackWindow* w : registry_.every(number))
            action(*w);
    }
    template <class T, class F> T askFirst(int32_t number, T fallback, F&& query) const
    {
        const PlaybackWindow* w = registry_.first(number);
        return w ? query(*w) : fallback;
    }
    template <class T, class F> T askLast(int32_t number, T fallback, F&& query) const
    {
        const PlaybackWindow* w = registry_.last(number);
        return w ? query(*w) : fallback;
    }

    // Fades.
    void fadeFromCurrent(int32_t playBackNumber, int32_t fadeTo);
    void fadeOutSequence(int32_t playBackNumber);
    void stopFadeout(int32_t playback);
    bool returnFadeOutStatus(int32_t thePlaybackNumber) const; // last carrier
    // A crossFadeTime above 0 overrides both fade-from-current times. The live look is
    // captured into step fadeTo (-1: the current step, at least 1), held there for the
    // transition, and the sequence then goes on from that step.
    void fadeFromCurrentOverride(int32_t playBackNumber, int32_t fadeTo, float crossFadeTime);
    void setCurrentCrossfadeTime(int32_t playBackNumber, float crossFadeTime); // every carrier
    void setoverRideCrossFadeTimes(int32_t playBackNumber, bool theState);     // every carrier
    void setfadeInStatusfadeTimes(float upTime, float downTime, int32_t thePlayback);
    void getfadeInStatusfadeTimes(float& upTime, float& downTime, int32_t thePlayback) const;
    // Whether a load of the playback fades in from the current output.
    void setFadeInStatus(int32_t thePlayback, bool theStatus);
    // Whether the playback's loaded file fades in from the current output.
    bool getFadeInStatus(int32_t thePlayback);
    // The programmer desk's fade times into the current step, or into every step.
    void SendMefadeTimeFromMain(int32_t thePlayback, bool all);
    void setUseSequenceFadetime(int32_t playBackNumber, bool valueBool);
    bool getSequencefadetimeStatus(int32_t myPlaybackNumber) const; // last carrier
    // thePlayback 0: every window takes the value and stops using its steps' own times.
    void setFadeTimeSliderValue(int32_t thePlayback, int32_t theValue);
    // The five times of a step of one playback into the current step of another; a missing
    // source gives all zero times.
    void returnFadeTimes(int32_t playBackNumberToCopyFrom, int32_t step, int32_t playBackToPasteTo);

    // Transport and steps.
    void StepFoward(int32_t playBackNumber);
    void stepBackWards(int32_t playBackNumber);
    int32_t returnCurrentStep(int32_t playBackNumber) const; // first carrier
    int32_t thecurrentStep(int32_t thePlayback) const;      // last carrier
    bool getChaserFlag(int32_t thePlayback) const;
    // The current step waits for GO.
    bool getCurrentAutoGo(int32_t thePlayback) const;
    void setCurrentStep(int32_t playBackNumber, int32_t theStep);
    int32_t theNextStep(int32_t thePlayback) const; // last carrier
    void setChaseMode(int32_t playBackNumber, int32_t chaseMode, bool save);
    int32_t returnChaseType(int32_t thePlaybackNumber) const; // last carrier
    // True for Play Trigger.
    bool returnGoMode(int32_t thePlayback) const;
    // Acts on the current playback.
    void reverseChase(bool theValue);
    void clearSequenceInChaser(int32_t playBackNumber);
    // all: every window in the list; otherwise the first carrier.
    void setPause(int32_t thePlayback, bool all);
    // all: the first window in the list, whatever its number; otherwise the first carrier.
    void setTimerStatus(int32_t thePlayback, bool all);
    // Passes over a carrier of priority 10.
    void stopLoadedSequence(int32_t playBackNumber);

    // Recording and saving.
    void pressRecord(int32_t playBackNumber, bool add);
    bool getRecordPlusLast(int32_t thePlayback) const;
    int32_t getMaxSteps(int32_t theDoc) const;
    void giveMeMaxStepsInDoc(int32_t theDoc, int32_t& theAmount) const;
    void setMaxStepsValue(int32_t forPlaybackNumber, int32_t maxStepNumber);
    int32_t undo(int32_t thePlayback);
    int32_t addUndo(int32_t thePlayback);
    void clearUndo(int32_t thePlayback);
    // The loaded sequence (empty while a clearing fade-out runs); playBackNumber takes the
    // window's number.
    std::string getCurrentSequence(int32_t thePlayback, int32_t& playBackNumber) const;
    // DoNotAskMe true opens the save dialog (and writes playback 0 into the file); false saves
    // under the loaded name with the playback number.
    // False when the operator cancelled the save; true when saved or no window has the number.
    bool saveTheSequence(int32_t playBackNumber, bool DoNotAskMe);
    // Saves the playback: a given name saves without asking, else the save dialog opens.
    // thePlayback is the number written into the file; a role list that is not empty
    // chooses the channels saved.
    void saveSequence(int32_t playBackNumber, int32_t thePlayback, const std::string& autoPlay, int32_t saveMode,
                      const std::string& theString, const std::vector<std::string>& theCollection);
    // Saves every visible playback as "<theString> <number>" without asking (recording a
    // step first into one that has none) and collects the files as one multi button.
    void saveMultiSequences(const std::string& autoPlay, const std::string& theString);

    // Blind, priority and dimmer.
    bool returnIfPlaybackIsBlind(int32_t thePlayback) const;
    void setBlind(int32_t thePlayback, bool blindBool);
    void setPlaybackPriority(int32_t thePlayback, int32_t priority, bool refresh);
    int32_t reportPlayBackPriority(int32_t thePlayback) const;
    void refreshPlaybackChannels(int32_t thePlaybackNumber); // every carrier
    void setDimmerValue(int32_t theValue, int32_t thePlayback, bool fromProportionalMidi);
    int32_t getDimmerValue(int32_t thePlayback) const;
    void setSliderValue(int32_t thePlayback, int32_t theValue);
    float getSliderValue(int32_t thePlayback) const;
    bool reportBlackoutStatus(int32_t thePlayback) const;

    // Channel values of steps. On an empty registry each first creates the current
    // playback's window. Numbers are passed on in 16 bits.
    bool recieveChaserValueData(int32_t channel, int32_t stepNumber, int16_t theValue, int16_t chasernumber);
    int16_t sendChaserValueFromPlayback(int32_t channel, int32_t stepNumber, int32_t chasernumber);
    // As recieveChaserValueData for values[k] into step firstStep + k, the playback found
    // once; values outside 0..255 are passed over.
    void storeChaserColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values,
                           int16_t chasernumber);
    // As sendChaserValueFromPlayback for count steps from firstStep.
    void readChaserColumn(int32_t channel, int32_t firstStep, int32_t count, std::vector<int32_t>& out,
                          int32_t chasernumber);
    // As sendChaserValueFromPlayback from fromStep down: the last step holding a value, or 0.
    int32_t lastChaserStepWithValue(int32_t channel, int32_t fromStep, int32_t chasernumber);
    // The batched forms, for writers that fill whole steps: channel k takes values[k] where
    // granted[k] is set (the caller asked the priority rule), by the same rule as above.
    void storeStepValues(int32_t chasernumber, int32_t stepNumber, const std::vector<int32_t>& channels,
                         const std::vector<int32_t>& values, const std::vector<uint8_t>& granted);
    void readStepValues(int32_t chasernumber, int32_t stepNumber, const std::vector<int32_t>& channels,
                        std::vector<int32_t>& out);
    int32_t getChaserValueTotal(int32_t channel, int32_t chasernumber, int32_t startStep);
    void saveUseFadetime(int32_t thePlaybackNumber);            // every carrier
    void updatePlaybacksColorMixers(int32_t thePlaybackNumber); // every carrier
    // Also the programming desk's "  Fade Scenes" box follows.
    void setUseMotionfade(int32_t playBackNumber, bool theBool);
    bool getUseMotionfade(int32_t thePlayback) const;
    // A playback's motion fade set: the programming desk's "  Fade Scenes" box follows.
    Notice<bool> motionFadeSet;

    // Window controls and effects.
    // Every carrier forces its shutter blackout to the state and applies it again.
    void blackOutPlaybacks(int32_t thePlayback, bool theState);
    // A live change of a channel kept by the playback's steps (first carrier).
    void adjustPlayBackValuesInRealTime(int32_t thePlayback, int32_t channel, int32_t value);
    void loadSequence(int32_t thePlayback);   // the load command with its dialog
    void updateSequence(int32_t thePlayback); // saves over the loaded file
    void increaseFadeTimeSliderValue(int32_t thePlayback);
    void decreaseFadeTimeSliderValue(int32_t thePlayback);
    // The sound-to-matrix effect of every carrier.
    void startAudioMatrix(const std::string& matrixName, int32_t frontColor, int32_t backColor, int32_t mode,
                          int32_t thePlayback);
    void stopAudioMatrix(int32_t thePlayback);
    // One block of audio spectrum data to every playback whose effect runs.
    void sendAudioDataToPlaybacks(const std::vector<float>& theAudioData);

    // Step editing of one playback (the first carrier).
    void insertscene(int32_t thePlayback, bool blackOut);
    void insertSceneAfter(int32_t thePlayback, bool blackOut);
    void deleteScene(int32_t thePlayback);
    void copyscene(int32_t thePlayback);
    void pastescene(int32_t thePlayback);
    // One desk time box (0 fade up .. 4 follow) into every step.
    void setAllStepsFadeTime(int32_t thePlayback, int32_t txtIndex);
    // Step 0: the current step (recorded first when the playback has none).
    void setSceneStringLong(int32_t thePlayback, const std::string& theString, int32_t stepNumber);
    std::string getSceneStringLong(int32_t thePlayback, int32_t stepNumber) const;
    void setSceneName(int32_t thePlayback, int32_t stepNumber, const std::string& sceneName);
    std::string getSceneName(int32_t thePlayback, int32_t stepNumber) const;
    void setWaitForGO(int32_t thePlayback, bool theBool);
    // Re-stores the current step from the live output.
    void updateSceneValues(int32_t thePlayback);
    // The same re-store, by its other name.
    void refreshCurrentValues(int32_t thePlayback);
    void sendEventToPlayback(int32_t thePlayback, clsEvent& theEvent);
    // The playback's preset events; null when no window carries the number.
    SharedEventCollection getMyEventCollection(int32_t thePlayback);
    // Whether the playback's preset events hold one of that type; false with no window.
    bool isTypePresetPresent(int32_t theChaser, const std::string& theType);
    // Replaces the playback's preset events with a copy of the collection; the list stays
    // the one the desk shares.
    void updateEventsCollection(int32_t theChaser, const EventCollection& theCollection);
    // The pan and tilt centre of the fixture in the playback's sequence; x and y are left
    // as they are when no window carries the number.
    void returnXYCenter(int32_t thePlayback, int32_t fixture, int32_t& x, int32_t& y);

    // Windows.
    void hidePlayback(int32_t thePlaybackNumber);
    void showPlayback(int32_t thePlaybackNumber);

    // The views of the playback windows (grid, shortcut panel, menus); null without windows.
    PlaybackWindowViews* views = nullptr;
    // Where a failure of a view refresh goes: a refresh may run inside the output tick,
    // where no message box may open. Null: nowhere.
    TickErrorLog* errorLog = nullptr;
    // Refills the shortcut panels of every window carrying the number (0: of every
    // window), reading each candidate file's home playback once for them all.
    void refreshShortcuts(int32_t thePlayback);
    // Whether the first carrier's panel has a button for the entry; with play, presses it.
    bool checkForShortcut(int32_t thePlayback, const std::string& entry, bool play);
    // Recolours the carriers' shortcut buttons for the entry.
    void checkForActivePlaybacks(int32_t thePlayback, const std::string& entry);
    // Refills the step grid of every carrier.
    void updateDisplayData(int32_t thePlayback);
    // The Command Builder on the current step of the current playback.
    void ShowEditCommandDialog();
    // Every playback window back to its normal colour.
    void resetBackColor();
    // Shows and focuses the first carrier and pops up its remote menu.
    void showPlaybackMenu(int32_t thePlayback);

private:
    // Runs a creating member: when no window carries the number, creates it and runs once more.
    template <class F> void withCreated(int32_t number, bool makeVisible, F&& action);
    void createCurrentWhenEmpty();

    PlaybackRegistry& registry_;
};

} // namespace brillor
