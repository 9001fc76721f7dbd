/*
 * Answers short queries and simple settings inline from the Playback it owns, and leaves the
 * longer operations to out-of-line methods. Playback state has a single home: getters read it
 * there on each call and setters write it there, so the window cannot drift away from what the
 * engine sees. The displayed caption is the exception and lives here, while the heading it can be
 * rebuilt from lives in the Playback. Callers work through the PlaybackWindow interface, and
 * playback() opens the engine object to code that needs it directly.
 */
#pragma once
// A playback window as the registry sees it, over one Playback: the engine's public
// members, its transport, loading, saving and step editing, plus the window's caption,
// which only the window has.

#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/playback/Playback.h"
#include "engine/playback/StepValues.h"

namespace brillor {

// A forward declaration is enough because this header only binds and stores a reference. Code that
// calls the registry needs its full header.
class PlaybackRegistry;

// The constructor builds the Playback from the context and host and keeps a reference to the
// registry without calling it. Being a distinct final type matters to fadeOutFromCurrent, which
// picks out windows of this class by dynamic_cast and passes over other kinds of PlaybackWindow.
class PlaybackWindowAdapter final : public PlaybackWindow {
public:
    // The registry is asked for what the other playbacks show when this one fades out.
    PlaybackWindowAdapter(PlaybackContext& context, PlaybackHost& host, PlaybackRegistry& registry)
        : playback_(context, host), registry_(registry)
    {
    }

    // Gives access to the owned object, not a copy, so changes made through it take effect at
    // once. References and pointers taken from it end with this adapter.
    Playback& playback() { return playback_; }

    bool isVisible() const override { return playback_.visible; }
    void setVisible(bool visible) override { playback_.visible = visible; }
    // Returns a reference to the stored text, so what the caller sees changes with the next
    // caption update. Copy it if the old caption must be kept.
    const std::string& windowCaption() const override { return caption_; }
    // Changes only what is displayed. The heading in the Playback stays, so captionWithoutSequence
    // can still bring it back; setCaption replaces both.
    void setWindowCaption(const std::string& caption) override { caption_ = caption; }
    // Does not touch the displayed caption; the new heading shows once captionWithoutSequence is
    // called.
    void setOriginalHeading(const std::string& heading) override { playback_.originalHeading = heading; }
    // Rebuilds the caption from the heading alone, dropping whatever followed it. A heading of
    // "Playback 1" gives "Playback 1 : ", with the separator kept although nothing comes after it.
    void captionWithoutSequence() override { caption_ = playback_.originalHeading + " : "; }

    int32_t myPlaybackNumber() const override { return playback_.myPlaybackNumber; }
    // The number goes through a Playback method, while the live flag and live name below are plain
    // field writes. Keep to the method here so that whatever Playback ties to its number is not
    // bypassed.
    void setMyPlayBackNumber(int32_t number) override { playback_.setMyPlayBackNumber(number); }
    bool iAmLivePlayback() const override { return playback_.iAmLivePlayback; }
    void setIAmLivePlayback(bool live) override { playback_.iAmLivePlayback = live; }
    std::string livePlaybackName() const override { return playback_.livePlaybackName; }
    void setLivePlaybackName(const std::string& name) override { playback_.livePlaybackName = name; }
    bool alteredPlayback() const override { return playback_.alteredPlayback; }
    void setAlteredPlayback(bool altered) override { playback_.alteredPlayback = altered; }
    std::string playbackAlias() const override { return playback_.PlaybackAlias; }

    bool getTimerStatus() const override { return playback_.getTimerStatus(); }
    void setTimerStatus() override { playback_.setTimerStatus(); }
    // The caller supplies the tick number and it is passed on unchanged; this class keeps no clock
    // of its own.
    void tmrPlayBackEvent_Timer(uint64_t outputTick) override { playback_.tick(outputTick); }

