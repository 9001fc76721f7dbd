/*
 * Stands in for a playback window with no fades, files or output behind it. Setters write plain
 * fields that the matching getters return, and most calls that would act on a real window also
 * append a line to the shared log through record(). A test sets number and the fields it needs,
 * lets the code under test drive the window, then compares fields and log. Some simple setters and
 * getters leave no log entry, so their effect shows in the fields alone. Steps, times and the
 * running flag change just where a method here changes them; nothing advances with time.
 */
#pragma once
// A playback window for registry and tick tests: plain state that the test sets, and a
// shared log of the calls it receives, each as "<number>:<call>".

#include "engine/mainwindow/PlaybackWindow.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

using CallLog = std::vector<std::string>;

// Not final, so a test can derive from it to change single answers. Several windows given the same
// log write into one list, which shows the order of calls across windows as well as within one.
class FakePlaybackWindow : public PlaybackWindow {
public:
    // The log must not be null: record() dereferences it without a check, so the first logged call
    // would fail.
    explicit FakePlaybackWindow(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    // State the test reads and sets.
    bool visible = false;
    std::string caption;
    std::string heading;
    // Prefix of the log entries, and the playback that sendChaserValue and getChaserValueTotal
    // compare with. Changing it affects later entries only; those already written keep the old
    // number.
    int32_t number = 0;
    bool live = false;
    std::string liveName;
    bool altered = false;
    std::string alias;
    bool running = false;
    std::string sequenceFile;
    bool fadeOutClears = false;
    int32_t steps = 0;
    int32_t currentStep = 0;
    // Searched from the front by returnValueOfStep1, so with a channel listed twice the first pair
    // wins.
    std::vector<std::pair<int32_t, int32_t>> step1Values; // channel, value
    bool fadeFromScene = false;
    bool overRideTimes = false;
    int32_t dimmer = 100;
    int32_t priority = 5;
    bool blind = false;
    // Counts calls of setMyPlayBackNumber, even those that repeat the same number. Assigning
    // number directly is not counted, so test setup leaves it at 0.
    int32_t numberSetCount = 0;
    // Set by the test alone: setCurrentStep does not move it.
    int32_t nextStep = 1;
    float timeUp = 0, timeDown = 0;
    bool useSequenceTimes = true;
    int32_t triggerType = 1;
    float outputFactor = 1.0f;
    bool shuttersOpen = true;
    // The size bounds both accessors: giveMeFadeTimes answers default times outside it, while
    // setMyFadeTimes throws. A test with more than four steps must enlarge it first.
    std::vector<PlaybackStepTimes> times = std::vector<PlaybackStepTimes>(4); // steps 0..3
    bool throwOnTick = false;

    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; record(v ? "show" : "hide"); }
    const std::string& windowCaption() const override { return caption; }
    void setWindowCaption(const std::string& c) override { caption = c; }
    void setOriginalHeading(const std::string& h) override { heading = h; }
    // Built from heading, not from the present caption, so a sequence name shown there is dropped:
    // heading "PB 1" gives "PB 1 : ".
    void captionWithoutSequence() override { caption = heading + " : "; }

    int32_t myPlaybackNumber() const override { return number; }
    void setMyPlayBackNumber(int32_t n) override { number = n; ++numberSetCount; }
    bool iAmLivePlayback() const override { return live; }
    void setIAmLivePlayback(bool v) override { live = v; }
    std::string livePlaybackName() const override { return liveName; }
    void setLivePlaybackName(const std::string& n) override { liveName = n; }
    bool alteredPlayback() const override { return altered; }
    void setAlteredPlayback(bool v) override { altered = v; }
    std::string playbackAlias() const override { return alias; }

