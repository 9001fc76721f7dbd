/*
 * Turns the records of a preset file into levels in the steps of a playback's chaser. Both ways of
 * writing run through forEachRecord, which finds and decodes the file and resolves each usable
 * record to a channel; the callback then filters by fixture, writes the step and checks the
 * priorities. updatePresetIntoChaser drives one of them from the preset's event list. The channel
 * and range start in work are kept on preset_, so calls on one preset object share that state.
 */
#include "engine/palettes/PresetChaserWriter.h"

#include "engine/core/AppLog.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/PresetEmbedMode.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetPropertyCache.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/palettes/UsfFile.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <unordered_set>

namespace brillor {

namespace {

constexpr const char* kLoadError = "Error loading Preset Fixture Data. Function Aborted ";

std::unordered_set<int32_t> listedFixtures(const std::string& list)
{
    const std::vector<int32_t> numbers = fixtureListNumbers(list);
    return {numbers.begin(), numbers.end()};
}

} // namespace

// theFilename is rewritten to its cleaned name before the file is looked for, so the caller sees
// the change even when nothing is applied. A missing file ends the call silently; an unreadable
// one is logged and told.
template <class Apply>
void PresetChaserWriter::forEachRecord(std::string& theFilename, const std::string& setCurrentType, Apply&& apply)
{
    ShowState& show = s_.ctx.show;
    // Comes before the path is built, because the path reads preset_.currentTypeName.
    setFilenameToLoadPresets(preset_, setCurrentType);
    const std::string name = presetFileName(theFilename);
    theFilename = name;
    const std::filesystem::path path =
        PaletteFolders(s_.ctx.programFolder, show.currentConfigurationFile).presetFile(preset_.currentTypeName, name);
    std::error_code missing;
    if (path.empty() || !std::filesystem::is_regular_file(path, missing))
        return;
    const UsfFile::ReadResult read = UsfFile::read(path);
    if (!read.ok) {
        const std::string text = kLoadError + read.error;
        writeAppLog(s_.ctx.appLog(), text);
        port_.tell(text);
        return;
    }
    PresetPropertyCache lookups(show, RangeMatch::KeyThenSafeName);
    for (const PresetChannelRecord& record : read.decoded.preset.records) {
        const int32_t n = record.fixtureNumber;
        // Fixture numbers run from 1: with 10 fixtures, records for 0 and 11 are skipped and the
        // scan goes on.
        if (n < 1 || n > show.fixtureCount)
            continue;
        const PropertyMatch match = lookups.find(n, record.propertyName.value_or(""), record.channelName);
        apply(record, match);
    }
}

void PresetChaserWriter::loadPresetIntoChaser(std::string& theFilename, const std::string& theFixtureList,
                                              const std::string& setCurrentType, int32_t theStepNumber,
                                              int32_t theplayback)
{
    ShowState& show = s_.ctx.show;
    const std::unordered_set<int32_t> listed = listedFixtures(theFixtureList);
    forEachRecord(theFilename, setCurrentType, [&](const PresetChannelRecord& record, const PropertyMatch& match) {
        if (listed.count(record.fixtureNumber) == 0)
            return;
        preset_.resolvedChannel = match.channel;
        preset_.resolvedFromValue = match.from;
        // Channel 0 means the record resolved to no channel; it is tested first, so the owner
        // table is not asked about it.
        if (match.channel == 0 || show.channelOwner[static_cast<std::size_t>(match.channel)] != theplayback)
            return;
        // A matched property writes the start of its range, not the stored level: a start of 128
        // with a stored 200 gives 128, and without a match 200 is written.
        const int32_t value = match.found() ? match.from : record.value;
        // The step takes only levels; a stored value outside them is not written.
        if (value >= 0 && value <= 255)
            s_.playbacks.recieveChaserValueData(match.channel, theStepNumber, static_cast<int16_t>(value),
                                                static_cast<int16_t>(theplayback));
        checkPriorities(show, s_.priorities, match.channel, false);
        if (match.found()) {
            preset_.resolvedChannel = 0;
            preset_.resolvedFromValue = 0;
        }
    });
}

void PresetChaserWriter::executePresetOnChaser(std::string& theFilename, const std::string& theFixtureList,
                                               const std::string& setCurrentType, int32_t theStepNumber)
{
    ShowState& show = s_.ctx.show;
    // The selection must be made first, since the callback asks isSelected for each record.
    s_.live.selectFixtures(theFixtureList);
    forEachRecord(theFilename, setCurrentType, [&](const PresetChannelRecord& record, const PropertyMatch& match) {
        if (!s_.live.isSelected(record.fixtureNumber))
            return;
        preset_.resolvedChannel = match.channel;
        preset_.resolvedFromValue = match.from;
        if (match.channel == 0)
            return;
        const int32_t value = match.found() ? match.from : record.value;
        if (value >= 0 && value <= 255)
            s_.playbacks.recieveChaserValueData(match.channel, theStepNumber, static_cast<int16_t>(value),
                                                show.currentPlayback);
        // The step write above does not depend on this check: a refusal only keeps the channel
        // with its present owner.
        if (checkPriorities(show, s_.priorities, match.channel, false))
            show.channelOwner[static_cast<std::size_t>(match.channel)] = show.currentPlayback;
        if (match.found()) {
            preset_.resolvedChannel = 0;
            preset_.resolvedFromValue = 0;
        }
    });
}

void PresetChaserWriter::updatePresetIntoChaser(int32_t theplayback)
{
    int32_t mode = 0;
    bool embed = true;
    // A bad mode clears embed instead of returning, so the loop below still runs and shape events
    // get through.
    try {
        mode = getPresetEmbedMode(s_.ctx.zelIni());
    } catch (const std::exception& e) {
        writeAppLog(s_.ctx.appLog(), std::string("The preset embedding mode is not a number: ") + e.what());
        embed = false;
    }
    const EventCollection events = *preset_.myEventCollection; // the list stays as it is
    for (const clsEvent& event : events) {
        preset_.myEventCls = event;
        const std::string type = trimBlanks(event.eventType);
        // With mode 0 a "Position" event is written and a "Colour" event is not; the comparison is
        // exact once blanks are trimmed.
        if (embed && (mode == 1 || (mode == 0 && type == "Position"))) {
            std::string name = trimBlanks(event.eventName) + ".UQF";
            loadPresetIntoChaser(name, trimBlanks(event.eventFixtureNumbers()), type, event.eventStepNumber,
                                 theplayback);
        }
        if (type == "m-fx" || type == "shapes")
            port_.loadShapeDataFromPreset(event);
    }
    preset_.myEventCls.reset();
}

} // namespace brillor