    std::string theSequenceFilename() const override { return playback_.theSequenceFilename; }
    // Same value as theSequenceFilename(), but by reference and not as a copy. The text behind it
    // changes when the file is moved or another is loaded, so copy it before such a call if the
    // old path is still needed.
    const std::string& loadedSequenceFile() const override { return playback_.theSequenceFilename; }
    // Changes the remembered path without reloading, for a file that is the same sequence in a new
    // place. The steps in memory are left alone.
    void loadedSequenceFileMoved(const std::string& fileName) override
    {
        // Jumps kept while running backwards belong to the same sequence under its new path.
        if (playback_.transport.reversedFile == playback_.theSequenceFilename)
            playback_.transport.reversedFile = fileName;
        // Must come after the comparison above, which needs the old path. If both names were
        // "a.seq" and the file is now "b.seq", both become "b.seq"; with this line first, the
        // names would no longer match and reversedFile would keep the old path. A reversedFile
        // naming some other sequence is left as it is.
        playback_.theSequenceFilename = fileName;
    }
    std::string returnCurrentSequence(bool overRide) const override { return playback_.returnCurrentSequence(overRide); }
    SequenceLoadReport loadSeqenceIntoMemory(const std::string& fileName, int32_t crossFade) override;
    void clearLoadedSequence() override { playback_.clearLoadedSequence(); }
    int32_t giveMeMaxStep() const override { return playback_.stepCount; }
    int32_t returnMyCurrentStep() const override { return playback_.returnMyCurrentStep(); }
    int32_t returnMyNextStep() const override { return playback_.returnMyNextStep(); }
    void setCurrentStep(int32_t step) override { playback_.setCurrentStep(step); }
    void setMaxSequenceSteps(int32_t steps) override { playback_.setMaxSequenceSteps(steps); }
    void clearsequence() override { playback_.clearsequence(); }
    PlaybackStepTimes giveMeFadeTimes(int32_t step) const override;
    void setMyFadeTimes(int32_t step, const PlaybackStepTimes& times) override;
    int32_t returnValueOfStep1(int32_t channel) const override;
    int16_t sendChaserValue(int16_t channel, int16_t step, int16_t playback) override;
    void updateChaserValue(int16_t channel, int16_t step, int16_t value, int16_t playback) override;
    // Takes a whole set of channels for one step in a single call. The free function gets this
    // playback and the vectors as they are, and the prefix keeps the call from resolving to this
    // member.
    void storeStepValues(int32_t step, const std::vector<int32_t>& channels, const std::vector<int32_t>& values,
                         const std::vector<uint8_t>& granted, int32_t playback) override
    {
        brillor::storeStepValues(playback_, step, channels, values, granted, playback);
    }
    void storeChaserColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values,
                           int32_t playback) override;
    // The values come back through out, which belongs to the caller, so one vector can be reused
    // over many reads. The method is const and leaves the playback as it was.
    void readStepValues(int32_t step, const std::vector<int32_t>& channels, std::vector<int32_t>& out,
                        int32_t playback) override
    {
        brillor::readStepValues(playback_, step, channels, out, playback);
    }
    int32_t getChaserValueTotal(int16_t channel, int16_t playback, int32_t startStep) override;
    bool useMotionfade() const override { return playback_.useMotionfade; }
    void setUseMotionfade(bool value) override { playback_.useMotionfade = value; }
    void saveUseSequenceFadetime() override;
    void updateColorMixers() override { playback_.updateColorMixers(); }
    void reDimForStepCount(int32_t count) override { playback_.reDimForStepCount(count); }
    void movementMoveChannel(int32_t channel, int32_t increment) override;

    void cmdGo_Click() override;
    void cmdClear_Click() override;
    void cmdFoward_Click() override;
    void cmdBack_Click() override;
    void fadeFromCurrent(int32_t stepToFadeTo, bool realFade, int32_t currentStep) override;
    void fadeFromCurrentOveride(int32_t step) override;
    void fadeOutFromCurrent(bool realFade, int32_t currentStep) override;
    bool fadeFromCurrentScene() const override { return playback_.fadeFromCurrentScene; }
    void setFadeStatus(bool status) override { playback_.setFadeStatus(status); }
    bool getFadeStatus(bool setStatus) override;
    bool returnCurrentAutoGO() const override { return playback_.returnCurrentAutoGO(); }
    bool overRideCrossFadeTimes() const override { return playback_.overRideCrossFadeTimes; }
    void setOverRideCrossFadeTimes(bool state) override { playback_.overRideCrossFadeTimes = state; }
    // The first value is the up time and the second the down time, matching the argument order of
    // setFadeFromCurrentTimes: after setting 2 and 5 this returns 2, 5. They are one pair for the
    // playback, separate from the per-step times of giveMeFadeTimes.
    std::pair<float, float> fadeFromCurrentTimes() const override
    {
        return {playback_.fadeFromCurrentFadeUpTime, playback_.fadeFromCurrentFadeDownTime};
    }
    bool getUseSequenceFadetime() const override { return playback_.useSequenceFadeTime; }
    void setUseSequenceFadetime(bool value) override;
    void setFadeTimeSliderValue(int32_t value) override;
    int32_t getTriggerType() const override;
    void reverseChase(bool reverse) override;
    // Reads the transport's own flag, so it follows the direction held there and not a copy made
    // when reverseChase was called.
    bool runsReversed() const override { return playback_.transport.reversed; }
    bool stopAndClearAfterFadeOut() const override { return playback_.stopAndClearAfterFadeOut; }
    void stopFadeout() override;
    void releaseMyLoneChannels() override;
    void setFadeTimesFromMainDesk(bool allSteps) override;
    void setAutoTrigger(int32_t triggerNumber, bool save) override;
    void setCrossFadeStatus(float position) override;
    void setManualCrossfade(bool status) override;
    // Stores both times and does nothing else here; no fade is started by this call.
    void setFadeFromCurrentTimes(float upTime, float downTime) override
    {
        playback_.fadeFromCurrentFadeUpTime = upTime;
        playback_.fadeFromCurrentFadeDownTime = downTime;
    }
    void recieveTheBeat(bool fromMain) override;
    void setFadeTimeSlider(int32_t bpm) override;
    void showFadetimeOnMain() override;