    bool getTimerStatus() const override { return running; }
    // A toggle, so two calls end where they began. The log entry does not tell the new state; read
    // running for that.
    void setTimerStatus() override { running = !running; record("setTimerStatus"); }
    void tmrPlayBackEvent_Timer(uint64_t outputTick) override
    {
        // Logged before the throw, so a failing tick still leaves its entry. Window 2 at output
        // tick 7 writes "2:tick#7".
        record("tick#" + std::to_string(outputTick));
        if (throwOnTick)
            throw std::runtime_error("step command failed");
    }

    std::string theSequenceFilename() const override { return sequenceFile; }
    // Returns a reference to the field itself, so a caller that holds on to it sees later loads,
    // moves and clears.
    const std::string& loadedSequenceFile() const override { return sequenceFile; }
    void loadedSequenceFileMoved(const std::string& fileName) override { sequenceFile = fileName; }
    std::string returnCurrentSequence(bool overRide) const override
    {
        // The name is withheld only when fadeOutClears is set and the caller does not override;
        // the field itself stays as it was.
        return (!overRide && fadeOutClears) ? std::string{} : sequenceFile;
    }
    std::string loadMessage; // what a load answers for the operator
    bool loadAccepted = true; // false: the load refuses the file
    SequenceLoadReport loadSeqenceIntoMemory(const std::string& f, int32_t crossFade) override
    {
        // The attempt is logged even when it is then refused, and a refusal keeps the earlier
        // sequenceFile. A crossfade of 0 is left out: "load a" against "load a crossfade 3". The
        // step count is untouched, so a test sets steps itself.
        record("load " + f + (crossFade != 0 ? " crossfade " + std::to_string(crossFade) : ""));
        if (loadAccepted)
            sequenceFile = f;
        return {loadAccepted, loadMessage};
    }
    // Empties the file name and the step count but leaves currentStep, names, commands and times
    // as they were.
    void clearLoadedSequence() override { sequenceFile.clear(); steps = 0; record("clearLoadedSequence"); }
    int32_t giveMeMaxStep() const override { return steps; }
    int32_t returnMyCurrentStep() const override { return currentStep; }
    int32_t returnMyNextStep() const override { return nextStep; }
    void setCurrentStep(int32_t s) override { currentStep = s; record("step " + std::to_string(s)); }
    void setMaxSequenceSteps(int32_t s) override { steps = s; record("maxSteps " + std::to_string(s)); }
    void clearsequence() override { record("clearsequence"); }
    PlaybackStepTimes giveMeFadeTimes(int32_t step) const override
    {
        // The negative check must come before the cast, since -1 as std::size_t would become a
        // huge index.
        return step >= 0 && step < static_cast<int32_t>(times.size()) ? times[static_cast<std::size_t>(step)] : PlaybackStepTimes{};
    }
    void setMyFadeTimes(int32_t step, const PlaybackStepTimes& t) override
    {
        // Step 0 means the current step: with currentStep 2, a call for step 0 writes times[2],
        // yet the log says "setTimes 0". An index outside the vector, negative ones included,
        // throws std::out_of_range before anything is logged.
        times.at(static_cast<std::size_t>(step == 0 ? currentStep : step)) = t;
        record("setTimes " + std::to_string(step));
    }
    int32_t returnValueOfStep1(int32_t channel) const override
    {
        // Questions are logged too, so a test can check which channels were asked for and how
        // often. A channel not in step1Values answers -1, which keeps it apart from a stored 0.
        record("ask " + std::to_string(channel));
        for (auto [c, v] : step1Values)
            if (c == channel)
                return v;
        return -1;
    }

