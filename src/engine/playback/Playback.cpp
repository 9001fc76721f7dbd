#include "engine/playback/Playback.h"

#include "engine/playback/ColourMixerDimming.h"
#include "engine/playback/FadeKernel.h"
#include "engine/playback/MasterScale.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace brillor {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Texts joined by appending (GCC 12 warns falsely on chains of operator+ at -O2).
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

template <typename T>
void resizeTo(std::vector<T>& table, std::size_t size)
{
    table.resize(size);
}

} // namespace

Playback::Playback(PlaybackContext& context, PlaybackHost& host) : context_(context), host_(host)
{
    lanes_.recordBlindInto(context_.show.pendingBlindRecords);
    reDimForStepCount(10);
    autoGo = true;
    useSequenceFadeTime = true;
    useMotionfade = true;
    clear();
    playbackPriority = 5;
}

// ---------------------------------------------------------------------------------------
// Sizing and numbering

int32_t Playback::stepValue(int32_t channel, int32_t step) const
{
    if (!validStep(step) || channel < 1 || channel >= rowLength_)
        return 0;
    return steps_.get(step, channel);
}

void Playback::setStepValue(int32_t channel, int32_t step, int32_t value)
{
    if (!validStep(step) || channel < 1 || channel >= rowLength_)
        return;
    steps_.set(step, channel, value);
    if (value == 0)
        return;
    if (rowMarksCurrent() && static_cast<std::size_t>(channel) < rowMarks_.size()) {
        rowMarks_[static_cast<std::size_t>(channel)] |= rowMark(step);
        heldRebuildDue_ = true;
    } else {
        heldDirty_ = true;
    }
}

void Playback::setStepColumn(int32_t channel, int32_t firstStep, const int32_t* values, int32_t count)
{
    if (channel < 1 || channel >= rowLength_)
        return;
    // Only the steps inside the table, as setStepValue keeps to them.
    if (firstStep < 0) {
        values -= firstStep;
        count += firstStep;
        firstStep = 0;
    }
    count = std::min(count, stepCapacity_ - firstStep + 1);
    if (count <= 0)
        return;
    steps_.setColumn(channel, firstStep, values, count);
    const bool marksStand = rowMarksCurrent() && static_cast<std::size_t>(channel) < rowMarks_.size();
    for (int32_t i = 0; i < count; ++i) {
        if (values[i] == 0)
            continue;
        if (marksStand) {
            rowMarks_[static_cast<std::size_t>(channel)] |= rowMark(firstStep + i);
            heldRebuildDue_ = true;
        } else {
            heldDirty_ = true;
            break;
        }
    }
}

void Playback::setMyPlayBackNumber(int32_t number)
{
    if (number >= 1 && number <= 8) {
        mainDeskLinked = true;
        mainDeskIndex = static_cast<int16_t>(number);
    } else {
        mainDeskIndex = 1;
    }
    myPlaybackNumber = number;
    vsliderFadeTime = 1000;
    proportionalDimmer = false;
    visible = false; // the window is parked until the main window shows it
}

void Playback::setMaxSequenceSteps(int32_t steps)
{
    stepCount = steps;
    reDimForStepCount(steps);
}

std::uintmax_t Playback::tableBytesFor(int32_t channelCount, int32_t count, int32_t heldChannels)
{
    const auto steps = static_cast<std::uintmax_t>(std::max(count, 0)) + 6;
    const auto channels = static_cast<std::uintmax_t>(std::max(channelCount, 0)) + 1;
    const auto held = static_cast<std::uintmax_t>(std::clamp(heldChannels, 0, std::max(channelCount, 0)));
    const std::uintmax_t perStep = 2 * sizeof(std::string) + 8 * sizeof(float) + sizeof(Flag) + sizeof(int32_t);
    // By channel of the show: the flag tables, the fade-from-current backup, the rows'
    // column and mark of each channel, the lanes' index and the two rows read by channel.
    const std::uintmax_t perChannel = 4 * sizeof(Flag) + 5 * sizeof(int32_t);
    // By held channel: its lane (channel, value, increment, target).
    const std::uintmax_t perHeld = 4 * sizeof(int32_t);
    // The steps store a byte per held channel; the look a fade from the current output
    // starts from and a fade-out's target are held as whole rows of 32-bit values.
    return steps * perStep + steps * held * sizeof(uint8_t) + 2 * channels * sizeof(int32_t) + channels * perChannel +
           held * perHeld;
}

void Playback::reDimForStepCount(int32_t count)
{
    count = std::max(count, 0);
    const int32_t capacity = count + 5;
    const auto steps = static_cast<std::size_t>(capacity) + 1;
    for (auto* table : {&sceneNames, &stepCommands})
        resizeTo(*table, steps);
    for (auto* table : {&fadeUpTimes, &fadeDownTimes, &originalFadeUpTimes, &originalFadeDownTimes, &delayUpTimes,
                        &delayDownTimes, &followTimes, &stepFadeTime})
        resizeTo(*table, steps);
    resizeTo(waitForGo, steps);
    resizeTo(nextScene, steps);

    const int32_t rowLength = std::max(context_.show.channelCount, 0) + 1;
    const auto channels = static_cast<std::size_t>(rowLength);
    // Another channel count (universes added or a show of another size): channel numbers
    // are absolute, so each kept step keeps the values of the channels that remain; a
    // playback running through "Add Universe" goes on as it was.
    steps_.reshape(static_cast<int32_t>(steps), rowLength);
    rowLength_ = rowLength;
    for (auto* table : {&channelInSequence, &fadeOutStacked, &myBlackoutChannels})
        resizeTo(*table, channels);
    lanes_.reshape(rowLength);
    resizeTo(fadeFromCurrentBackup, channels);
    stepCapacity_ = capacity;
    heldDirty_ = true;
    // Steps beyond the new room are gone (the room keeps one spare step after the last).
    stepCount = std::min(stepCount, capacity - 1);

    if (stepCount == 0)
        recordFirstStep();
}

void Playback::ensureChannelTables()
{
    if (rowLength_ != context_.show.channelCount + 1)
        reDimForStepCount(std::max(stepCount, stepCapacity_ - 5));
}

