#pragma once
// One playback window as the registry and the output tick reach it: the playback engine
// of one playback plus the few properties of its window (visibility, caption, heading)
// that the registry sets. Names follow the playback's own operations.

#include "engine/playback/SequenceLoadReport.h"
#include "engine/show/clsEvent.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

// How a sequence load treats the fade from the current output. Callers hand on a whole
// number (a button's shift state, a flag of true as -1): only 0 and 1 choose; every other
// value keeps the playback's own settings.
inline constexpr int32_t kCrossFadeFromFile = 0; // the file's fade-from-current settings
inline constexpr int32_t kCrossFadeAlways = 1;   // always fade in from the current output
inline constexpr int32_t kCrossFadeKeep = -1;    // leave the settings as they are

// One step's five times, in seconds.
struct PlaybackStepTimes {
    float fadeUp = 0, fadeDown = 0, delayDown = 0, delayUp = 0, follow = 0;
    bool operator==(const PlaybackStepTimes&) const = default;
};

class PlaybackWindow {
public:
    virtual ~PlaybackWindow() = default;

    // Window.
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual const std::string& windowCaption() const = 0;
    virtual void setWindowCaption(const std::string& caption) = 0;
    virtual void setOriginalHeading(const std::string& heading) = 0;
    // The playback's sequence is gone (cleared, or the show closed): the caption names
    // none, as a window's that never held one.
    virtual void captionWithoutSequence() = 0;

    // Identity and live flags.
    virtual int32_t myPlaybackNumber() const = 0;
    virtual void setMyPlayBackNumber(int32_t number) = 0;
    virtual bool iAmLivePlayback() const = 0;
    virtual void setIAmLivePlayback(bool live) = 0;
    virtual std::string livePlaybackName() const = 0;
    virtual void setLivePlaybackName(const std::string& name) = 0;
    virtual bool alteredPlayback() const = 0;
    virtual void setAlteredPlayback(bool altered) = 0;
    // The operator's name of the playback (the caption of its submaster strip).
    virtual std::string playbackAlias() const = 0;

    // Running.
    virtual bool getTimerStatus() const = 0;
    virtual void setTimerStatus() = 0; // toggles running and paused
    // Advances holds, delays, fades and steps by one output tick; outputTick counts the
    // output ticks from 1, the same number for every playback of one tick.
    virtual void tmrPlayBackEvent_Timer(uint64_t outputTick) = 0;