    int16_t sendChaserValue(int16_t channel, int16_t step, int16_t playback) override
    {
        record("send " + std::to_string(channel) + "@" + std::to_string(step) + " for " + std::to_string(playback));
        // The answer is computed so that a test can recognise its source: channel 5 at step 2
        // gives 7 from the window whose number was asked for, and 0 from the others. The call is
        // logged in both cases.
        return playback == number ? static_cast<int16_t>(channel + step) : 0;
    }
    void updateChaserValue(int16_t channel, int16_t step, int16_t value, int16_t playback) override
    {
        record("update " + std::to_string(channel) + "@" + std::to_string(step) + "=" + std::to_string(value) +
               " for " + std::to_string(playback));
    }
    int32_t getChaserValueTotal(int16_t channel, int16_t playback, int32_t startStep) override
    {
        record("total " + std::to_string(channel) + " from " + std::to_string(startStep));
        // The 1000 keeps totals apart from the small values of sendChaserValue: channel 12 gives
        // 1012. startStep shows in the log but does not alter the result.
        return playback == number ? 1000 + channel : 0;
    }
    bool motionFade = true;
    bool useMotionfade() const override { return motionFade; }
    void setUseMotionfade(bool v) override { motionFade = v; }
    void saveUseSequenceFadetime() override { record("saveFlags"); }
    void updateColorMixers() override { record("colourMixers"); }
    void reDimForStepCount(int32_t count) override { record("reDim " + std::to_string(count)); }
    void movementMoveChannel(int32_t channel, int32_t increment) override
    {
        record("move " + std::to_string(channel) + " by " + std::to_string(increment));
    }
    // Sets running outright, so a second go leaves it on, where setTimerStatus would switch it
    // off.
    void cmdGo_Click() override { running = true; record("go"); }
    void cmdClear_Click() override { running = false; record("clear"); }
    void cmdFoward_Click() override { record("forward"); }
    void cmdBack_Click() override { record("back"); }
    void fadeFromCurrent(int32_t to, bool real, int32_t cur) override
    {
        record("fadeFromCurrent " + std::to_string(to) + (real ? " real " : " snap ") + std::to_string(cur));
    }
    void fadeFromCurrentOveride(int32_t step) override { record("fadeFromCurrentOveride " + std::to_string(step)); }
    // The second argument is dropped; a test cannot see it in the log.
    void fadeOutFromCurrent(bool real, int32_t) override { record(real ? "fadeOut real" : "fadeOut snap"); }
    bool fadeFromCurrentScene() const override { return fadeFromScene; }
    void setFadeStatus(bool v) override { fadeFromScene = v; record(v ? "fadeStatus on" : "fadeStatus off"); }
    bool fileFadesIn = false; // what the loaded file says
    bool getFadeStatus(bool setStatus) override
    {
        // Both forms return fileFadesIn; only setStatus true copies it into fadeFromScene. The
        // field is assigned directly, so no "fadeStatus" entry appears as it would after
        // setFadeStatus.
        record(setStatus ? "getFadeStatus set" : "getFadeStatus");
        if (setStatus)
            fadeFromScene = fileFadesIn;
        return fileFadesIn;
    }
    bool waitsForGo = false;
    bool returnCurrentAutoGO() const override { return waitsForGo; }
    bool overRideCrossFadeTimes() const override { return overRideTimes; }
    void setOverRideCrossFadeTimes(bool v) override { overRideTimes = v; record(v ? "override on" : "override off"); }
    std::pair<float, float> fadeFromCurrentTimes() const override { return {timeUp, timeDown}; }
    bool getUseSequenceFadetime() const override { return useSequenceTimes; }
    void setUseSequenceFadetime(bool v) override { useSequenceTimes = v; record(v ? "seqTimes on" : "seqTimes off"); }
    void setFadeTimeSliderValue(int32_t v) override { record("fadeSlider " + std::to_string(v)); }
    int32_t getTriggerType() const override { return triggerType; }
    void reverseChase(bool r) override { record(r ? "reverse" : "forwards"); }
    bool stopAndClearAfterFadeOut() const override { return fadeOutClears; }
    void stopFadeout() override { record("stopFadeout"); }
    void releaseMyLoneChannels() override { record("releaseMyLoneChannels"); }
    void setFadeTimesFromMainDesk(bool all) override { record(all ? "deskTimes all" : "deskTimes"); }
    void setAutoTrigger(int32_t t, bool) override { record("trigger " + std::to_string(t)); }
    // Logged as a whole percentage with the fraction cut off, not rounded: 0.5 gives "crossfade
    // 50" and 0.999 gives "crossfade 99".
    void setCrossFadeStatus(float p) override { record("crossfade " + std::to_string(static_cast<int>(p * 100))); }
    void setManualCrossfade(bool s) override { record(s ? "manual on" : "manual off"); }
    void setFadeFromCurrentTimes(float up, float down) override
    {
        timeUp = up;
        timeDown = down;
        // Only the log drops the fractions: 2.5 and 1.9 read "times 2/1", while
        // fadeFromCurrentTimes still returns the exact values.
        record("times " + std::to_string(static_cast<int>(up)) + "/" + std::to_string(static_cast<int>(down)));
    }
    void recieveTheBeat(bool fromMain) override { record(fromMain ? "beat main" : "beat"); }
    void setFadeTimeSlider(int32_t bpm) override { record("bpm " + std::to_string(bpm)); }
    void showFadetimeOnMain() override { record("showFadetime"); }