// The least of recording a first step: step 1 becomes current and holds the live levels
// of the channels this playback owns. Like a plain record into an empty playback it adds
// no step: the playback still counts none, so the desk's Save and the other "nothing
// recorded yet" tests record the live look into it.
void Playback::recordFirstStep()
{
    if (currentStep < 1) {
        currentStep = 1;
        autoGo = true;
    }
    if (!validStep(currentStep))
        return;
    const auto& show = context_.show;
    auto row = stepRow(currentStep);
    // A playback without its number yet (one being made) owns nothing: the free channels,
    // whose owner is 0, are not its own.
    const int32_t n = myPlaybackNumber < 1 ? 0
                                           : std::min<int32_t>(tableChannelCount(),
                                                               static_cast<int32_t>(show.channelOwner.size()) - 1);
    for (int32_t c = 1; c <= n; ++c)
        if (show.channelOwner[static_cast<std::size_t>(c)] == myPlaybackNumber)
            row[c] = show.dmxLevels[static_cast<std::size_t>(c)];
    auto& name = sceneNames[static_cast<std::size_t>(currentStep)];
    if (name.empty())
        name = joined({"Scene ", std::to_string(currentStep)});
}

// ---------------------------------------------------------------------------------------
// Clearing

void Playback::clearLoadedSequence()
{
    ensureChannelTables();
    auto& show = context_.show;
    const int32_t last = std::min(stepCount, stepCapacity_);
    // The channels to empty are the same in every step: found once, not once a step (a long
    // sequence on a big show would walk every channel of the show a thousand times).
    std::vector<int32_t> mine;
    if (last >= 1)
        for (int32_t c = 1; c <= show.channelCount; ++c)
            if (show.spotlightChannel[static_cast<std::size_t>(c)] == 0 &&
                show.channelOwner[static_cast<std::size_t>(c)] == myPlaybackNumber)
                mine.push_back(c);
    for (int32_t s = 1; s <= last; ++s) {
        auto row = stepRow(s);
        for (const int32_t c : mine)
            row[c] = 0;
        const auto i = static_cast<std::size_t>(s);
        fadeUpTimes[i] = fadeDownTimes[i] = delayUpTimes[i] = delayDownTimes[i] = followTimes[i] = stepFadeTime[i] = 0;
        sceneNames[i].clear();
        stepCommands[i].clear();
        waitForGo[i] = 0;
        nextScene[i] = 0;
    }
    stepCount = 0;
    currentStep = 0;
    keptFileTimings.clear();
    fadeFromCurrentScene = false;
    theSequenceFilename.clear();
    fadeFromCurrentActive = false;
    shuttersOpen = true;
    host_.refreshDeskStepTimes(myPlaybackNumber);
    host_.reapplyDeskFadeTime();
    recordPlusLast = false;
    playbackPriority = 5;
    loadStamp = context_.takeLoadStamp();
    host_.sequenceCleared(myPlaybackNumber);
    alteredPlayback = false;
    iAmLivePlayback = false;
}

void Playback::clearsequence()
{
    clearLoadedSequence();
    clear();
    releaseAllMyChannels();
    clearUndo();
}

void Playback::clear()
{
    host_.turnOffWingIndicators();
    isRunning = false;
    recordPlusLast = false;
    lblStepNumber.assign(1, '0');
    host_.showDeskStep("0");
    currentStep = 0;
    nextStep = 1;
    clearValues();
    calculateStepFadeValues();
    updateColorMixers();
    singleStep = false;
}

void Playback::clearValues()
{
    ensureChannelTables();
    auto& show = context_.show;
    // Owner 0 is nobody: a playback not numbered yet (a window just made) sets its own
    // values only, and leaves the levels and live-edit marks set by hand on the channels no
    // playback owns (a fog hit, the programmer).
    const bool numbered = myPlaybackNumber != 0;
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (show.channelOwner[i] != myPlaybackNumber || show.spotlightChannel[i] != 0)
            continue;
        const bool middle = show.channelFunction[i] == "pan" || show.channelFunction[i] == "tilt";
        currentChannelValues[i] = middle ? 128.0f : 0.0f;
        if (!numbered)
            continue;
        show.dmxLevels[i] = middle ? 128 : 0;
        show.chaserRecordMarks[i] = 0;
    }
    heldPruneDue_ = true;
    context_.channelClasses.invalidateHolds();
    changeDimmerValue(100);
}

void Playback::releaseAllMyChannels()
{
    ensureChannelTables();
    auto& show = context_.show;
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (show.channelOwner[i] == myPlaybackNumber) {
            if (show.spotlightChannel[i] != 0 && show.blackedOutChannel[i] != 0 && myBlackoutChannels[i] == 0)
                show.spotlightChannel[i] = 0;
            if (show.spotlightChannel[i] == 0) {
                show.channelOwner[i] = 0;
                channelInSequence[i] = 0;
                show.dmxLevels[i] = (show.channelFunction[i] == "pan" || show.channelFunction[i] == "tilt") ? 128 : 0;
            }
        }
        show.blindValues[i] = 0;
        show.blindValueStamps[i] = 0;
    }
    context_.channelClasses.invalidateHolds();
    laneFlagsDue_ = true; // channels left the sequence
    blindMode = false;
    iAmLivePlayback = false;
    alteredPlayback = false;
    livePlaybackName.clear();
    originalHeading = joined({"Playback : ", std::to_string(myPlaybackNumber)});
}

// ---------------------------------------------------------------------------------------
// Running state and accessors

void Playback::setCurrentStep(int32_t step)
{
    currentStep = step;
    host_.refreshDeskStepTimes(myPlaybackNumber);
}

bool Playback::returnCurrentAutoGO() const
{
    return validStep(currentStep) && waitForGo[static_cast<std::size_t>(currentStep)] != 0;
}

std::string Playback::returnCurrentSequence(bool overRide) const
{
    if (stopAndClearAfterFadeOut && !overRide)
        return {};
    return theSequenceFilename;
}

std::string Playback::stepLabelText() const
{
    return joined({std::to_string(currentStep), ":", std::to_string(stepCount)});
}

void Playback::logOnce(const std::string& text)
{
    if (loggedErrors_.insert(text).second)
        host_.logEngineError(text);
}