    void setTheSliderValue(int32_t percent, bool fromProportionalMidi) override
    {
        playback_.setTheSliderValue(percent, fromProportionalMidi);
    }
    int32_t getDimmerValue() const override { return playback_.getDimmerValue(); }
    float getSliderValue() const override { return playback_.getSliderValue(); }
    bool returnMyBlackOutStatus() const override { return playback_.returnMyBlackOutStatus(); }
    int32_t returnMyPlayBackPriority() const override { return playback_.returnMyPlayBackPriority(); }
    // Writes the level straight into the field, whereas returnMyPlayBackPriority asks a Playback
    // method for its answer.
    void setPriority(int32_t level) override { playback_.playbackPriority = level; }
    void refreshPlaybackChannels() override;
    void oldrefreshPlaybackChannels() override;
    void takeOverHighPriorityChannels() override;
    void changeGrandMaster() override { playback_.changeGrandMaster(); }
    bool getBlindMode() const override { return playback_.blindMode; }
    void setBlindMode(bool blind) override { playback_.blindMode = blind; }

    void recordScene(bool addScene) override;
    bool getRecordPlusLast() const override { return playback_.recordPlusLast; }
    void setRecordPlusLast(bool value) override { playback_.recordPlusLast = value; }
    // Sets the heading as well as the displayed caption, so a later captionWithoutSequence builds
    // on this text and not on the earlier heading.
    void setCaption(const std::string& caption) override
    {
        caption_ = caption;
        playback_.originalHeading = caption;
    }
    // The number of snapshots after the call; 0 when none was taken.
    int32_t addUndo() override;
    // The number of snapshots left.
    int32_t undo() override;
    void clearUndo() override { playback_.clearUndo(); }
    // The empty default for theCollection belongs to calls made through this class. Default
    // arguments are chosen by the static type, so a call through a PlaybackWindow reference uses
    // whatever that declaration gives.
    bool saveSequence(bool doNotAskMe, int32_t playBackToSaveTo, const std::string& autoPlay, int32_t saveMode,
                      const std::string& fileNameOverride, bool updateOnly,
                      const std::vector<std::string>& theCollection = {}) override;

    void blackOutMyControlledShutters(bool forceStartState, bool theBlackoutState, bool byPassValues,
                                      bool bypassSwitch) override;
    void increaseFadeTimeSliderValue() override;
    void decreaseFadeTimeSliderValue() override;
    void adjustChaserValuesInRealTime(int32_t channel, int32_t value) override;
    void loadSequence() override;
    void updateSave() override;
    void startAudioMatrix(const std::string& matrixName, int32_t frontColor, int32_t backColor,
                          int32_t mode) override;
    bool returnAudioToMatrixStatus() const override;
    void stopAudioMatrix() override;
    void releaseAudioMatrix() override;
    void recieveAudioData(const std::vector<float>& theAudioData) override;

    // Step editing.
    void insertscene(bool after, bool blackOut) override;
    void clkDeleteScene_Click() override;
    void clkCopyScene_Click() override;
    void clkPasteScene_Click() override;
    void updateCurrentSceneValues() override;
    void setAllFadeValues(int32_t txtIndex) override;
    void setWaitForGO(bool flag) override;
    void setSceneNameForPlayback(int32_t step, const std::string& name) override;
    std::string getSceneNameForPlayback(int32_t step) const override;
    void setSceneStringLong(const std::string& command, int32_t step) override;
    std::string getSceneStringLong(int32_t step) const override;
    void recieveEvent(clsEvent& theEvent) override;
    SharedEventCollection returnCollection() override;
    std::pair<int32_t, int32_t> returnCenter(int32_t fixture) override;

private:
    // An error text from the playback goes to the error log (never a box: some of these run
    // inside a tick).
    void report(const std::string& text);

    // Held by value, so it is created and destroyed with the window.
    Playback playback_;
    // Not owned: the registry must outlive each call that uses it. As a reference it cannot be
    // rebound, which also rules out assigning one adapter to another.
    PlaybackRegistry& registry_;
    // Empty until a caption setter, captionWithoutSequence or a successful loadSequence fills it.
    std::string caption_;
};

} // namespace brillor