    // Moves dimmer only. getSliderValue answers from outputFactor, which stays at 1.0 after a
    // dimmer of 50 unless the test changes it.
    void setTheSliderValue(int32_t v, bool) override { dimmer = v; record("dimmer " + std::to_string(v)); }
    int32_t getDimmerValue() const override { return dimmer; }
    float getSliderValue() const override { return outputFactor; }
    // True means the shutters are open. blackOutMyControlledShutters is only logged and does not
    // change this answer.
    bool returnMyBlackOutStatus() const override { return shuttersOpen; }
    int32_t returnMyPlayBackPriority() const override { return priority; }
    void setPriority(int32_t p) override { priority = p; record("priority " + std::to_string(p)); }
    void refreshPlaybackChannels() override { record("refresh"); }
    void oldrefreshPlaybackChannels() override { record("refreshFromFile"); }
    void takeOverHighPriorityChannels() override { record("takeOver"); }
    void changeGrandMaster() override { record("grandMaster"); }
    bool getBlindMode() const override { return blind; }
    void setBlindMode(bool b) override { blind = b; record(b ? "blind on" : "blind off"); }

    // Adds a step whether or not add is set; the flag changes only the log text. currentStep does
    // not follow the new step.
    void recordScene(bool add) override { ++steps; record(add ? "record add" : "record"); }
    bool plusLast = false;
    bool getRecordPlusLast() const override { return plusLast; }
    void setRecordPlusLast(bool v) override { plusLast = v; record(v ? "plusLast on" : "plusLast off"); }
    // Replaces the heading as well, unlike setWindowCaption, so a later captionWithoutSequence
    // builds on the new text. Not logged.
    void setCaption(const std::string& c) override { caption = heading = c; }
    int32_t addUndo() override { record("addUndo"); return 0; }
    // A fixed answer: no undo history is kept, so the result is 1 even when addUndo was never
    // called or clearUndo came before.
    int32_t undo() override { record("undo"); return 1; }
    void clearUndo() override { record("clearUndo"); }
    bool saveSequence(bool doNotAskMe, int32_t to, const std::string& autoPlay, int32_t saveMode,
                      const std::string& name, bool, const std::vector<std::string>& roles = {}) override
    {
        std::string call = std::string("save ") + (doNotAskMe ? "quiet " : "dialog ") + std::to_string(to);
        // The details are added only if one of them differs from its empty or zero value, which
        // keeps plain saves short: "save quiet 3" against "save quiet 3 auto '' mode 1 as 'x' +r"
        // for mode 1, name x and role r. The unnamed flag is not logged, and the save reports
        // success every time.
        if (!autoPlay.empty() || saveMode != 0 || !name.empty() || !roles.empty()) {
            call += " auto '" + autoPlay + "' mode " + std::to_string(saveMode) + " as '" + name + "'";
            for (const std::string& role : roles)
                call += " +" + role;
        }
        record(call);
        return true;
    }