// ---------------------------------------------------------------------------------------
// Engine

ChannelClasses& Playback::tickTables()
{
    if (tickTables_)
        return *tickTables_;
    return context_.channelClasses.current(context_.show);
}

const Flag* Playback::channelClasses()
{
    return tickTables().classes();
}

const std::vector<int32_t>& Playback::heldChannels()
{
    if (!rowMarksCurrent()) {
        listHeldChannels();
        return lanes_.channels();
    }
    // A value stored in a channel off the list gave it a lane at the end: the lanes are laid
    // out in channel order again.
    if (!lanes_.ordered())
        heldRebuildDue_ = true;
    if (heldStepCount_ != stepCount || heldReadCurrent_ != rowReadOutside(currentStep) ||
        heldReadNext_ != rowReadOutside(nextStep))
        remarkChangedRows();
    if (heldRebuildDue_)
        rebuildHeldChannels();
    else if (heldPruneDue_)
        pruneHeldChannels();
    return lanes_.channels();
}

Flag Playback::rowMark(int32_t step) const
{
    if (step >= 1 && step <= heldStepCount_)
        return kStepMark;
    return step == heldReadCurrent_ || step == heldReadNext_ ? kReadRowMark : kOtherRowMark;
}

void Playback::markRow(int32_t step)
{
    if (step < 0 || step > stepCapacity_)
        return;
    const Flag mark = rowMark(step);
    Flag* rows = rowMarks_.data();
    const auto n = static_cast<int32_t>(rowMarks_.size());
    steps_.forEachValue(step, [&](int32_t c, int32_t) {
        if (c < n)
            rows[c] |= mark;
    });
}

// The rows read outside the sequence are marked afresh (their marks come from them alone);
// the rows that joined or left the steps, and those that were read, take their new part.
void Playback::remarkChangedRows()
{
    const int32_t oldCount = heldStepCount_;
    const int32_t oldCurrent = heldReadCurrent_;
    const int32_t oldNext = heldReadNext_;
    heldStepCount_ = stepCount;
    heldReadCurrent_ = rowReadOutside(currentStep);
    heldReadNext_ = rowReadOutside(nextStep);
    for (Flag& mark : rowMarks_)
        mark &= static_cast<Flag>(~kReadRowMark);
    for (const int32_t step : {oldCurrent, oldNext, heldReadCurrent_, heldReadNext_})
        markRow(step);
    for (int32_t step = std::min(oldCount, stepCount) + 1; step <= std::max(oldCount, stepCount); ++step)
        markRow(step);
    heldRebuildDue_ = true;
}

void Playback::rebuildHeldChannels()
{
    lanes_.relane(channelsThatMayChange());
    heldRebuildDue_ = false;
    heldPruneDue_ = false;
}

// mayChange for every channel the rows' marks cover, as whole-table passes the compiler
// vectorises rather than a test channel by channel: the marks, the sequence's channels and
// the owned ones by table, then the lanes with a fade value or an increment.
std::vector<int32_t> Playback::channelsThatMayChange()
{
    const std::size_t n = rowMarks_.size();
    std::vector<int32_t> listed;
    listed.reserve(static_cast<std::size_t>(lanes_.count()));
    if (walkEveryChannel_) {
        for (std::size_t c = 1; c < n; ++c)
            listed.push_back(static_cast<int32_t>(c));
        return listed;
    }
    std::vector<uint8_t> keep(n, 0);
    const Flag* marks = rowMarks_.data();
    const Flag* inSequence = channelInSequence.data();
    const int16_t* owner = context_.show.channelOwner.data();
    const auto me = static_cast<int16_t>(myPlaybackNumber);
    constexpr Flag kHolds = kStepMark | kReadRowMark;
    uint8_t* k = keep.data();
    for (std::size_t c = 1; c < n; ++c)
        k[c] = static_cast<uint8_t>((marks[c] & kHolds) | inSequence[c] | (owner[c] == me ? 1 : 0));
    const std::vector<int32_t>& lanes = lanes_.channels();
    const float* current = std::as_const(lanes_).currents();
    const float* increments = lanes_.increments();
    for (std::size_t l = 0; l < lanes.size(); ++l)
        if ((current[l] != 0.0f || increments[l] != 0.0f) && static_cast<std::size_t>(lanes[l]) < n)
            k[lanes[l]] = 1;
    for (std::size_t c = 1; c < n; ++c)
        if (k[c] != 0)
            listed.push_back(static_cast<int32_t>(c));
    return listed;
}

void Playback::moveStepRows(int32_t from, int32_t to, int32_t by)
{
    if (from > to)
        return;
    steps_.moveRows(from, to, by);
    if (!rowMarksCurrent())
        return;
    // A row that stays among the steps (or among the other rows) keeps its marks; only one
    // that crossed into another part is read.
    for (int32_t step = from; step <= to; ++step)
        if (rowMark(step) != rowMark(step + by))
            markRow(step + by);
    heldRebuildDue_ = true;
}

void Playback::clearStepRow(int32_t step)
{
    steps_.clearRow(step);
}

void Playback::listHeldChannels()
{
    const auto& show = context_.show;
    const int32_t n = std::min<int32_t>(tableChannelCount(), static_cast<int32_t>(show.channelOwner.size()) - 1);
    // One mark per channel for the step rows (see rowReadOutside); the other tables are
    // read per channel.
    heldStepCount_ = stepCount;
    heldReadCurrent_ = rowReadOutside(currentStep);
    heldReadNext_ = rowReadOutside(nextStep);
    rowMarks_.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    // A full listing is also where the stored rows settle: a row spread for a fade from the
    // current output folds back into the sequence's channels once that fade is over, and
    // channels no step holds any more give up their place.
    steps_.settle([this](int32_t step) {
        return (fadeFromCurrentActive && step == fadeFromCurrentStep) || step < 1 || step > stepCount;
    });
    Flag* rows = rowMarks_.data();
    // The sequence's steps in one block pass (a spread one value by value), then the few
    // rows outside them one by one.
    const int32_t lastStep = std::min(stepCount, stepCapacity_);
    steps_.forEachColumnInUse(1, lastStep, [&](int32_t c) {
        if (c <= n)
            rows[c] |= kStepMark;
    });
    for (int32_t step = 0; step <= stepCapacity_; ++step) {
        const bool inSteps = step >= 1 && step <= lastStep;
        if (inSteps && !steps_.isSpread(step))
            continue;
        const Flag mark = inSteps                                               ? kStepMark
                          : step == heldReadCurrent_ || step == heldReadNext_ ? kReadRowMark
                                                                              : kOtherRowMark;
        steps_.forEachValue(step, [&](int32_t c, int32_t) {
            if (c <= n)
                rows[c] |= mark;
        });
    }
    lanes_.relane(channelsThatMayChange());
    heldDirty_ = false;
    heldPruneDue_ = false;
    heldRebuildDue_ = false;
    heldLoadStamp_ = loadStamp;
    heldRowLength_ = rowLength_;
}