    // Sequence.
    virtual std::string theSequenceFilename() const = 0;
    // The loaded file, empty when overRide is false and a fade-out that clears it runs.
    virtual std::string returnCurrentSequence(bool overRide) const = 0;
    // The loaded file as the window holds it (returnCurrentSequence(true)).
    virtual const std::string& loadedSequenceFile() const = 0;
    // The loaded file goes by another path from now on (its show was saved under a new name
    // with a copy of its folder): the playback holds the file there and runs on as it was.
    virtual void loadedSequenceFileMoved(const std::string& fileName) = 0;
    // A fade-out that clears the file moves on: it runs only while the playback runs; one
    // stopped on the way out fades nothing and still holds its file.
    bool fadingOutToClear() const { return stopAndClearAfterFadeOut() && getTimerStatus(); }
    // The file this playback runs, null when it runs none: loaded, and running, triggered
    // by sound or on auto GO, and not fading out to be cleared (it no longer runs its button
    // then).
    virtual const std::string* runningSequenceFile() const
    {
        if (stopAndClearAfterFadeOut())
            return nullptr;
        const std::string& file = loadedSequenceFile();
        if (file.empty())
            return nullptr;
        return getTimerStatus() || getTriggerType() == 3 || returnCurrentAutoGO() ? &file : nullptr;
    }
    // Reads the file into the playback and claims its channels. Answers whether the file
    // was taken (a refused one changed nothing) and what the operator is to be told; the
    // caller shows it. crossFade is a
    // CrossFadeMode value: 0 takes the fade-from-current settings from the file, 1 always
    // fades in from the current output, any other value leaves them as they are.
    virtual SequenceLoadReport loadSeqenceIntoMemory(const std::string& fileName, int32_t crossFade) = 0;
    virtual void clearLoadedSequence() = 0;
    virtual int32_t giveMeMaxStep() const = 0;
    virtual int32_t returnMyCurrentStep() const = 0;
    virtual int32_t returnMyNextStep() const = 0;
    // Sets the current step and shows the fade times on the desk.
    virtual void setCurrentStep(int32_t step) = 0;
    virtual void setMaxSequenceSteps(int32_t steps) = 0;
    // Clears the sequence, stops the playback, releases its channels and its undo list.
    virtual void clearsequence() = 0;
    virtual PlaybackStepTimes giveMeFadeTimes(int32_t step) const = 0;
    // Writes the times into the step; 0 means the current step.
    virtual void setMyFadeTimes(int32_t step, const PlaybackStepTimes& times) = 0;
    // Value of the channel in the current step, -1 when the sequence does not use it.
    virtual int32_t returnValueOfStep1(int32_t channel) const = 0;
    // The channel's value in a step, when playback is this window's number (0 otherwise);
    // a step beyond the last grows the step count.
    virtual int16_t sendChaserValue(int16_t channel, int16_t step, int16_t playback) = 0;
    // Sets the channel's value in a step when playback is this window's number, the
    // priority allows it and the value is below 256.
    virtual void updateChaserValue(int16_t channel, int16_t step, int16_t value, int16_t playback) = 0;
    // Many channels of one step at once, when playback is this window's number: channel k
    // takes values[k] where granted[k] is set (the priority rule already asked) and the value
    // is below 256. By default one updateChaserValue each.
    virtual void storeStepValues(int32_t step, const std::vector<int32_t>& channels,
                                 const std::vector<int32_t>& values, const std::vector<uint8_t>& granted,
                                 int32_t playback)
    {
        for (std::size_t k = 0; k < channels.size() && k < values.size() && k < granted.size(); ++k)
            if (granted[k])
                updateChaserValue(static_cast<int16_t>(channels[k]), static_cast<int16_t>(step),
                                  static_cast<int16_t>(values[k]), static_cast<int16_t>(playback));
    }
    // values[k] into step firstStep + k of one channel, as updateChaserValue stores each in
    // step order; a value outside 0..255 stores nothing and leaves the step count alone.
    virtual void storeChaserColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values,
                                   int32_t playback)
    {
        for (std::size_t k = 0; k < values.size(); ++k)
            if (values[k] >= 0 && values[k] <= 255)
                updateChaserValue(static_cast<int16_t>(channel), static_cast<int16_t>(firstStep + static_cast<int32_t>(k)),
                                  static_cast<int16_t>(values[k]), static_cast<int16_t>(playback));
    }
    // The channel's values of count steps from firstStep, as sendChaserValue reads each.
    virtual void readChaserColumn(int32_t channel, int32_t firstStep, int32_t count, std::vector<int32_t>& out,
                                  int32_t playback)
    {
        out.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
        for (int32_t k = 0; k < count; ++k)
            out[static_cast<std::size_t>(k)] = sendChaserValue(
                static_cast<int16_t>(channel), static_cast<int16_t>(firstStep + k), static_cast<int16_t>(playback));
    }
    // The last step at or before fromStep where the channel holds a value, 0 when none does;
    // read downwards as sendChaserValue reads each.
    virtual int32_t lastChaserStepWithValue(int32_t channel, int32_t fromStep, int32_t playback)
    {
        for (int32_t s = fromStep; s >= 1; --s)
            if (sendChaserValue(static_cast<int16_t>(channel), static_cast<int16_t>(s), static_cast<int16_t>(playback)) != 0)
                return s;
        return 0;
    }
    // The values of many channels of one step, as sendChaserValue reads each.
    virtual void readStepValues(int32_t step, const std::vector<int32_t>& channels, std::vector<int32_t>& out,
                                int32_t playback)
    {
        out.assign(channels.size(), 0);
        for (std::size_t k = 0; k < channels.size(); ++k)
            out[k] = sendChaserValue(static_cast<int16_t>(channels[k]), static_cast<int16_t>(step),
                                     static_cast<int16_t>(playback));
    }
    // The channel's values summed from startStep to the last step; 0 for another playback.
    virtual int32_t getChaserValueTotal(int16_t channel, int16_t playback, int32_t startStep) = 0;
    virtual bool useMotionfade() const = 0;
    virtual void setUseMotionfade(bool value) = 0;
    // Rewrites the loaded file's step records with the current flags.
    virtual void saveUseSequenceFadetime() = 0;
    virtual void updateColorMixers() = 0;
    // Room for count + 5 steps and the current channel count, keeping what fits.
    virtual void reDimForStepCount(int32_t count) = 0;
    // Moves a pan or tilt channel by increment in every step.
    virtual void movementMoveChannel(int32_t channel, int32_t increment) = 0;

    // Transport.
    virtual void cmdGo_Click() = 0;
    virtual void cmdClear_Click() = 0;
    virtual void cmdFoward_Click() = 0;
    virtual void cmdBack_Click() = 0;
    virtual void fadeFromCurrent(int32_t stepToFadeTo, bool realFade, int32_t currentStep) = 0;
    // Fades from the current output with one step as both the holding step and the target
    // (-1: the current step, at least 1): the live look holds, then the sequence goes on.
    virtual void fadeFromCurrentOveride(int32_t step) = 0;
    virtual void fadeOutFromCurrent(bool realFade, int32_t currentStep) = 0;
    virtual bool fadeFromCurrentScene() const = 0;
    // Whether a load fades in from the current output.
    virtual void setFadeStatus(bool status) = 0;
    // Whether the loaded file fades in from the current output; with setStatus the playback
    // takes that setting.
    virtual bool getFadeStatus(bool setStatus) = 0;
    // The current step waits for GO.
    virtual bool returnCurrentAutoGO() const = 0;
    virtual bool overRideCrossFadeTimes() const = 0;
    virtual void setOverRideCrossFadeTimes(bool state) = 0;
    // The two fade-from-current times: up, down.
    virtual std::pair<float, float> fadeFromCurrentTimes() const = 0;
    virtual bool getUseSequenceFadetime() const = 0;
    virtual void setUseSequenceFadetime(bool value) = 0;
    // The master fade-time slider, applied and shown on the desk.
    virtual void setFadeTimeSliderValue(int32_t value) = 0;
    // 1 Auto Trigger, 2 Audio, 3 Play Trigger, 0 otherwise.
    virtual int32_t getTriggerType() const = 0;
    // Runs the sequence backwards, or forwards again.
    virtual void reverseChase(bool reverse) = 0;
    // The sequence runs backwards (reverseChase(true) was the last of the two).
    virtual bool runsReversed() const { return false; }
    virtual bool stopAndClearAfterFadeOut() const = 0;
    virtual void stopFadeout() = 0;
    virtual void releaseMyLoneChannels() = 0;
    virtual void setFadeTimesFromMainDesk(bool allSteps) = 0;
    virtual void setAutoTrigger(int32_t triggerNumber, bool save) = 0;
    // Manual crossfade: the fade progress sliders at position (0..1) of their range.
    virtual void setCrossFadeStatus(float position) = 0;
    virtual void setManualCrossfade(bool status) = 0;
    // The two fade-from-current times, in seconds.
    virtual void setFadeFromCurrentTimes(float upTime, float downTime) = 0;
    // One beat-sync tap (when fromMain or in Audio trigger mode).
    virtual void recieveTheBeat(bool fromMain) = 0;
    // The fade-time slider from beats per minute (Audio triggering only).
    virtual void setFadeTimeSlider(int32_t bpm) = 0;
    // Shows the step number and fade times on the programming desk when current.
    virtual void showFadetimeOnMain() = 0;

    // Levels, priority, blind.
    virtual void setTheSliderValue(int32_t percent, bool fromProportionalMidi) = 0;
    virtual int32_t getDimmerValue() const = 0;
    // The output factor (grand master times dimmer).
    virtual float getSliderValue() const = 0;
    virtual bool returnMyBlackOutStatus() const = 0;
    virtual int32_t returnMyPlayBackPriority() const = 0;
    virtual void setPriority(int32_t level) = 0;
    virtual void refreshPlaybackChannels() = 0;
    // Retakes the channels from the sequence file.
    virtual void oldrefreshPlaybackChannels() = 0;
    virtual void takeOverHighPriorityChannels() = 0;
    virtual void changeGrandMaster() = 0;
    virtual bool getBlindMode() const = 0;
    virtual void setBlindMode(bool blind) = 0;

    // Recording and saving.
    virtual void recordScene(bool addScene) = 0;
    virtual bool getRecordPlusLast() const = 0;
    virtual void setRecordPlusLast(bool value) = 0;
    // Sets the caption and the default heading.
    virtual void setCaption(const std::string& caption) = 0;
    virtual int32_t addUndo() = 0;
    virtual int32_t undo() = 0;
    virtual void clearUndo() = 0;
    // Writes the sequence file; doNotAskMe false opens the save dialog first. A role list that
    // is not empty chooses the channels saved in place of the save mode. False when the
    // operator cancelled the dialog or would not replace an existing file: nothing was
    // written. A failure throws with the operator's message.
    virtual bool saveSequence(bool doNotAskMe, int32_t playBackToSaveTo, const std::string& autoPlay,
                              int32_t saveMode, const std::string& fileNameOverride, bool updateOnly,
                              const std::vector<std::string>& theCollection = {}) = 0;

    // Window controls: BlackOut, the fade-time slider's buttons, live edits, the file
    // commands and the sound-to-matrix effect.
    // Toggles the shutter blackout, or forces it to a state and applies it again.
    virtual void blackOutMyControlledShutters(bool forceStartState, bool theBlackoutState, bool byPassValues,
                                              bool bypassSwitch) = 0;
    virtual void increaseFadeTimeSliderValue() = 0;
    virtual void decreaseFadeTimeSliderValue() = 0;
    // A channel was changed live; a running playback keeps the change in its steps.
    virtual void adjustChaserValuesInRealTime(int32_t channel, int32_t value) = 0;
    // "Load Seqence Cuelist": file dialog, load and the Auto Trigger question.
    virtual void loadSequence() = 0;
    // Saves the loaded sequence over its own file.
    virtual void updateSave() = 0;
    virtual void startAudioMatrix(const std::string& matrixName, int32_t frontColor, int32_t backColor,
                                  int32_t mode) = 0;
    virtual bool returnAudioToMatrixStatus() const = 0;
    virtual void stopAudioMatrix() = 0;
    // The playback was emptied: the effect stops and forgets its matrix.
    virtual void releaseAudioMatrix() { stopAudioMatrix(); }
    virtual void recieveAudioData(const std::vector<float>& theAudioData) = 0;

    // Step editing: steps moved, named and given commands, the current step re-stored, the
    // desk's times, preset events and the sequence's pan and tilt centre.
    // Inserts a step before (after: after) the current step, as a blackout step when asked.
    virtual void insertscene(bool after, bool blackOut) = 0;
    virtual void clkDeleteScene_Click() = 0;
    virtual void clkCopyScene_Click() = 0;
    virtual void clkPasteScene_Click() = 0;
    virtual void updateCurrentSceneValues() = 0;
    // One desk time box (0 fade up .. 4 follow) into every step.
    virtual void setAllFadeValues(int32_t txtIndex) = 0;
    virtual void setWaitForGO(bool flag) = 0;
    // Step 0: the current step.
    virtual void setSceneNameForPlayback(int32_t step, const std::string& name) = 0;
    virtual std::string getSceneNameForPlayback(int32_t step) const = 0;
    virtual void setSceneStringLong(const std::string& command, int32_t step) = 0;
    virtual std::string getSceneStringLong(int32_t step) const = 0;
    virtual void recieveEvent(clsEvent& theEvent) = 0;
    virtual SharedEventCollection returnCollection() = 0;
    // Pan and tilt centre of the fixture's movement in the sequence.
    virtual std::pair<int32_t, int32_t> returnCenter(int32_t fixture) = 0;
};

} // namespace brillor
