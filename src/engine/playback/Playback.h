#pragma once
// One playback: a sequence held in memory (steps by channels, the timing of every step),
// the counters of the running step and the per-tick engine that holds, delays and
// crossfades the steps into the live levels of the channels the playback owns.
//
// The main window keeps one Playback per playback window, numbered from 1, and calls
// tick(outputTick) on every output tick for each playback whose isRunning is set, before
// the frame is sent, passing the same rising tick count to every playback of that tick.
// Everything else (transport, loading, editing) runs between ticks. What the playback
// needs of the main window, the desk and the other windows comes through PlaybackHost,
// which must outlive it (the constructor already calls it).
//
// Tables: per-channel vectors run 1..channelCount (index 0 unused); per-step vectors
// run 0..stepCapacity(). The step-by-channel values are kept for the channels the steps
// hold only (see StepRows): stepRow(s)[c] reads and writes the value of channel c in
// step s through them, whatever the show's size.

#include "engine/playback/HeldLanes.h"
#include "engine/playback/PlaybackControls.h"
#include "engine/playback/PlaybackHost.h"
#include "engine/playback/PlaybackTransportState.h"
#include "engine/playback/SequenceData.h"
#include "engine/playback/StepRows.h"
#include "engine/playback/clsUndoElements.h"
#include "engine/playback/PlaybackContext.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brillor {

struct FadeKernelInputs;

class clsPalettePreset;
class DeskPresetEvents;

class Playback {
public:
    // Does what the playback window does when it loads: ten steps of room, Auto Trigger,
    // the steps' own fade times, motion fade on, Clear, priority 5.
    Playback(PlaybackContext& context, PlaybackHost& host);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // --- Public variables, read and set directly by the other areas ---
    int32_t myPlaybackNumber = 0;
    // Full path of the loaded sequence, empty = none.
    std::string theSequenceFilename;
    bool useMotionfade = true;                // false: values change only at a step advance
    float fadeFromCurrentFadeUpTime = 0.0f;   // seconds
    float fadeFromCurrentFadeDownTime = 0.0f; // seconds
    bool fadeFromCurrentScene = false;
    bool forceFadeIn = false;
    bool useSequenceFadeTime = true;          // false: delays and follow count as 0
    bool stopAndClearAfterFadeOut = false;    // a fade-out runs; its end clears the playback
    std::string PlaybackAlias;
    std::string originalHeading;
    bool wasIVisible = false;
    std::string livePlaybackName;
    bool overRideCrossFadeTimes = false;
    bool iAmLivePlayback = false;
    bool alteredPlayback = false;

    // --- Per-step tables, 0..stepCapacity() ---
    std::vector<std::string> sceneNames;
    std::vector<float> fadeUpTimes, fadeDownTimes;
    std::vector<float> originalFadeUpTimes, originalFadeDownTimes;
    std::vector<float> delayUpTimes, delayDownTimes;
    std::vector<float> followTimes;
    std::vector<float> stepFadeTime;
    std::vector<Flag> waitForGo;
    std::vector<int32_t> nextScene;           // 0 = the next in order
    // A sequence loaded with its own fade times off runs with the waits, jumps and times
    // the playback held and no commands; the file's timing records stay here (step s at
    // [s - 1]) so that saving the sequence again writes them back. Empty otherwise.
    std::vector<SequenceStep> keptFileTimings;
    std::vector<std::string> stepCommands;