// Only what was listed can leave: the rows' marks stand from the last listing (a step value
// can become non-zero only through an edit, which lists again), and a channel whose tables
// are all 0 now is one the tick, the step output and the fade preparation leave as it is.
void Playback::pruneHeldChannels()
{
    heldPruneDue_ = false;
    if (walkEveryChannel_)
        return;
    lanes_.retain([this](int32_t c) { return mayChange(c); });
}

bool Playback::mayChange(int32_t c) const
{
    const auto i = static_cast<std::size_t>(c);
    return (rowMarks_[i] & (kStepMark | kReadRowMark)) != 0 || channelInSequence[i] != 0 || context_.show.channelOwner[i] == myPlaybackNumber ||
           lanes_.current(c) != 0.0f || lanes_.increment(c) != 0.0f;
}

void Playback::refreshLaneFlags(const Flag* classes)
{
    const uint64_t generation = tickTables().generation();
    // The dense walk, the reference the lists are checked against, reads them every tick.
    if (!walkEveryChannel_ && !laneFlagsDue_ && laneFlagsLayout_ == lanes_.layoutVersion() &&
        laneFlagsGeneration_ == generation)
        return;
    const std::vector<int32_t>& channels = lanes_.channels();
    uint8_t* flags = lanes_.flags();
    const Flag* inSequence = channelInSequence.data();
    for (std::size_t k = 0; k < channels.size(); ++k) {
        const auto c = static_cast<std::size_t>(channels[k]);
        flags[k] = static_cast<uint8_t>(classes[c] | (inSequence[c] != 0 ? HeldLanes::kInSequence : 0));
    }
    laneFlagsLayout_ = lanes_.layoutVersion();
    laneFlagsGeneration_ = generation;
    laneFlagsDue_ = false;
}

void Playback::refreshLaneTargets(int32_t step)
{
    if (targetRow_ == step && targetStepsVersion_ == steps_.version() && targetLayout_ == lanes_.layoutVersion())
        return;
    const std::vector<int32_t>& channels = lanes_.channels();
    int32_t* targets = lanes_.targets();
    const int32_t* row = rowAt(step);
    for (std::size_t k = 0; k < channels.size(); ++k)
        targets[k] = row[channels[k]];
    targetRow_ = step;
    targetStepsVersion_ = steps_.version();
    targetLayout_ = lanes_.layoutVersion();
}

void Playback::tick(uint64_t outputTick)
{
    if (!isRunning || manualCrossfadeActive)
        return;
    ensureChannelTables();
    tickTables_ = &context_.channelClasses.forTick(context_.show, outputTick);
    runTick();
    tickTables_ = nullptr;
}

void Playback::tick()
{
    if (!isRunning || manualCrossfadeActive)
        return;
    ensureChannelTables();
    tickTables_ = &context_.channelClasses.current(context_.show);
    runTick();
    tickTables_ = nullptr;
}

void Playback::runTick()
{
    TickEnd end = TickEnd::held;
    try {
        end = runTickPhases();
    } catch (const std::exception& e) {
        logOnce(joined({"Playback ", std::to_string(myPlaybackNumber), " tick: ", e.what()}));
        return;
    }
    // Every tick of a playback that is not blind, a held one included, records what it
    // shows; a cleared playback has nothing left to show.
    if (!blindMode && end != TickEnd::fadeOutEnded)
        recordBlindValues(end == TickEnd::faded);
}

Playback::TickEnd Playback::runTickPhases()
{
    if (static_cast<double>(followTicks) > followCount) {
        ++followCount;
        followDone = false;
    } else {
        followDone = true;
    }
    if (stopAndClearAfterFadeOut)
        followDone = true; // a fade-out is never held
    if (!followDone)
        return TickEnd::held;

    if (static_cast<double>(delayUpTicks) > delayUpCount) {
        ++delayUpCount;
        delayUpDone = false;
    } else {
        delayUpDone = true;
    }
    if (static_cast<double>(delayDownTicks) > delayDownCount) {
        ++delayDownCount;
        delayDownDone = false;
    } else {
        delayDownDone = true;
    }
    if (delayUpDone)
        ++fadeUpCount;
    if (delayDownDone)
        ++fadeDownCount;

    applyFadeStep();

    if (static_cast<double>(delayDownTicks) > delayDownCount || static_cast<double>(delayUpTicks) > delayUpCount ||
        static_cast<double>(fadeUpTicks) > fadeUpCount || static_cast<double>(fadeDownTicks) > fadeDownCount)
        return TickEnd::faded;

    if (stopAndClearAfterFadeOut) {
        endFadeOut();
        return TickEnd::fadeOutEnded;
    }
    advanceStep(false);
    fadeUpCount = fadeDownCount = delayUpCount = delayDownCount = 0;
    if (singleStep)
        isRunning = false;
    if (currentStep >= 1 && validStep(currentStep) && waitForGo[static_cast<std::size_t>(currentStep)] != 0)
        isRunning = false;
    return TickEnd::advanced;
}

void Playback::recordBlindValues(bool afterFade)
{
    try {
        // The list and flags first: laying the lanes out again hands in the last record.
        const std::vector<int32_t>& held = heldChannels();
        refreshLaneFlags(channelClasses());
        const auto count = static_cast<int32_t>(held.size());
        int32_t* shown = lanes_.recordingShown(loadStamp);
        recordShownLevels(std::as_const(lanes_).currents(), shown, count);
        if (!afterFade)
            return;
        const bool motion = useMotionfade && validStep(nextStep);
        if (motion)
            refreshLaneTargets(nextStep);
        const FadeKernelInputs in = fadeKernelInputs(held, motion);
        recordCompletedFades(in.tables, in.state, shown);
    } catch (const std::exception& e) {
        logOnce(joined({"Playback ", std::to_string(myPlaybackNumber), " blind values: ", e.what()}));
    }
}

