#include "engine/playback/SequenceLoading.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/ChannelClaiming.h"
#include "engine/playback/MasterScale.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceFileCache.h"
#include "engine/show/PresetEventsFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <array>
#include <optional>
#include <utility>

namespace brillor {

namespace {

Claimant claimantOf(Playback& p)
{
    return Claimant{static_cast<int16_t>(p.myPlaybackNumber), p.playbackPriority, p.host()};
}

// The channel tables of the playback follow the show's channel count.
void sizeChannelTables(Playback& p, int32_t steps)
{
    const int32_t keep = p.stepCount;
    if (steps > 0 || p.tableChannelCount() != p.context().show.channelCount) {
        p.reDimForStepCount(std::max(steps, keep));
        p.stepCount = keep; // sizing an empty playback records a step; an empty sequence stays empty
    }
}

// The main desk's step tables hold at least steps 0..steps.
void growMainDeskTables(ShowState& show, int32_t steps)
{
    if (static_cast<int32_t>(show.stepTables[1].stepFadeUpTimes.size()) < steps + 1)
        show.reDimMyVariables(steps);
}

std::string notFoundMessage(const std::filesystem::path& file)
{
    return " The sequence button file named " + file.string() +
           " has been renamed, deleted, or moved. Please redo Multi Button to fix this issue.";
}

// The bytes the allocator holds free, ready for the process's next allocations.
std::size_t heldFreeBytes()
{
#if defined(__GLIBC__)
    return ::mallinfo2().fordblks;
#else
    return 0;
#endif
}

// Memory a load has freed goes back to the system when there is much of it: a load that
// replaces large step tables or decodes a large file would otherwise leave the allocator
// holding those pages for good. A small load frees a few pages the next one takes again,
// and handing them back (every free page of the heap, each a system call that stops every
// processor to forget its mapping) would cost more than the load itself.
void giveBackFreedMemory(std::size_t freeBeforeLoad)
{
#if defined(__GLIBC__)
    constexpr std::size_t kWorthGivingBack = 1024 * 1024;
    if (heldFreeBytes() >= freeBeforeLoad + kWorthGivingBack)
        ::malloc_trim(0);
#else
    (void)freeBeforeLoad;
#endif
}

// The channels of the show that hold a value in some step of the file, ascending.
std::vector<int32_t> channelsWithValues(const CachedSequence& sequence, const ShowState& show)
{
    std::vector<int32_t> channels;
    const int32_t universes = std::min(sequence.data.universeCount(), show.universeCount());
    for (int32_t u = 1; u <= universes; ++u)
        for (const int32_t a : sequence.universes[static_cast<std::size_t>(u - 1)].addresses)
            channels.push_back((u - 1) * kSequenceAddresses + a);
    return channels;
}

void applyTimings(Playback& p, const SequenceData& data)
{
    ShowState& show = p.context().show;
    const bool linked = p.mainDeskLinked && p.mainDeskIndex >= 1 && p.mainDeskIndex <= 8;
    StepTables& desk = show.stepTables[static_cast<std::size_t>(linked ? p.mainDeskIndex : 1)];
    auto deskAt = [&](auto& table, int32_t j) -> auto& {
        if (static_cast<int32_t>(table.size()) <= j)
            table.resize(static_cast<std::size_t>(j) + 1);
        return table[static_cast<std::size_t>(j)];
    };

    for (int32_t j = 1; j <= data.stepCount(); ++j) {
        const auto i = static_cast<std::size_t>(j);
        const SequenceStep& st = data.steps[i - 1];
        p.stepCommands[i].clear();
        if (!st.hasTiming)
            continue;
        // The step's own fade times as stored: switching the sequence's fade times on later
        // brings them in.
        p.originalFadeUpTimes[i] = st.fadeUpTime;
        p.originalFadeDownTimes[i] = st.fadeDownTime;
        if (!p.useSequenceFadeTime)
            continue; // runs with the waits, jumps and times the playback held, no command
        p.fadeUpTimes[i] = st.fadeUpTime;
        p.fadeDownTimes[i] = st.fadeDownTime;
        p.delayUpTimes[i] = st.delayUpTime;
        p.delayDownTimes[i] = st.delayDownTime;
        p.followTimes[i] = st.followTime;
        p.nextScene[i] = st.nextScene;
        p.waitForGo[i] = st.waitForGo ? 1 : 0;
        p.stepCommands[i] = st.command;
        if (linked) {
            deskAt(desk.stepFadeUpTimes, j) = st.fadeUpTime;
            deskAt(desk.stepFadeDownTimes, j) = st.fadeDownTime;
            deskAt(desk.stepDelayUpTimes, j) = st.delayUpTime;
            deskAt(desk.stepDelayDownTimes, j) = st.delayDownTime;
            deskAt(desk.stepNextScene, j) = st.nextScene;
            deskAt(desk.stepFollowTimes, j) = st.followTime;
        }
    }
    // What the playback does not run stays with it, for the next save of the sequence.
    if (p.useSequenceFadeTime)
        p.keptFileTimings.clear();
    else
        p.keptFileTimings = data.steps;
    for (int32_t j = 1; j <= data.stepCount(); ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (p.fadeUpTimes[i] == 0.0f) {
            p.fadeUpTimes[i] = p.stepFadeTime[i];
            if (linked)
                deskAt(desk.stepFadeUpTimes, j) = p.stepFadeTime[i];
        }
        if (p.fadeDownTimes[i] == 0.0f && linked)
            deskAt(desk.stepFadeDownTimes, j) = 0.0f;
    }
}

} // namespace

std::string sequenceTooLargeMessage(int32_t steps, int32_t universes, std::uintmax_t neededBytes,
                                    std::uintmax_t limitBytes)
{
    constexpr std::uintmax_t mb = 1024 * 1024;
    return "Sequence Not Loaded: its " + std::to_string(steps) + " steps in " + std::to_string(universes) +
           " universes would take " + std::to_string((neededBytes + mb - 1) / mb) + " MB of memory in this show, more than the " +
           std::to_string(limitBytes / mb) + " MB allowed (setting \"" + kSequenceMemoryLimitKey + "\" in section [" +
           kSequenceMemoryLimitSection + "] of zel.ini)";
}

std::string missingUniversesMessage(int32_t missing)
{
    return "This Sequence cannot be played back. Please add " + std::to_string(missing) + " Universes";
}

std::uintmax_t sequenceMemoryLimitBytes(const ZelIni& settings)
{
    std::uintmax_t megabytes = kDefaultSequenceMemoryLimitMB;
    try {
        const double v = strictNumber(settings.text(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, ""));
        if (v >= 1 && v <= 1e9)
            megabytes = static_cast<std::uintmax_t>(v);
    } catch (const std::exception&) {
        // No value, or one that is not a number: the default stands.
    }
    return megabytes * 1024 * 1024;
}

std::uintmax_t sequenceLoadBytes(const SequenceFile::Shape& shape, int32_t channelCount, int32_t playbackSteps,
                                 bool mainDeskLinked)
{
    const auto steps = static_cast<std::uintmax_t>(shape.steps);
    const auto universes = static_cast<std::uintmax_t>(shape.universes);
    // The file as read, the sequence decoded from it (levels, and per step its record with
    // a scene name and a command), the playback's tables and, for playbacks 1 to 8, the
    // main desk's step tables of all eight playbacks.
    std::uintmax_t bytes = shape.fileBytes;
    bytes += universes * (steps * kSequenceAddresses + sizeof(SequenceUniverse));
    bytes += steps * (sizeof(SequenceStep) + asq::kNameWidth + asq::kCommandWidth);
    // The steps hold at most the channels of the file's universes that the show has.
    const auto held = static_cast<int32_t>(std::min<std::uintmax_t>(universes * kSequenceAddresses,
                                                                     static_cast<std::uintmax_t>(std::max(channelCount, 0))));
    bytes += Playback::tableBytesFor(channelCount, std::max(shape.steps + 1, playbackSteps), held);
    if (mainDeskLinked)
        bytes += 8 * (steps + 2) * (sizeof(std::string) + 8 * sizeof(float));
    return bytes;
}

namespace {

// Reads and checks a sequence file for the playback, or takes what was read of it while
// it has not changed on disk: first what it would take in memory against the limit (from
// its first and last records alone when it is read), then every record. A refusal leaves
// its message in the report and nothing else.
std::shared_ptr<const CachedSequence> readForPlayback(Playback& p, const std::filesystem::path& file,
                                                      SequenceLoadReport& report)
{
    try {
        SequenceFileCache& cache = p.context().sequenceFiles;
        std::shared_ptr<const CachedSequence> kept = cache.find(file);
        const SequenceFile::Shape shape = kept ? kept->shape : SequenceFile::readShape(file);
        const std::uintmax_t needed =
            sequenceLoadBytes(shape, p.context().show.channelCount, p.stepCount, p.mainDeskLinked);
        const std::uintmax_t limit = sequenceMemoryLimitBytes(p.context().settings);
        if (needed > limit) {
            report.message = sequenceTooLargeMessage(shape.steps, shape.universes, needed, limit);
            return nullptr;
        }
        return kept ? kept : cache.read(file);
    } catch (const FormatError& e) {
        report.message = std::string("Sequence Not Recognized ") + e.what();
        return nullptr;
    }
}

} // namespace

SequenceLoadReport loadSeqenceIntoMemory(Playback& p, const std::filesystem::path& fileNameSeq, int16_t crossFade)
{
    // The file is read and checked in full before the playback changes: a refused file
    // leaves the playback, its name and its flags as they were.
    SequenceLoadReport report;
    std::error_code ec;
    const bool folderThere = !fileNameSeq.has_parent_path() || std::filesystem::is_directory(fileNameSeq.parent_path(), ec);
    if (!folderThere || fileNameSeq.empty())
        return report; // a path that leads nowhere ends the load quietly
    if (!std::filesystem::is_regular_file(fileNameSeq, ec)) {
        report.message = notFoundMessage(fileNameSeq);
        return report;
    }
    const auto length = std::filesystem::file_size(fileNameSeq, ec);
    if (ec || length < 1)
        return report;

    ShowState& show = p.context().show;
    const std::size_t freeBeforeLoad = heldFreeBytes();
    std::shared_ptr<const CachedSequence> read = readForPlayback(p, fileNameSeq, report);
    if (!read)
        return report;
    const SequenceData& data = read->data;
    std::array<uint8_t, kSequenceAddresses> scratch{};
    const SequenceLevels levelsOf = [&seq = *read, &scratch](int32_t u, int32_t s) { return seq.levelsOf(u, s, scratch); };

    show.currentPlayback = static_cast<int16_t>(p.myPlaybackNumber);
    p.iAmLivePlayback = false;
    p.alteredPlayback = false;
    p.livePlaybackName.clear();
    p.stopAndClearAfterFadeOut = false;
    p.theSequenceFilename = fileNameSeq.string();
    p.transport.reversed = false; // jumps kept from an earlier sequence do not belong to this one

    const int32_t N = data.stepCount();
    p.sequenceUniverseCount = data.universeCount();
    p.stepCount = N;
    sizeChannelTables(p, N > 0 ? N + 1 : 0);
    if (p.mainDeskLinked)
        growMainDeskTables(show, N + 1);

    p.keptFileTimings.clear(); // they belonged to the sequence this one replaces
    setUseSequenceFadetime(p, data.useSequenceFadeTime);
    p.useMotionfade = data.useMotionfade;

    p.reserveStepChannels(channelsWithValues(*read, show));
    // A long sequence over a few universes of a big show: the others hold only zeros, which
    // empty nothing where the playback keeps no value.
    const auto nothingToStore = [&p, &seq = *read, N = data.stepCount()](int32_t u) {
        if (!seq.universes[static_cast<std::size_t>(u - 1)].addresses.empty())
            return false;
        const int32_t first = (u - 1) * kSequenceAddresses + 1;
        const std::vector<int32_t>& columns = p.stepRows().columns();
        const auto at = std::lower_bound(columns.begin(), columns.end(), first);
        if (at != columns.end() && *at < first + kSequenceAddresses)
            return false;
        // Only the steps' rows take the zeros (row 0, a fade's start, is not one of them).
        for (int32_t r = 1; r <= std::min(N, p.stepRows().rowCount() - 1); ++r)
            if (p.stepRows().isSpread(r))
                return false;
        return true;
    };
    const ClaimOutcome outcome = claimSequenceChannels(
        data, levelsOf, show, claimantOf(p), p.channelInSequence,
        [&p](int32_t s, int32_t first, const int32_t* values, const uint8_t* written, int32_t count) {
            p.storeStepValues(s, first, values, written, count);
        },
        nothingToStore);
    for (int32_t j = 1; j <= N; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const SequenceStep& st = data.steps[i - 1];
        p.sceneNames[i] = st.sceneName;
        p.stepFadeTime[i] = st.stepFadeTime > 0.0f ? st.stepFadeTime : 0.5f;
    }
    if (outcome.missingUniverses > 0)
        report.message = missingUniversesMessage(outcome.missingUniverses);

    if (crossFade == 0) {
        if (data.fadeFromCurrentTimesStored) {
            p.fadeFromCurrentFadeUpTime = data.fadeFromCurrentFadeUpTime;
            p.fadeFromCurrentFadeDownTime = data.fadeFromCurrentFadeDownTime;
            p.fadeUpTimes[0] = data.fadeFromCurrentFadeUpTime;
            p.fadeDownTimes[0] = data.fadeFromCurrentFadeDownTime;
            p.overRideCrossFadeTimes = false;
        }
        p.fadeFromCurrentScene = data.fadeFromCurrentScene;
    } else if (crossFade == 1) {
        p.fadeFromCurrentScene = true;
    }

    applyTimings(p, data);
    setTriggerType(p, SequenceFile::triggerModeFromText(data.triggerModeText));
    // The steps hold the values now: what the load read and replaced goes (the cache keeps
    // the packed sequence for the next refresh).
    read.reset();
    giveBackFreedMemory(freeBeforeLoad);

    p.currentStep = 0;
    takeOverHighPriorityChannels(p);
    p.loadStamp = p.context().takeLoadStamp();
    report.loaded = true;

    // The preset events stored beside the sequence become the playback's list.
    std::filesystem::path events = fileNameSeq;
    const std::string eventsError = loadEventsIntoCollection(p.eventPresetCls(), p.deskPresetEvents(), events,
                                                             sequenceMemoryLimitBytes(p.context().settings));
    if (!eventsError.empty())
        report.message = report.message.empty() ? eventsError : report.message + "\n" + eventsError;
    if (p.context().program)
        p.context().program->embedPresets(p.eventPresetCls(), p.myPlaybackNumber);
    return report;
}

void takeOverHighPriorityChannels(Playback& p)
{
    takeOverHighPriorityChannels(p.context().show, claimantOf(p));
    p.heldChannelsChanged();
}

SequenceLoadReport refreshPlaybackChannels(Playback& p)
{
    if (p.iAmLivePlayback || p.alteredPlayback) {
        newRefreshPlaybackChannels(p);
        return {true, {}};
    }
    return oldrefreshPlaybackChannels(p);
}

void newRefreshPlaybackChannels(Playback& p)
{
    if (p.stepCount == 0)
        return;
    ShowState& show = p.context().show;
    sizeChannelTables(p, 0);
    const auto me = static_cast<int16_t>(p.myPlaybackNumber);
    const bool takeAll = p.iAmLivePlayback || p.alteredPlayback;
    const int32_t n = std::min(show.channelCount, p.tableChannelCount());
    const int32_t last = std::min(p.stepCount, p.stepCapacity());
    for (int32_t s = 1; s <= last; ++s) {
        const auto row = std::as_const(p).stepRow(s);
        for (int32_t c = 1; c <= n; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (show.spotlightChannel[i] != 0)
                continue;
            auto showCurrentLevel = [&] {
                if (show.fadeChannel[i] == 0 && s == p.currentStep)
                    show.dmxLevels[i] = roundHalfEven(p.currentChannelValues[i]);
            };
            if (row[c] > 0) {
                if (show.channelOwner[i] == 0 || takeAll) {
                    show.channelOwner[i] = me;
                    p.channelInSequence[i] = 1;
                }
                show.chaserRecordMarks[i] = 0;
                showCurrentLevel();
            }
            if (p.currentChannelValues[i] > 0.0f && show.channelOwner[i] == 0) {
                show.channelOwner[i] = me;
                p.channelInSequence[i] = 1;
                showCurrentLevel();
                show.chaserRecordMarks[i] = 0;
            }
        }
    }
    p.heldChannelsChanged(); // channels joined the sequence
}

SequenceLoadReport oldrefreshPlaybackChannels(Playback& p)
{
    SequenceLoadReport report;
    if (p.stopAndClearAfterFadeOut)
        return report;
    const std::filesystem::path file = p.theSequenceFilename;
    std::error_code ec;
    if (p.theSequenceFilename.empty() || !std::filesystem::is_regular_file(file, ec)) {
        newRefreshPlaybackChannels(p);
        report.loaded = true;
        return report;
    }
    const std::shared_ptr<const CachedSequence> read = readForPlayback(p, file, report);
    if (!read)
        return report;
    const CachedSequence& sequence = *read;
    const SequenceData& data = sequence.data;

    ShowState& show = p.context().show;
    p.sequenceUniverseCount = data.universeCount();
    if (data.stepCount() > 0 && data.stepCount() != p.stepCount) {
        p.stepCount = data.stepCount();
        p.reDimForStepCount(p.stepCount);
    }
    sizeChannelTables(p, 0);

    const Claimant who = claimantOf(p);
    const auto me = who.playbackNumber;
    const int32_t universes = std::min(data.universeCount(), show.universeCount());
    const int32_t steps = std::min(p.stepCount, data.stepCount());
    const double m = (p.host().grandMaster() / 100.0) * (p.getDimmerValue() / 100.0);
    auto scaledLevel = [&](std::size_t c, double v) {
        const bool scaled = show.fadeOutChannel[c] != 0 || p.proportionalDimmer;
        return roundHalfEven(scaled ? v * m : v);
    };
    std::array<uint8_t, kSequenceAddresses> scratch{};

    for (int32_t u = 1; u <= universes; ++u) {
        const SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        const PackedUniverse& packed = sequence.universes[static_cast<std::size_t>(u - 1)];
        const int32_t base = (u - 1) * kSequenceAddresses;
        // A step whose row already holds the file's values in this universe changes
        // nothing: with the playback's columns here the file's addresses, that is one
        // comparison of the row's cells with the file's.
        std::size_t firstColumn = 0;
        bool sameColumns = false;
        auto compareColumns = [&] {
            const std::vector<int32_t>& columns = p.stepRows().columns();
            const auto from = std::lower_bound(columns.begin(), columns.end(), base + 1);
            const auto to = std::lower_bound(from, columns.end(), base + kSequenceAddresses + 1);
            firstColumn = static_cast<std::size_t>(from - columns.begin());
            sameColumns = static_cast<std::size_t>(to - from) == packed.addresses.size() &&
                          std::equal(from, to, packed.addresses.begin(), [base](int32_t c, int32_t a) { return c == base + a; });
        };
        compareColumns();
        const std::size_t n = packed.addresses.size();
        for (int32_t s = 1; s <= steps; ++s) {
            if (sameColumns && !p.stepRows().isSpread(s)) {
                if (n == 0)
                    continue;
                const uint8_t* cells = p.stepRows().narrowRow(s);
                if (cells && std::memcmp(cells + firstColumn, packed.row(s), n) == 0)
                    continue;
            }
            const uint8_t* levels = sequence.levelsOf(u, s, scratch);
            // Read as it stands and written value by value: the held list follows the few
            // values that changed instead of being made again from every row.
            const auto row = std::as_const(p).stepRow(s);
            bool wrote = false;
            for (int32_t a = 1; a <= kSequenceAddresses; ++a) {
                const int32_t c = base + a;
                const auto i = static_cast<std::size_t>(c);
                const int32_t v = levels[a - 1];
                if (row[c] == v || show.channelFunction[i] == "none")
                    continue;
                const bool mine = show.channelOwner[i] == me;
                if (!((v != 0 || mine) && mayTakeChannel(show, c, who) &&
                      holdAllows(show.spotlightChannel[i], show.blackedOutChannel[i]) &&
                      (show.chaserRecordMarks[i] == 0 || p.alteredPlayback)))
                    continue;
                show.chaserRecordMarks[i] = 0;
                const bool showsNow = s == p.currentStep && !(p.isRunning && show.fadeChannel[i] != 0);
                if (showsNow) {
                    p.currentChannelValues[i] = static_cast<float>(v);
                    if (mine && show.blackedOutChannel[i] == 0)
                        show.dmxLevels[i] = scaledLevel(i, v);
                }
                p.setStepValue(c, s, v);
                wrote = true;
            }
            if (wrote)
                compareColumns(); // a value written may have given a channel a column
        }
        if (!uni.hasMask)
            continue;
        for (int32_t a = 1; a <= kSequenceAddresses; ++a) {
            const int32_t c = base + a;
            const auto i = static_cast<std::size_t>(c);
            if (uni.mask[static_cast<std::size_t>(a - 1)] != 255 || show.channelFunction[i] == "none" ||
                !mayTakeChannel(show, c, who))
                continue;
            if (show.channelOwner[i] != me)
                p.heldChannelsChanged(); // a channel handed over
            show.channelOwner[i] = me;
            if (show.spotlightChannel[i] == 0)
                show.dmxLevels[i] = scaledLevel(i, p.currentChannelValues[i]);
        }
    }
    if (data.universeCount() > show.universeCount())
        report.message = missingUniversesMessage(data.universeCount() - show.universeCount());
    p.restampKeepingHeldChannels(p.context().takeLoadStamp());
    report.loaded = true;
    return report;
}

} // namespace brillor