    bool audioMatrix = false;
    void blackOutMyControlledShutters(bool force, bool state, bool, bool) override
    {
        // The state is written only for a forced call; without force the entry is plain "blackout"
        // whatever state says. The last two flags are dropped.
        record(std::string("blackout") + (force ? (state ? " force on" : " force off") : ""));
    }
    void increaseFadeTimeSliderValue() override { record("fade +"); }
    void decreaseFadeTimeSliderValue() override { record("fade -"); }
    void adjustChaserValuesInRealTime(int32_t channel, int32_t value) override
    {
        record("live " + std::to_string(channel) + "=" + std::to_string(value));
    }
    void loadSequence() override { record("loadSequence"); }
    void updateSave() override { record("updateSave"); }
    void startAudioMatrix(const std::string& matrix, int32_t front, int32_t back, int32_t mode) override
    {
        audioMatrix = true;
        record("matrix " + matrix + " " + std::to_string(front) + " " + std::to_string(back) + " " +
               std::to_string(mode));
    }
    bool returnAudioToMatrixStatus() const override { return audioMatrix; }
    void stopAudioMatrix() override { audioMatrix = false; record("matrix stop"); }
    // Logs the number of samples, not their values, and does so whether or not a matrix was
    // started.
    void recieveAudioData(const std::vector<float>& data) override { record("audio " + std::to_string(data.size())); }

    // Step editing: logged; names and commands kept per step.
    std::map<int32_t, std::string> names, commands;
    // returnCollection hands out this same shared pointer, so events a caller adds or removes
    // there are seen here as well, without a log entry.
    SharedEventCollection events = std::make_shared<EventCollection>();
    void insertscene(bool after, bool blackOut) override
    {
        record(std::string(after ? "insert after" : "insert before") + (blackOut ? " blackout" : ""));
    }
    void clkDeleteScene_Click() override { record("delete scene"); }
    void clkCopyScene_Click() override { record("copy scene"); }
    void clkPasteScene_Click() override { record("paste scene"); }
    void updateCurrentSceneValues() override { record("restore scene"); }
    void setAllFadeValues(int32_t box) override { record("all steps box " + std::to_string(box)); }
    void setWaitForGO(bool flag) override { record(flag ? "wait on" : "wait off"); }
    // A second name for the same step replaces the first. Names and commands are kept in their
    // maps without a log entry, so a test reads them back instead.
    void setSceneNameForPlayback(int32_t step, const std::string& name) override { names[step] = name; }
    std::string getSceneNameForPlayback(int32_t step) const override
    {
        // Uses find because operator[] is not available on a const map and would add an empty
        // entry for an unnamed step.
        const auto it = names.find(step);
        return it == names.end() ? std::string() : it->second;
    }
    void setSceneStringLong(const std::string& command, int32_t step) override { commands[step] = command; }
    std::string getSceneStringLong(int32_t step) const override
    {
        const auto it = commands.find(step);
        return it == commands.end() ? std::string() : it->second;
    }
    void recieveEvent(clsEvent& e) override
    {
        // Stored before it is logged, so the collection already holds the event when the entry
        // appears.
        events->push_back(e);
        record("event " + e.eventType);
    }
    SharedEventCollection returnCollection() override { return events; }
    // Derived from the fixture number so that a mixed-up fixture or a swapped pair shows: fixture
    // 3 gives {3, -3}.
    std::pair<int32_t, int32_t> returnCenter(int32_t fixture) override { return {fixture, -fixture}; }

private:
    // Reads number at the moment of the call. It can be const, and so serve the const getters,
    // because it changes the list behind log_ and not the pointer.
    void record(const std::string& call) const { log_->push_back(std::to_string(number) + ":" + call); }
    std::shared_ptr<CallLog> log_;
};

} // namespace brillor::test
