/*
 * Gathers preset records in memory and hands them to UsfFile in one write, and reads stored
 * channel names back. Both public functions clean the name with presetFileName and get the path
 * from PaletteFolders, so a name looked up leads to the same file it was written to. Because the
 * write is the writer's last step, an earlier return leaves the disk as it was. Errors travel as
 * text, with an empty text for success.
 */
#include "engine/palettes/PresetWriter.h"

#include "engine/core/AppLog.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

namespace brillor {

namespace {

constexpr const char* kGenerateError = "error generating presets:";

std::string afterLastBackslash(std::string_view text)
{
    // Text without a backslash comes back whole; "pics\red.bmp" gives "red.bmp". The extension
    // stays, which the stored representation relies on.
    const std::size_t slash = text.rfind('\\');
    return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

} // namespace

std::string presetFileName(std::string_view given)
{
    std::string name = afterLastBackslash(given);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "Red.v2.usf" becomes "Red.v2". A dot in first place is kept,
    // since cutting there would leave no name.
    if (dot != std::string::npos && dot >= 1)
        name.resize(dot);
    return sanitizeFileName(name);
}

std::string makeCustomPresetFile(clsPalettePreset& preset, ShowContext& ctx,
                                 const std::function<bool(int32_t)>& isSelected, std::string& theFilename,
                                 const PresetWriteRequest& request)
{
    const auto fail = [&](const std::string& reason) {
        const std::string text = kGenerateError + reason;
        writeAppLog(ctx.appLog(), text);
        return text;
    };
    const std::string name = presetFileName(theFilename);
    if (name.empty())
        return fail("the preset has no name");
    const PaletteFolders folders(ctx.programFolder, ctx.show.currentConfigurationFile);
    const std::filesystem::path target = folders.presetFile(preset.currentTypeName, name);
    if (target.empty())
        return fail("no palette folder for \"" + preset.currentTypeName + "\"");
    // Set before the records are gathered, so the caller holds the full path even when a later
    // step fails. The two failures above leave the given text alone.
    theFilename = target.string();

    const ShowState& show = ctx.show;
    PresetFile file;
    std::string fixtureList;
    preset.resolvedFixtureList.clear();
    // Fixtures count from 1 and element 0 is no fixture, so the last usable index is size - 1. An
    // empty vector gives -1 and the loop does not run.
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    for (int32_t k = 1; k <= count; ++k) {
        // Builds a list such as " 1, 4,". This comes before the type check, so a selected fixture
        // is listed even when it yields no record.
        if (request.forceSelection || (isSelected && isSelected(k)))
            fixtureList += " " + std::to_string(k) + ",";
        const ClsFixture* type = fixtureTypeOf(show, k);
        if (!type)
            continue;
        const PlacedFixture& fixture = show.fixtures[static_cast<std::size_t>(k)];
        for (const std::string& role : request.channelNames) {
            const int32_t p = returnAChannelForAPropertyName(show, role, fixture.fixtureType);
            if (p <= 0)
                continue;
            PresetChannelRecord record;
            record.fixtureName = fixture.fixtureNames;
            record.fixtureNumber = k;
            // p counts from 1 within the fixture: start channel 101 and position 3 give channel
            // 103.
            record.dmxChannel = fixture.fixtureStartChannel + p - 1;
            record.channelName = type->Channel_prop(p);
            if (!request.overRide) {
                // The channel number indexes dmxLevels directly. One channel outside the patch
                // gives up the whole preset, not just this record.
                if (!show.validChannel(record.dmxChannel))
                    return fail("channel " + std::to_string(record.dmxChannel) + " of fixture " +
                                std::to_string(k) + " lies outside the patch");
                record.value = show.dmxLevels[static_cast<std::size_t>(record.dmxChannel)];
            } else {
                const PropertyMatch match = findPropertyRange(show, k, name, role);
                // Overwritten by each lookup, so after the loop these two fields tell of the last
                // one, found or not.
                preset.resolvedChannel = match.channel;
                preset.resolvedFromValue = match.from;
                if (match.found())
                    preset.resolvedFixtureList += " " + std::to_string(k) + ",";
                // A generated preset is meant for the fixtures its name resolved on.
                fixtureList = preset.resolvedFixtureList;
                if (!match.found())
                    continue;
                // The lower bound stands for the range: a match on 40 to 59 stores 40.
                record.value = match.from;
                record.propertyName = returnAPropertiesNameForAValue(show, match.from, k, record.dmxChannel);
            }
            file.records.push_back(std::move(record));
        }
    }
    file.trailer.presetName = name;
    file.trailer.fixtureNumberList = fixtureList;
    file.trailer.representation = afterLastBackslash(request.presetVisualDescription);
    const std::string error = UsfFile::write(target, file);
    return error.empty() ? std::string() : fail(error);
}

std::string returnCheckBoxCollection(const clsPalettePreset& preset, const ShowContext& ctx, std::string& theFilename,
                                     std::vector<std::string>& theCheckCollection)
{
    // Cleaned before the file is looked for, so the caller gets the new name even when no such
    // preset exists.
    theFilename = presetFileName(theFilename);
    const PaletteFolders folders(ctx.programFolder, ctx.show.currentConfigurationFile);
    const std::filesystem::path file = folders.presetFile(preset.currentTypeName, theFilename);
    if (file.empty() || !fileExists(file))
        return {};
    UsfFile::ReadResult read = UsfFile::read(file);
    if (!read.ok)
        return read.error;
    // A clamp note does not stop the reading: it is logged with the path and the records are still
    // used.
    if (!read.decoded.clampNote.empty())
        writeAppLog(ctx.appLog(), read.decoded.clampNote + ": " + file.string());
    for (const PresetChannelRecord& r : read.decoded.preset.records)
        theCheckCollection.push_back(r.channelName);
    return {};
}

} // namespace brillor