    // --- Step values ---
    int32_t stepCapacity() const { return stepCapacity_; }
    bool validStep(int32_t step) const { return step >= 0 && step <= stepCapacity_; }
    // Value of a channel in a step; 0 outside the table.
    int32_t stepValue(int32_t channel, int32_t step) const;
    // Stores a value; ignored outside the table.
    void setStepValue(int32_t channel, int32_t step, int32_t value);
    // setStepValue(channel, firstStep + i, values[i]) for every i below count, in one pass.
    void setStepColumn(int32_t channel, int32_t firstStep, const int32_t* values, int32_t count);
    // The row of a step (index by channel, 1..channelCount); step must be valid. Asking for
    // a writable row counts as an edit of the steps: the held channels are listed again.
    StepRowRef stepRow(int32_t step)
    {
        heldDirty_ = true;
        return StepRowRef(steps_, step);
    }
    ConstStepRow stepRow(int32_t step) const { return ConstStepRow(steps_, step); }
    // The row is about to take values across the whole show (the look a fade from the
    // current output starts from, a fade-out's target): it is held whole for a while rather
    // than giving every channel of the show a place in every step.
    void spreadStepRow(int32_t step)
    {
        if (validStep(step))
            steps_.spreadRow(step);
    }
    // Stores values[i] in channel first + i of a step for every i below count whose
    // written[i] is set, as many writes through stepRow(step) would, in one pass.
    void storeStepValues(int32_t step, int32_t first, const int32_t* values, const uint8_t* written, int32_t count)
    {
        heldDirty_ = true;
        if (validStep(step))
            steps_.setSpan(step, first, values, written, count);
    }
    // Gives these channels (ascending) a place in every step at once, before a load stores
    // values in them step after step.
    void reserveStepChannels(const std::vector<int32_t>& channels) { steps_.addColumns(channels); }
    // The stored values, for their size; and the row length (channelCount + 1).
    const StepRows& stepRows() const { return steps_; }
    std::size_t stepValueBytes() const { return steps_.valueBytes(); }
    int32_t stepRowLength() const { return rowLength_; }
    int32_t tableChannelCount() const { return rowLength_ - 1; }

    // --- Per-channel tables, 1..channelCount ---
    std::vector<Flag> channelInSequence;
    // The faded value of a channel, unscaled. Kept in the lanes of the held channels (see
    // HeldLanes): a channel off the list reads 0, and a value other than 0 stored here puts
    // the channel in the walk.
    LaneValues currentChannelValues{lanes_, LaneValues::Column::current};
    // Per-tick change of a faded channel: positive (or 0) for a rising channel, which moves
    // with the fade-up phase; negative for a falling one, which moves with the fade-down
    // phase. One value serves both directions, so the tick reads one value per channel.
    LaneValues stepIncrement{lanes_, LaneValues::Column::increment};
    std::vector<int32_t> fadeFromCurrentBackup;
    std::vector<Flag> fadeOutStacked;
    std::vector<Flag> myBlackoutChannels;

    // --- Scalars ---
    int32_t playbackPriority = 5;
    int32_t stepCount = 0;
    int32_t sequenceUniverseCount = 0;
    int32_t currentStep = 0;
    int32_t nextStep = 1;
    int32_t previousStep = 0;
    float fadeUpTicks = 0, fadeDownTicks = 0, delayUpTicks = 0, delayDownTicks = 0, followTicks = 0;
    int32_t fadeUpCount = 0, fadeDownCount = 0, delayUpCount = 0, delayDownCount = 0, followCount = 0;
    bool delayUpDone = false, delayDownDone = false, followDone = false;
    int32_t ticksPerSecond = 20;
    float masterScale = 1.0f;                 // grand master x playback dimmer, 0..1
    bool proportionalDimmer = false;
    bool isRunning = false;
    bool autoGo = true;                       // Auto Trigger and Audio
    bool singleStep = false;
    bool manualCrossfadeActive = false;
    bool blindMode = false;
    bool shuttersOpen = true;
    bool recordPlusLast = false;
    bool forceBpmFadeTime = false;
    bool fadeFromCurrentActive = false;
    int32_t fadeFromCurrentStep = 0;
    bool stepGridClicked = false;
    bool addingStep = false;
    bool mainDeskLinked = false;
    int16_t mainDeskIndex = 1;
    int32_t loadStamp = 0;                    // stamp of this playback's blind values

    // --- Window state that the engine drives (the view shows it) ---
    int16_t sliderDimmer = 100;               // the playback dimmer fader, whole percent
    int32_t vsliderFadeTime = 1000;           // the master fade-time slider
    bool visible = false;                     // the playback window is shown
    std::string lblStepNumber = "0";          // the window's step label

    // The transport strip's selected trigger option and the jumps kept while running backwards.
    PlaybackTransportState transport;

    // The window's fade-time, tap, blackout and effect controls.
    PlaybackControls controls;

    // Undo snapshots of the steps, newest last.
    std::vector<clsUndoElements> undoStack;

