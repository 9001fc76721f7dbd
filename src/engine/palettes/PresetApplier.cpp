/*
 * Applies a preset to the selected fixtures in two passes and tells the current playback about it.
 * The first pass resolves each record of the preset file to a channel and writes its level; the
 * second takes a colour from the preset's name for colour-mixing fixtures that the first pass left
 * uncoloured. Both passes write through writeLive(), which checks range and priority before it
 * touches the show. The mouse wheel query reads the same file with the same kind of lookup, but
 * returns a range and writes no levels. Both entry points need the current type name in preset_ to
 * find the file, and both leave their latest lookup there.
 */
#include "engine/palettes/PresetApplier.h"

#include "engine/core/AppLog.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetPropertyCache.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/palettes/PresetFileCache.h"
#include "engine/palettes/UsfFile.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <charconv>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace brillor {

namespace {

// A failure that ends a preset call: logged, nothing more follows.
struct PresetAbort : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Levels for one colour, 0 to 255 each. The white and amber members stay 0 unless they were asked
// for.
struct ColourLevels {
    int32_t r = 0, g = 0, b = 0, white = 0, white1 = 0, white2 = 0, amber = 0;
};

ColourLevels colourLevels(int32_t colour, bool addWhiteAmber)
{
    ColourLevels c;
    // The colour arrives as text with two commas. For "255,128,0" they stand at 3 and 7, so the
    // middle part is three characters from position 4, "128".
    const std::string rgb = colortorgb(colour);
    const std::size_t first = rgb.find(',');
    const std::size_t second = rgb.find(',', first + 1);
    c.r = std::stoi(rgb.substr(0, first));
    c.g = std::stoi(rgb.substr(first + 1, second - first - 1));
    c.b = std::stoi(rgb.substr(second + 1));
    if (addWhiteAmber) {
        // White is the part that all three colours share. For 200, 150, 100 this gives white,
        // white1 and white2 of 100 and amber of 200. For 255, 255, 255 white and white1 are 255,
        // while white2 and amber drop to 0.
        c.white = std::min({255, c.r, c.g, c.b});
        c.white1 = c.white;
        c.white2 = c.white < 255 ? c.white : 0;
        c.amber = c.r < 255 ? c.r : 0;
    }
    return c;
}

bool placedAndTyped(const ShowState& show, int32_t fixture) { return fixtureTypeOf(show, fixture) != nullptr; }

} // namespace

// Reads a preset name as a whole decimal number, with blanks around it and one leading minus
// allowed. "255" gives 255; "12a", "+5", a lone "-" and an empty name give nothing, so ordinary
// names are not mistaken for colours.
std::optional<int32_t> presetColourNumber(std::string_view name)
{
    const std::string text = trimBlanks(name);
    if (text.empty())
        return std::nullopt;
    std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size())
        return std::nullopt;
    for (std::size_t k = digits; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The characters are already known to be digits, so this mainly catches numbers too large for
    // 32 bits, such as 2147483648.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Sets one channel and answers whether it was written; a level outside 0 to 255 or a refused
// priority changes nothing. The current playback becomes the channel's owner. It is given p, which
// can differ from level: with an override of 128 on a preset value of 40, the live level is 128
// and the playback gets 40.
bool PresetApplier::writeLive(int32_t channel, int32_t level, int32_t p)
{
    ShowState& show = s_.ctx.show;
    if (level < 0 || level > 255)
        return false;
    if (!checkPriorities(show, s_.priorities, channel, false))
        return false;
    const auto ch = static_cast<std::size_t>(channel);
    show.dmxLevels[ch] = level;
    show.channelOwner[ch] = show.currentPlayback;
    s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, channel, p);
    const bool live = s_.live.liveMode();
    // Marks the channel for chaser recording only outside live mode and only if the current
    // playback is flagged as a chaser.
    if (!live && s_.playbacks.getChaserFlag(show.currentPlayback))
        show.chaserRecordMarks[ch] = true;
    return true;
}

// Writes one level to every cell of a colour; the member pointer picks which colour's cell list is
// used. Cells are numbered from 1 and a 0 entry means the fixture has none there. A refused cell
// does not stop the rest.
void PresetApplier::setMultiCell(CellChannels ClsFixture::*cells, int32_t level, int32_t fixture)
{
    const ShowState& show = s_.ctx.show;
    const ClsFixture* type = fixtureTypeOf(show, fixture);
    if (!type || !placedAndTyped(show, fixture))
        return;
    // Cell numbers are relative to the fixture and start at 1, hence the - 1 below: start channel
    // 101 and cell 4 give channel 104.
    const int32_t start = show.fixtures[static_cast<std::size_t>(fixture)].fixtureStartChannel;
    for (int k = 1; k <= ClsFixture::maxSegments; ++k)
        if (const int32_t cell = (type->*cells)[static_cast<std::size_t>(k)]; cell > 0)
            writeLive(start + cell - 1, level, level);
}