void Playback::computeMasterScale()
{
    masterScale = brillor::computeMasterScale(host_.grandMaster(), sliderDimmer);
}

FadeKernelInputs Playback::fadeKernelInputs(const std::vector<int32_t>& held, bool motion)
{
    auto& show = context_.show;
    return {{show.spotlightChannel.data(), show.chaserRecordMarks.data(), show.channelOwner.data(),
             show.dmxLevels.data(), fadeOutStacked.data(), std::as_const(lanes_).flags(), lanes_.currents(),
             lanes_.increments(), motion ? lanes_.targets() : nullptr},
            {held.data(), static_cast<int32_t>(held.size()), static_cast<int16_t>(myPlaybackNumber), motion,
             proportionalDimmer, delayUpDone, delayDownDone, static_cast<double>(fadeUpTicks) > fadeUpCount,
             static_cast<double>(fadeDownTicks) > fadeDownCount, masterScale}};
}

void Playback::applyFadeStep()
{
    try {
        computeMasterScale();
        const Flag* classes = channelClasses();
        const std::vector<int32_t>& held = heldChannels();

        const bool motion = useMotionfade && validStep(nextStep);
        if (motion)
            refreshLaneTargets(nextStep);
        refreshLaneFlags(classes);
        const auto [tables, state] = fadeKernelInputs(held, motion);
        bool outOfRange;
        if (steadyFadeApplies(state, stopAndClearAfterFadeOut, tickTables().holdsInShow()))
            outOfRange = runSteadyFadeKernel(tables, state);
        else if (stopAndClearAfterFadeOut)
            outOfRange = runFadeKernel<true>(tables, state);
        else
            outOfRange = runFadeKernel<false>(tables, state);
        // A fade value left the level range (its start was changed under the fade): that
        // channel was not written; the increments are derived again, once for the tick.
        if (outOfRange)
            calculateStepFadeValues();

        if (stopAndClearAfterFadeOut && static_cast<double>(fadeDownTicks) >= fadeDownCount && fadeDownTicks > 0) {
            const double part = fadeDownCount / static_cast<double>(fadeDownTicks);
            host_.fadeOutProgress(theSequenceFilename, roundHalfEven(part * 100.0));
            host_.mediaLevel(theSequenceFilename,
                             roundHalfEven(masterScale * std::abs(255 - roundHalfEven(part * 255.0))));
        } else if (fadeFromCurrentActive && nextStep == 1 && static_cast<double>(fadeDownTicks) >= fadeDownCount &&
                   fadeDownTicks > 0) {
            const double part = fadeDownCount / static_cast<double>(fadeDownTicks);
            host_.mediaLevel(theSequenceFilename, roundHalfEven(masterScale * roundHalfEven(part * 255.0)));
        }

        updateFineChannels();
        updateColorMixers();
    } catch (const std::exception& e) {
        logOnce(joined({std::to_string(currentStep), " ,", theSequenceFilename, ",", e.what(), ",",
                        std::to_string(sliderDimmer), ",applyFadeStep"}));
    }
}

const std::vector<uint32_t>& Playback::myFineCandidates(const ChannelClasses& tables)
{
    if (fineLayout_ == lanes_.layoutVersion() && fineCandidatesVersion_ == tables.fineCandidatesVersion())
        return myFineCandidates_;
    const std::vector<ChannelClasses::FineCandidate>& candidates = tables.fineCandidates();
    const int32_t rowLength = lanes_.rowLength();
    auto held = [&](int32_t coarse) { return coarse > 0 && coarse < rowLength && lanes_.laneOf(coarse) >= 0; };
    myFineCandidates_.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const ChannelClasses::FineCandidate& c = candidates[k];
        if (c.coarseIsFine || held(c.pan.coarse) || held(c.tilt.coarse))
            myFineCandidates_.push_back(static_cast<uint32_t>(k));
    }
    fineLayout_ = lanes_.layoutVersion();
    fineCandidatesVersion_ = tables.fineCandidatesVersion();
    return myFineCandidates_;
}

void Playback::updateFineChannels()
{
    auto& show = context_.show;
    const auto me = static_cast<int16_t>(myPlaybackNumber);
    const Flag* marks = show.chaserRecordMarks.data();
    int16_t* owner = show.channelOwner.data();
    int32_t* dmx = show.dmxLevels.data();
    HeldLanes& lanes = lanes_;
    auto follow = [&](const FineChannelPair& pair) {
        if (owner[pair.coarse] != me || marks[pair.fine] != 0)
            return;
        // A fine channel taken here joins the held channels.
        heldDirty_ |= owner[pair.fine] != me;
        owner[pair.fine] = me;
        // The fraction of the coarse value, in 255ths; a whole value leaves the fine channel.
        const int32_t fraction = roundLevel(static_cast<double>(lanes.current(pair.coarse)) * 255.0) % 255;
        if (fraction > 0) {
            heldDirty_ |= lanes.current(pair.fine) == 0.0f;
            dmx[pair.fine] = fraction;
            lanes.setCurrent(pair.fine, static_cast<float>(fraction));
        }
    };
    // Only the fixtures whose coarse channels this playback holds: an owned channel is
    // always held, and the others' pairs would be passed over. In the order of the tick's
    // pairs, pan before tilt.
    const ChannelClasses& tables = tickTables();
    const std::vector<ChannelClasses::FineCandidate>& candidates = tables.fineCandidates();
    const std::vector<uint8_t>& on = tables.fineCandidateOn();
    for (const uint32_t k : myFineCandidates(tables)) {
        if (on[k] == 0)
            continue;
        const ChannelClasses::FineCandidate& c = candidates[k];
        if (c.pan.coarse != 0)
            follow(c.pan);
        if (c.tilt.coarse != 0)
            follow(c.tilt);
    }
}