    // --- Sizing and numbering ---
    void setMyPlayBackNumber(int32_t number);
    void setMaxSequenceSteps(int32_t steps);
    // Sizes the step tables to 0..count + 5 and the channel tables to the show's channel
    // count, keeping what fits; a changed channel count starts the step values afresh.
    void reDimForStepCount(int32_t count);
    // The bytes that the tables reDimForStepCount(count) sizes take in a show of that many
    // channels when the steps hold values in `heldChannels` of them, so that a load can
    // judge a sequence before anything is sized for it.
    static std::uintmax_t tableBytesFor(int32_t channelCount, int32_t count, int32_t heldChannels);

    // --- Clearing ---
    void clearLoadedSequence();
    void clearsequence();
    // The engine side of Clear: stop, back to step 0, zero the playback's own channels.
    void clear();
    void clearValues();
    // Gives back every channel this playback owns.
    void releaseAllMyChannels();

    // --- Running state and accessors ---
    bool getTimerStatus() const { return isRunning; }
    void setTimerStatus() { isRunning = !isRunning; }
    void setFadeStatus(bool status) { fadeFromCurrentScene = status; }
    void setCurrentStep(int32_t step);
    int32_t returnMyPlayBackPriority() const { return playbackPriority; }
    bool returnMyBlackOutStatus() const { return shuttersOpen; }
    int32_t returnMyCurrentStep() const { return currentStep; }
    int32_t getCurrentStep() const { return currentStep; }
    int32_t returnMyNextStep() const { return nextStep; }
    int32_t getNextStep() const { return nextStep; }
    bool returnCurrentAutoGO() const;
    std::string returnCurrentSequence(bool overRide) const;
    // "3:10": the current step and the step count.
    std::string stepLabelText() const;

    // --- Held channels ---
    // The channels this playback's tick can move or write, ascending: those of its sequence,
    // those it owns, and those with a step value, a fade value or an increment that is not
    // 0. Every other channel is left alone by the tick, the step output and the fade
    // preparation, so they walk only this list. It is listed again from every row, on first
    // use, after a writable stepRow, a load or refresh (a new loadStamp), a new channel
    // count or an undo; setStepValue, moveStepRows, a new step count and a newly read row
    // outside the steps read only the values and rows they touch. Code that hands channels
    // to this playback otherwise (sets channelOwner or channelInSequence, or a fade value)
    // calls heldChannelsChanged(), which lists again from the rows' marks. It shrinks after a
    // step is written, the fade to the next step prepared or the values cleared: a channel
    // whose fade (from the current look, say) has ended at 0, with no increment, no step
    // value, not owned and not in the sequence, leaves the list.
    void heldChannelsChanged()
    {
        heldRebuildDue_ = true;
        laneFlagsDue_ = true;
    }
    const std::vector<int32_t>& heldChannels();
    // A new loadStamp (the stamp of this playback's blind values) for a refresh that wrote
    // its steps through setStepValue alone and told heldChannelsChanged() of the channels it
    // handed over: the list, which followed those writes, stands.
    void restampKeepingHeldChannels(int32_t stamp)
    {
        const bool standing = rowMarksCurrent();
        loadStamp = stamp;
        if (standing)
            heldLoadStamp_ = stamp;
    }
    // The lanes of the held channels: lane k is channel heldChannels()[k].
    HeldLanes& heldLanes() { return lanes_; }
    // Moves the rows of steps from..to (inclusive) `by` steps (+1 or -1) in one block, and
    // empties the row of one step. The held list follows the moved rows without reading the
    // others.
    void moveStepRows(int32_t from, int32_t to, int32_t by);
    void clearStepRow(int32_t step);
    // Lists every channel of the show instead: the dense walk, kept as the reference the
    // held-channel walk is checked against.
    void walkEveryChannel(bool every)
    {
        walkEveryChannel_ = every;
        heldDirty_ = true;
    }

    // --- Engine ---
    // One output tick. The main window passes its count of output ticks, so that the
    // playbacks of one tick share one reading of the per-channel tests; without it the
    // playback reads them itself.
    void tick(uint64_t outputTick);
    void tick();
    void calculateStepFadeValues();
    void advanceStep(bool skipOutput);