void PresetApplier::setMultiCellRed(int32_t level, int32_t fixture) { setMultiCell(&ClsFixture::redChannelN, level, fixture); }
void PresetApplier::setMultiCellBlue(int32_t level, int32_t fixture) { setMultiCell(&ClsFixture::blueChannelN, level, fixture); }
void PresetApplier::setMultiCellGreen(int32_t level, int32_t fixture) { setMultiCell(&ClsFixture::greenChannelN, level, fixture); }
void PresetApplier::setMultiCellAmber(int32_t level, int32_t fixture) { setMultiCell(&ClsFixture::amberNChannel, level, fixture); }
void PresetApplier::setMultiCellWhite(int32_t level, int32_t fixture) { setMultiCell(&ClsFixture::whiteNChannel, level, fixture); }

// Picks the step an event belongs to. A playback without steps, or one standing on its last step
// with record-plus-last set, gets the following step: 4 of 4 gives 5. Otherwise the current step
// is used, and the result is at least 1.
int32_t PresetApplier::eventStepFor(PlaybackOperations& pb, int32_t playback)
{
    const int32_t steps = pb.getMaxSteps(playback);
    const int32_t step = pb.thecurrentStep(playback);
    const bool next = steps == 0 || (steps == step && pb.getRecordPlusLast(playback));
    return std::max(1, next ? step + 1 : step);
}

// Uses the shared file cache if there is one and otherwise decodes the file on each call. A null
// decoded pointer means failure, with the reason in the error text.
PresetFileCache::Result PresetApplier::readPreset(const std::filesystem::path& file)
{
    if (s_.presetFiles)
        return s_.presetFiles->read(file);
    UsfFile::ReadResult read = UsfFile::read(file);
    if (!read.ok)
        return {nullptr, read.error};
    return {std::make_shared<const UsfFile::Decoded>(std::move(read.decoded)), {}};
}

// Runs the whole preset call. An overRideValue of 0 or more replaces the level of every record, a
// negative one leaves the preset's own levels. An exception ends the call with a log line: levels
// written before it stay, and no event is sent.
void PresetApplier::executePreset(std::string& theFilename, int32_t overRideValue, bool addWhiteAmber)
{
    ShowState& show = s_.ctx.show;
    const std::string name = presetFileName(theFilename);
    // The caller's string is changed to the bare preset name, even if the call fails later.
    theFilename = name;
    try {
        std::string fixtureList;
        std::unordered_set<int32_t> listed;
        // Indexed by fixture number from 1, so there is one entry more than fixtures; entry 0 is
        // unused.
        std::vector<bool> coloured(static_cast<std::size_t>(std::max<int32_t>(show.fixtureCount, 0)) + 1, false);
        std::string lastChannelName;
        const auto selected = [&](int32_t n) { return s_.live.isSelected(n); };

        const std::filesystem::path path =
            PaletteFolders(s_.ctx.programFolder, show.currentConfigurationFile).presetFile(preset_.currentTypeName, name);
        std::error_code missing;
        // A missing file is not an error. The first pass is skipped and the name can still supply
        // a colour below. The error_code form keeps the check from throwing.
        if (!path.empty() && std::filesystem::is_regular_file(path, missing)) {
            const PresetFileCache::Result read = readPreset(path);
            if (!read.decoded)
                throw PresetAbort(read.error);
            PresetPropertyCache lookups(show, RangeMatch::KeyThenSafeName);
            int32_t position = 0;
            for (const PresetChannelRecord& record : read.decoded->preset.records) {
                ++position;
                // Set before any record is skipped, so the event carries the name from the last
                // record read, even if its fixture is not selected.
                lastChannelName = record.channelName;
                const int32_t n = record.fixtureNumber;
                // A negative number ends the call, whereas 0, a number beyond the patch or an
                // unselected fixture only skips the record.
                if (n < 0)
                    throw PresetAbort("record " + std::to_string(position) + " names fixture " + std::to_string(n));
                if (n == 0 || n > show.fixtureCount || !selected(n))
                    continue;
                // A fixture enters the list once however many records it has, and also when no
                // channel is found for it below.
                if (listed.insert(n).second)
                    fixtureList += " " + std::to_string(n) + ",";
                const PropertyMatch match = lookups.find(n, record.propertyName.value_or(""), record.channelName);
                preset_.resolvedChannel = match.channel;
                preset_.resolvedFromValue = match.from;
                if (match.channel == 0)
                    continue;
                if (match.found()) {
                    // A found range gives its lower end as the level; without one, the branch
                    // below uses the value stored in the record.
                    const int32_t level = overRideValue >= 0 ? overRideValue : match.from;
                    if (!writeLive(match.channel, level, match.from))
                        continue;
                    // Cleared only after a successful write, so a refused one leaves its channel
                    // and value in preset_.
                    preset_.resolvedChannel = 0;
                    preset_.resolvedFromValue = 0;
                    // Keeps the second pass from overwriting a colour the preset file has set
                    // itself.
                    if (isColorMixChannelName(trimBlanks(record.channelName)))
                        coloured[static_cast<std::size_t>(n)] = true;
                } else {
                    const int32_t level = overRideValue >= 0 ? overRideValue : record.value;
                    writeLive(match.channel, level, record.value);
                }
            }
        }

        const std::optional<int32_t> colour = presetColourNumber(name);
        const ColourLevels c = colour ? colourLevels(*colour, addWhiteAmber) : ColourLevels{};
        for (int32_t i = 1; i <= show.fixtureCount; ++i) {
            const ClsFixture* t = fixtureTypeOf(show, i);
            if (coloured[static_cast<std::size_t>(i)] || !selected(i))
                continue;
            if (!show.fixtures[static_cast<std::size_t>(i)].fixtureHasColorMixer && !(t && t->hasWhiteOrAmber))
                continue;
            // The fixture is listed for the event even when the name is no colour and nothing is
            // written to it.
            fixtureList += " " + std::to_string(i) + ",";
            if (!colour || !t)
                continue;
            const int32_t start = show.fixtures[static_cast<std::size_t>(i)].fixtureStartChannel;
            const auto write = [&](int32_t role, int32_t level) {
                // Role numbers count from 1 within the fixture, and 0 means it has no such
                // channel.
                if (role > 0)
                    writeLive(start + role - 1, level, level);
            };
            // An RGB fixture that also has a colour channel does not take this branch; it is
            // written below only if it is a CMY fixture too.
            if (t->colorChannel == 0 && t->rgbFixture) {
                write(t->redChannel, c.r);
                write(t->greenChannel, c.g);
                write(t->blueChannel, c.b);
                if (addWhiteAmber) {
                    write(t->whiteChannel, c.white);
                    write(t->whiteNChannel[1], c.white1);
                    write(t->whiteNChannel[2], c.white2);
                    write(t->amberChannel, c.amber);
                }
                if (t->rgbMulti) {
                    setMultiCellRed(c.r, i);
                    setMultiCellBlue(c.b, i);
                    setMultiCellGreen(c.g, i);
                    // Without addWhiteAmber both levels are 0, so amber and white cells are set to
                    // 0 here, while the single white and amber channels above are left untouched.
                    setMultiCellAmber(c.amber, i);
                    setMultiCellWhite(c.white, i);
                }
            } else if (t->cmyFixture) {
                // CMY filters take light away, so each gets the complement: 255, 128, 0 becomes
                // cyan 0, magenta 127 and yellow 255.
                write(t->cyanChannel, 255 - c.r);
                write(t->YellowChannel, 255 - c.b);
                write(t->magentaChannel, 255 - c.g);
            }
        }

        PlaybackOperations& pb = s_.playbacks;
        pb.updatePlaybacksColorMixers(show.currentPlayback);
        clsEvent event;
        event.setEventFixtureNumbers(fixtureList);
        event.eventType = preset_.currentTypeName;
        event.eventName = name;
        event.eventChannelName = lastChannelName;
        // Worked out before autoRecord() runs, so a step change made by that call does not move
        // this event.
        event.eventStepNumber = eventStepFor(pb, show.currentPlayback);
        s_.live.autoRecord();
        // Only an override above 0 sets the flag; an override of 0 writes zero levels but sends an
        // ordinary event.
        event.justDelete = overRideValue > 0;
        pb.sendEventToPlayback(show.currentPlayback, event);
    } catch (const std::exception& e) {
        writeAppLog(s_.ctx.appLog(), std::string("Error in Execute Preset:") + e.what());
    }
}