// The per-tick change of a channel that moves by d = (current step - next step) levels:
// the magnitude of d over the fade-up length when rising, minus d over the fade-down length
// when falling (the quotients in double, stored as floats).
static float fadeIncrement(int32_t d, float fadeUpTicks, float fadeDownTicks)
{
    if (d < 0)
        return std::fabs(static_cast<float>(d / static_cast<double>(fadeUpTicks)));
    if (d > 0)
        return -static_cast<float>(d / static_cast<double>(fadeDownTicks));
    return 0.0f;
}

bool Playback::computeStepLengths()
{
    if (currentStep < 0)
        return false;
    ensureChannelTables();
    const int32_t interval = host_.outputIntervalMs();
    if (interval > 0)
        ticksPerSecond = roundHalfEven(1000.0 / interval);
    if (!validStep(currentStep))
        return false;
    const auto s = static_cast<std::size_t>(currentStep);
    const double tps = ticksPerSecond;
    fadeUpTicks = static_cast<float>(fadeUpTimes[s] * tps);
    fadeDownTicks = static_cast<float>(fadeDownTimes[s] * tps);
    if (useSequenceFadeTime) {
        delayUpTicks = static_cast<float>(delayUpTimes[s] * tps);
        delayDownTicks = static_cast<float>(delayDownTimes[s] * tps);
        followTicks = static_cast<float>(followTimes[s] * tps);
    } else {
        delayUpTicks = delayDownTicks = followTicks = 0.0f;
    }
    // A step without a fade time fades in one second; so does a negative (or not a
    // number) one from a damaged file, which would otherwise turn a fade round or stop
    // it for good.
    auto sane = [](float ticks) { return ticks > 0.0f ? ticks : 0.0f; };
    fadeUpTicks = sane(fadeUpTicks);
    fadeDownTicks = sane(fadeDownTicks);
    delayUpTicks = sane(delayUpTicks);
    delayDownTicks = sane(delayDownTicks);
    followTicks = sane(followTicks);
    if (fadeUpTicks == 0.0f)
        fadeUpTicks = static_cast<float>(ticksPerSecond);
    if (fadeDownTicks == 0.0f)
        fadeDownTicks = static_cast<float>(ticksPerSecond);
    return true;
}

void Playback::calculateStepFadeValues()
{
    try {
        if (!computeStepLengths() || !validStep(nextStep))
            return;
        // The list first: listing may lay the stored rows out again.
        const std::vector<int32_t>& held = heldChannels();
        const int32_t* from = rowAt(currentStep);
        const int32_t* to = rowAt(nextStep);
        const Flag* classes = channelClasses();
        constexpr Flag patchedFade = ChannelClasses::patched | ChannelClasses::fadeFlag;
        float* increments = lanes_.increments();
        const std::size_t count = held.size();
        for (std::size_t k = 0; k < count; ++k) {
            const int32_t c = held[k];
            if ((classes[c] & patchedFade) == patchedFade)
                increments[k] = fadeIncrement(from[c] - to[c], fadeUpTicks, fadeDownTicks);
        }
        heldPruneDue_ = true; // increments may have come to 0
    } catch (const std::exception& e) {
        logOnce(joined({std::to_string(currentStep), " ,", theSequenceFilename, ",", e.what(), ",",
                        std::to_string(sliderDimmer), ",calculateStepFadeValues"}));
    }
}

void Playback::advanceStep(bool skipOutput)
{
    try {
        ensureChannelTables();
        delayDownCount = delayUpCount = followCount = 0;
        computeMasterScale();
        const int32_t N = stepCount;
        const int32_t c = currentStep;
        const bool g = stepGridClicked;
        previousStep = c;

        auto jump = [&](int32_t k) { return validStep(k) ? nextScene[static_cast<std::size_t>(k)] : 0; };
        auto isStep = [&](int32_t k) { return k >= 1 && k <= N; };
        auto after = [&](int32_t k) {
            const int32_t j = jump(k);
            if (isStep(j))
                return j;
            return k < N ? k + 1 : 1;
        };

        int32_t newCurrent = c;
        int32_t newNext = nextStep;
        if (c < N) {
            if (g) {
                newCurrent = c;
                if (jump(c) <= N)
                    newNext = 1;
            } else if (isStep(jump(c))) {
                newCurrent = jump(c);
                newNext = after(newCurrent);
            } else {
                newCurrent = c + 1;
                newNext = after(newCurrent);
            }
        } else if (N == 1 && c >= 1) {
            newCurrent = 1;
            newNext = 1;
        } else if (c == N && !addingStep) {
            if (!g && !isStep(jump(N))) {
                newCurrent = 1;
                newNext = 2;
            } else if (!g) {
                newCurrent = jump(N);
                newNext = after(newCurrent);
            } else {
                newCurrent = isStep(jump(N)) ? jump(N) : 0;
                newNext = after(newCurrent);
            }
        }
        currentStep = newCurrent;
        nextStep = newNext;

        const bool output = !addingStep && !skipOutput && validStep(currentStep);
        if (output && !fadeFromCurrentActive) {
            // Nothing to restore: the new step goes out and the fade towards its next step
            // is prepared in one pass over the channels.
            const bool prepare = computeStepLengths() && validStep(nextStep);
            writeStep(prepare);
        } else {
            if (output)
                writeStep(false);
            if (fadeFromCurrentActive) {
                if (stepCount >= fadeFromCurrentStep && currentStep >= 1 && validStep(fadeFromCurrentStep))
                    restoreFadeFromCurrentBackup();
                fadeFromCurrentActive = false;
            }
            calculateStepFadeValues();
        }
        if (!autoGo)
            isRunning = false;
        const std::string label = stepLabelText();
        if (isCurrentPlayback())
            host_.showDeskStep(label);
        if (addingStep) {
            addingStep = false;
        } else {
            lblStepNumber = label;
            host_.refreshDeskStepTimes(myPlaybackNumber);
        }
        updateColorMixers();
        stepGridClicked = false;

        if (isRunning && validStep(currentStep)) {
            const std::string command = trimmed(stepCommands[static_cast<std::size_t>(currentStep)]);
            if (!command.empty()) {
                host_.runStepCommand(myPlaybackNumber, command, theSequenceFilename);
                context_.channelClasses.invalidate();
                host_.mediaLevel(theSequenceFilename, roundHalfEven(masterScale * 255.0));
            }
        }
    } catch (const std::exception& e) {
        logOnce(joined({"Error in Sequence Step, Sequence Data has an Error", e.what()}));
    }
}