    // --- Master scale and playback dimmer ---
    void dimmerScrolled();                    // the operator moved sliderDimmer
    void changeDimmerValue(int32_t theValue);
    void setTheSliderValue(int32_t theValue, bool fromProportionalMidi);
    void changeGrandMaster();
    float getSliderValue() const { return masterScale; }
    int32_t getDimmerValue() const { return sliderDimmer; }

    // --- Colour mixers ---
    bool applyDimmerToColorMixers(int32_t fixture);
    void updateColorMixers();

    // --- Undo ---
    void addUndo();                           // snapshot before an edit (none without steps)
    bool undo();                              // false when there is nothing to undo
    void clearUndo() { undoStack.clear(); }

    PlaybackContext& context() { return context_; }
    PlaybackHost& host() { return host_; }

    // --- Step editing (recording, editing, undo and preset events; see StepRecording.h,
    // StepEditing.h, StepValues.h, PlaybackEvents.h) ---
    // The playback's own preset engine object with its event list, created on first use.
    clsPalettePreset& eventPresetCls();
    // The desk's preset events (the context's, or this playback's own where none is given).
    DeskPresetEvents& deskPresetEvents();
    // Snapshots on the undo stack.
    int32_t undoCount() const { return static_cast<int32_t>(undoStack.size()); }
    // Makes room for steps 0..step + 1 at least, keeping everything; never shrinks.
    void ensureStepRoom(int32_t step);
    // Called after every edit that changes which channels the steps hold or their values
    // (record, re-store, insert, delete, paste, a value set from elsewhere, undo): the
    // held channels are listed again.
    void sequenceChannelsChanged() { heldChannelsChanged(); }

    // The show's class bytes as this tick reads them, or as they are between ticks, without
    // the hold bit (see ChannelClasses).
    const Flag* channelClasses();

private:
    bool isCurrentPlayback() const { return context_.show.currentPlayback == myPlaybackNumber; }
    void ensureChannelTables();
    void computeMasterScale();
    void applyFadeStep();
    void updateFineChannels();
    // The indexes of the fine-channel fixtures whose coarse channels this playback holds,
    // made again after a new layout of the lanes or a repatch.
    const std::vector<uint32_t>& myFineCandidates(const ChannelClasses& tables);
    void endFadeOut();
    // Step times of the current step as tick lengths; false when there is no current step.
    bool computeStepLengths();
    // Writes the current step's values (owned channels into the live levels) and, when asked,
    // the increments of the fade towards the next step.
    void writeStep(bool prepareNext);
    void recordFirstStep();
    // The row of the fade from the current output gets back what it held before that fade.
    void restoreFadeFromCurrentBackup();
    void rewriteDimmerChannels();
    void logOnce(const std::string& text);
    void runTick();
    // How a tick ended: held (follow), after a fade step that did not end the transition,
    // after an advance, or with the end of a fade-out (the playback cleared).
    enum class TickEnd { held, faded, advanced, fadeOutEnded };
    TickEnd runTickPhases();
    // The blind record of a tick that is over: what each channel of the sequence shows,
    // unscaled; after a fade step, a complete fade shows its target.
    void recordBlindValues(bool afterFade);
    // The fade kernel's tables and state for this tick over the channels held.
    FadeKernelInputs fadeKernelInputs(const std::vector<int32_t>& held, bool motion);
    // What the tick reads from the show: that of the running output tick, else read afresh.
    ChannelClasses& tickTables();
    void listHeldChannels();
    // The lanes' flags follow the class bytes and channelInSequence (read again after a
    // new layout, a changed class byte or a change of the sequence's channels).
    void refreshLaneFlags(const Flag* classes);
    // The lanes' targets hold row `step`'s values (read again after an edit or a new layout).
    void refreshLaneTargets(int32_t step);
    // The rows' marks and the list follow a new step count or newly read rows, reading only
    // the rows whose part changed; rebuildHeldChannels lists again from the marks alone.
    void remarkChangedRows();
    void rebuildHeldChannels();
    bool rowMarksCurrent() const
    {
        return !heldDirty_ && heldLoadStamp_ == loadStamp && heldRowLength_ == rowLength_;
    }
    // The mark a value in a step's row gives under the last listing's steps.
    Flag rowMark(int32_t step) const;
    void markRow(int32_t step);
    void pruneHeldChannels();
    // Something in this playback can still change the channel or write it (the listing rule).
    bool mayChange(int32_t channel) const;
    // Every channel covered by the rows' marks that mayChange (or every one, for the dense
    // walk), ascending.
    std::vector<int32_t> channelsThatMayChange();
    // Rows 1..stepCount are the sequence's steps. Every other row is no step of it: step 0
    // holds the look a fade from the current output starts from (and keeps it after the
    // fade), the spare step after the last holds a fade-out's target (and keeps it after
    // the playback is cleared), and steps past it keep what a shorter sequence left behind.
    // Such a row is read only while it is the current or the next step, and its values hold
    // a channel in the list only then. The step such a row is read as, or kNoRowRead.
    static constexpr int32_t kNoRowRead = -1;
    int32_t rowReadOutside(int32_t step) const
    {
        return (step >= 1 && step <= stepCount) || step < 0 || step > stepCapacity_ ? kNoRowRead : step;
    }
    const int32_t* rowAt(int32_t step) const { return steps_.denseRow(step); }