// Finds the value range a preset gives the selected fixtures. The result is empty if the file is
// absent or unreadable, or if no record for a selected fixture is reached.
std::optional<clsMinMax> PresetApplier::mouseWheelProperties(std::string& theFilename)
{
    const ShowState& show = s_.ctx.show;
    const std::string name = presetFileName(theFilename);
    theFilename = name;
    const std::filesystem::path path =
        PaletteFolders(s_.ctx.programFolder, show.currentConfigurationFile).presetFile(preset_.currentTypeName, name);
    std::error_code missing;
    if (path.empty() || !std::filesystem::is_regular_file(path, missing))
        return std::nullopt;
    const PresetFileCache::Result read = readPreset(path);
    if (!read.decoded)
        return std::nullopt;
    std::optional<clsMinMax> result;
    PresetPropertyCache lookups(show, RangeMatch::KeyOnly);
    for (const PresetChannelRecord& record : read.decoded->preset.records) {
        const int32_t n = record.fixtureNumber;
        if (n > show.fixtureCount)
            continue;
        // Unlike in executePreset(), a number of 0 or less ends the reading, and what was gathered
        // so far is returned.
        if (n <= 0)
            break;
        if (!s_.live.isSelected(n))
            continue;
        // Created at the first selected fixture, before the lookup, so a caller can receive a
        // default range when nothing matched.
        if (!result)
            result.emplace();
        const PropertyMatch match = lookups.find(n, trimBlanks(record.propertyName.value_or("")), record.channelName);
        preset_.resolvedChannel = match.channel;
        if (match.found()) {
            // Every match sets both ends on the same object, so ranges from several records are
            // not returned separately.
            result->setMin(match.from);
            result->setMAX(match.too);
        } else {
            preset_.resolvedFromValue = PRESET_NOT_FOUND;
        }
    }
    return result;
}

} // namespace brillor