void Playback::writeStep(bool prepareNext)
{
    auto& show = context_.show;
    // The list first: listing may lay the stored rows out again.
    const std::vector<int32_t>& held = heldChannels();
    const int32_t* row = rowAt(currentStep);
    const int32_t* next = prepareNext ? rowAt(nextStep) : nullptr;
    const auto me = static_cast<int16_t>(myPlaybackNumber);
    const Flag* classes = channelClasses();
    const Flag* spotlight = show.spotlightChannel.data();
    const Flag* marks = show.chaserRecordMarks.data();
    const int16_t* owner = show.channelOwner.data();
    int32_t* dmx = show.dmxLevels.data();
    float* current = lanes_.currents();
    float* increments = lanes_.increments();
    constexpr Flag patchedFade = ChannelClasses::patched | ChannelClasses::fadeFlag;
    // Channels off the list hold 0 everywhere and are not owned: the step leaves them as
    // they are.
    const std::size_t count = held.size();
    for (std::size_t k = 0; k < count; ++k) {
        const int32_t ch = held[k];
        const Flag cls = ChannelClasses::withHolds(classes[ch], spotlight[ch], marks[ch]);
        const int32_t v = row[ch];
        if (ChannelClasses::open(cls)) {
            if (owner[ch] == me)
                dmx[ch] = outputLevel(v, (cls & ChannelClasses::scaled) != 0 || proportionalDimmer, masterScale);
            current[k] = static_cast<float>(v);
        }
        if (next && (cls & patchedFade) == patchedFade)
            increments[k] = fadeIncrement(v - next[ch], fadeUpTicks, fadeDownTicks);
    }
    heldPruneDue_ = true; // fade values may have come to 0
}

void Playback::endFadeOut()
{
    host_.fadeOutEnded(theSequenceFilename);
    clearsequence();
    manualCrossfadeActive = false;
    overRideCrossFadeTimes = false;
    stopAndClearAfterFadeOut = false;
    playbackPriority = 5;
    visible = false;
    host_.hidePlayback(myPlaybackNumber);
    context_.show.currentPlayback = static_cast<int16_t>(host_.firstVisiblePlayback());
}

// ---------------------------------------------------------------------------------------
// Master scale and playback dimmer

void Playback::dimmerScrolled()
{
    computeMasterScale();
    if (isCurrentPlayback())
        host_.setDeskDimmer(sliderDimmer);
}

void Playback::changeDimmerValue(int32_t theValue)
{
    sliderDimmer = clampPercent(theValue);
    dimmerScrolled();
}

void Playback::setTheSliderValue(int32_t theValue, bool fromProportionalMidi)
{
    proportionalDimmer = fromProportionalMidi;
    sliderDimmer = clampPercent(theValue);
    masterScale = brillor::computeMasterScale(host_.grandMaster(), sliderDimmer);
    if (currentStep == 0)
        return;
    rewriteDimmerChannels();
}

void Playback::changeGrandMaster()
{
    computeMasterScale();
    rewriteDimmerChannels();
}

// Per held channel, what a dimmer or master move writes for it: read from these rows
// instead of the placed fixtures, which a large show holds in megabytes. Read again when
// the lanes are laid out anew or lose channels, or the patch changes.
const std::vector<int32_t>& Playback::dimmerTargets()
{
    const std::vector<int32_t>& held = heldChannels();
    if (dimmerTargetsLayout_ == lanes_.layoutVersion() && dimmerTargets_.size() == held.size() &&
        !dimmerTargetsStamp_.stale(context_.show))
        return dimmerTargets_;
    const auto& show = context_.show;
    const std::vector<int32_t>& dimmers = context_.channelClasses.fixtureDimmers(show);
    const auto count = static_cast<int32_t>(dimmers.size()) - 1;
    const int16_t* fixtureOf = show.channelFixture.data();
    const std::size_t fixtureChannels = show.channelFixture.size();
    dimmerTargets_.assign(held.size(), 0);
    unmappedLanes_.clear();
    for (std::size_t k = 0; k < held.size(); ++k) {
        const auto i = static_cast<std::size_t>(held[k]);
        const int32_t f = i < fixtureChannels ? fixtureOf[i] : 0;
        if (f == 0 && show.channelFunction[i] != "none")
            unmappedLanes_.push_back(k);
        if (f < 1 || f > count)
            continue;
        const int32_t d = dimmers[static_cast<std::size_t>(f)];
        dimmerTargets_[k] = d == ChannelClasses::kTypedFixture ? -f : d;
    }
    dimmerTargetsLayout_ = lanes_.layoutVersion();
    dimmerTargetsStamp_.read(show);
    return dimmerTargets_;
}

void Playback::dimFixture(int32_t fixture, int32_t dimmer)
{
    auto& show = context_.show;
    if (dimmer == ChannelClasses::kTypedFixture) {
        if (applyDimmerToColorMixers(fixture))
            return;
        dimmer = show.fixtures[static_cast<std::size_t>(fixture)].fixtureDimmerChannel;
        if (!show.validChannel(dimmer))
            return;
    }
    if (dimmer > 0 && show.channelOwner[static_cast<std::size_t>(dimmer)] == myPlaybackNumber)
        show.dmxLevels[static_cast<std::size_t>(dimmer)] =
            cappedScaledLevel(currentChannelValues[static_cast<std::size_t>(dimmer)], masterScale);
}