    PlaybackContext& context_;
    PlaybackHost& host_;
    int32_t stepCapacity_ = -1;
    int32_t rowLength_ = 1;
    StepRows steps_;
    ChannelClasses* tickTables_ = nullptr; // set while a tick runs
    HeldLanes lanes_; // the held channels, in channel order once listed
    int32_t targetRow_ = -1;
    uint64_t targetStepsVersion_ = 0;
    uint64_t targetLayout_ = UINT64_MAX;
    uint64_t laneFlagsLayout_ = UINT64_MAX;
    uint64_t laneFlagsGeneration_ = UINT64_MAX;
    bool laneFlagsDue_ = true;
    // What a dimmer rewrite does for each held channel, lane by lane, kept while the lanes
    // and the patch stay as they were (see dimmerTargets()): > 0 the dimmer channel of its
    // untyped fixture, < 0 its typed fixture (minus its number), 0 nothing. The lanes of
    // roles without their fixture are listed apart.
    std::vector<uint32_t> myFineCandidates_;
    uint64_t fineLayout_ = UINT64_MAX;
    uint64_t fineCandidatesVersion_ = UINT64_MAX;
    std::vector<int32_t> dimmerTargets_;
    std::vector<std::size_t> unmappedLanes_;
    PatchStamp dimmerTargetsStamp_;
    uint64_t dimmerTargetsLayout_ = UINT64_MAX;
    const std::vector<int32_t>& dimmerTargets();
    // A fixture's dimmer and colour channels that this playback owns rewritten from its
    // values and the master scale; `dimmer` as ChannelClasses::fixtureDimmers gives it.
    void dimFixture(int32_t fixture, int32_t dimmer);
    bool heldDirty_ = true;
    bool heldPruneDue_ = false;
    bool heldRebuildDue_ = false; // the rows' marks stand; something else the list reads changed
    // Per channel, since the last listing: a step of the sequence held a value in it, a row
    // outside the sequence read as the current or next step did, another row did. Edits
    // between listings only add marks: a mark may outlive its value until the next full
    // listing, which keeps a channel in the walk a little longer, never too short.
    static constexpr Flag kStepMark = 1, kReadRowMark = 2, kOtherRowMark = 4;
    std::vector<Flag> rowMarks_;
    int32_t heldStepCount_ = 0;                 // stepCount when the list was made
    int32_t heldReadCurrent_ = kNoRowRead;      // rowReadOutside(currentStep) then
    int32_t heldReadNext_ = kNoRowRead;         // rowReadOutside(nextStep) then
    bool walkEveryChannel_ = false;
    int32_t heldLoadStamp_ = 0;   // loadStamp when the list was made
    int32_t heldRowLength_ = 0;   // rowLength_ when the list was made
    std::set<std::string> loggedErrors_;
    std::shared_ptr<clsPalettePreset> eventPresetCls_;
    std::shared_ptr<DeskPresetEvents> ownDeskEvents_; // only without a desk in the context
};

} // namespace brillor