void Playback::rewriteDimmerChannels()
{
    ensureChannelTables();
    auto& show = context_.show;
    const std::vector<int32_t>& targets = dimmerTargets();
    const std::vector<int32_t>& held = lanes_.channels();
    const int16_t* owner = show.channelOwner.data();
    const auto me = static_cast<int16_t>(myPlaybackNumber);
    // Only the fixtures of the channels this playback holds can have a dimmer it owns. A
    // patched channel of its own without its fixture means the patch's analysis has not
    // run: every fixture then.
    bool everyFixture = false;
    for (const std::size_t k : unmappedLanes_)
        everyFixture = everyFixture || owner[held[k]] == me;
    int32_t* dmx = show.dmxLevels.data();
    const float scale = masterScale;
    if (everyFixture) {
        const std::vector<int32_t>& dimmers = context_.channelClasses.fixtureDimmers(show);
        for (std::size_t f = 1; f < dimmers.size(); ++f) {
            const int32_t d = dimmers[f];
            if (d > 0 && owner[d] == me)
                dmx[d] = cappedScaledLevel(lanes_.current(d), scale);
            else if (d == ChannelClasses::kTypedFixture)
                dimFixture(static_cast<int32_t>(f), d);
        }
    } else {
        const float* values = std::as_const(lanes_).currents();
        // A fixture's channels lie side by side in the lanes: it is rewritten once for them.
        // (Rewriting one twice would only write the same levels again.)
        int32_t last = 0;
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const int32_t t = targets[k];
            if (t == 0 || t == last || owner[held[k]] != me)
                continue;
            last = t;
            if (t < 0) {
                dimFixture(-t, ChannelClasses::kTypedFixture);
            } else if (owner[t] == me) {
                const float v = t == held[k] ? values[k] : lanes_.current(t);
                dmx[t] = cappedScaledLevel(v, scale);
            }
        }
    }
    host_.mediaLevel(theSequenceFilename, roundHalfEven(masterScale * 255.0));
    // Inside a tick the tick's tables; between ticks the cells as the patch gives them (a
    // move needs no class byte, and the show cannot be repatched during one move).
    const std::vector<ColourCell>& cells =
        tickTables_ ? tickTables_->colourCells() : context_.channelClasses.patchColourCells(show);
    brillor::updateColorMixers(show, cells, context_.displayColours, myPlaybackNumber, masterScale);
}

// ---------------------------------------------------------------------------------------
// Colour mixers

bool Playback::applyDimmerToColorMixers(int32_t fixture)
{
    return brillor::applyDimmerToColorMixers(context_.show, fixture, myPlaybackNumber, masterScale,
                                             currentChannelValues);
}

void Playback::updateColorMixers()
{
    brillor::updateColorMixers(context_.show, tickTables().colourCells(), context_.displayColours, myPlaybackNumber,
                               masterScale);
}

// ---------------------------------------------------------------------------------------
// Undo

void Playback::addUndo()
{
    if (stepCount < 1)
        return;
    // Only the steps in use and the spare step after them, and of those only the channels
    // that hold a value in some step: long programming on many universes must copy neither
    // the whole room nor the whole show with every snapshot.
    const int32_t rows = std::min(stepCount + 2, stepCapacity_ + 1);
    // The stored columns, copied as they are stored (a byte a value unless some value needs
    // more); a spread row is kept whole beside them.
    std::vector<int32_t> channels = steps_.columns();
    std::vector<std::string> commands(stepCommands.begin(), stepCommands.begin() + rows);
    clsUndoElements snapshot;
    if (!steps_.wide()) {
        std::vector<uint8_t> bytes;
        steps_.copyColumnBytes(rows, bytes);
        snapshot.setChaser(stepCount, rows, std::move(channels), std::move(bytes), rowLength_, std::move(commands));
    } else {
        std::vector<int32_t> values;
        values.reserve(static_cast<std::size_t>(rows) * channels.size());
        steps_.copyColumns(rows, values);
        snapshot.setChaser(stepCount, rows, std::move(channels), std::move(values), rowLength_, std::move(commands));
    }
    for (int32_t s = 0; s < rows; ++s)
        if (steps_.isSpread(s)) {
            std::vector<clsUndoElements::ChannelValue> values;
            steps_.forEachValue(s, [&](int32_t c, int32_t v) { values.emplace_back(c, v); });
            snapshot.keepWholeRow(s, std::move(values));
        }
    undoStack.push_back(std::move(snapshot));
}

bool Playback::undo()
{
    if (undoStack.empty())
        return false;
    clsUndoElements snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    if (snapshot.chaserRowLength() != rowLength_) {
        logOnce("Undo dropped: the channel count changed since the snapshot");
        return false;
    }
    const int32_t rows = snapshot.rows();
    ensureStepRoom(std::max(rows - 2, snapshot.theMaxSteps));
    // The snapshot's steps come back: they are emptied, then the channels of the snapshot
    // take its values. Steps beyond them keep what they hold.
    const std::vector<int32_t>& kept = snapshot.channels();
    steps_.addColumns(kept);
    const bool bytes = snapshot.byteValues();
    for (int32_t s = 0; s < rows; ++s) {
        steps_.clearRow(s);
        if (const auto* whole = snapshot.wholeRow(s)) {
            steps_.spreadRow(s);
            for (const auto& [c, v] : *whole)
                steps_.set(s, c, v);
        } else if (bytes) {
            const uint8_t* values = snapshot.rowBytes(s);
            for (std::size_t k = 0; k < kept.size(); ++k)
                steps_.set(s, kept[k], values[k]);
        } else {
            const int32_t* values = snapshot.row(s);
            for (std::size_t k = 0; k < kept.size(); ++k)
                steps_.set(s, kept[k], values[k]);
        }
    }
    const std::vector<std::string>& commands = snapshot.getSceneString();
    std::copy(commands.begin(), commands.end(), stepCommands.begin());
    stepCount = snapshot.theMaxSteps;
    heldDirty_ = true; // the rows were written in place
    return true;
}

void Playback::restoreFadeFromCurrentBackup()
{
    const int32_t n = std::min<int32_t>(tableChannelCount(), static_cast<int32_t>(fadeFromCurrentBackup.size()) - 1);
    auto row = stepRow(fadeFromCurrentStep);
    for (int32_t c = 1; c <= n; ++c)
        row[c] = fadeFromCurrentBackup[static_cast<std::size_t>(c)];
}

void Playback::ensureStepRoom(int32_t step)
{
    if (step + 1 > stepCapacity_) {
        // Growth alone: an empty playback must not record its first step on the way.
        const int32_t keep = stepCount;
        stepCount = std::max(stepCount, 1);
        reDimForStepCount(step + 1);
        stepCount = keep;
    }
}

} // namespace brillor
