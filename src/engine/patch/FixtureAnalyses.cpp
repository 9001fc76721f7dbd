/*
 * Derives the placed fixtures' channels and flags from the names and role words of the patched
 * channels and writes them back into the show. findlightclass has to come first: it sets the start
 * channel and type from which block computes the channel range that the role scans walk.
 * refreshLoadedFixtureTypes keeps that order, naming all fixtures before it scans the first one.
 * Steps whose results feed derived tables call raisePatchChanged so that those tables are read
 * again.
 */
#include "engine/patch/FixtureAnalyses.h"

#include "engine/core/BinaryIo.h"
#include "engine/patch/TypeSlotChoice.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brillor {

namespace {

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A role shorter than six letters gives a shorter substring and cannot match, while a longer word
// such as "dimmerfine" does.
bool beginsWithDimmer(std::string_view role) { return role.substr(0, 6) == "dimmer"; }

// The role word without its leading and trailing blanks, without a copy.
std::string_view trimmed(std::string_view role)
{
    // The result is a view into the caller's string, so it must not outlive that string or a
    // change to it. A role of blanks only becomes empty.
    const auto first = role.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return role.substr(first, role.find_last_not_of(' ') - first + 1);
}

} // namespace

FixtureAnalyses::Block FixtureAnalyses::block(int32_t fixture)
{
    if (!validFixture(fixture))
        return {};
    const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    // The default block 1..0 makes the callers' loops run zero times.
    if (p.fixtureStartChannel < 1 || p.fixtureType < 1)
        return {};
    const int32_t used = show_.fixtureTypeSlot(p.fixtureType).ChannelsUsed;
    // Start channel 10 with 4 channels used gives 10..13, or 10..12 in a show of 12 channels. A
    // type that uses no channels gives 10..9, which is empty as well.
    return {p.fixtureStartChannel, std::min(show_.channelCount, p.fixtureStartChannel + used - 1)};
}

void FixtureAnalyses::findlightclass(int32_t fixture)
{
    // One fixture: a walk over the channels costs less than building the index for all.
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    const std::string name = trimBlanks(icons_.myFixtureName(fixture));
    // Entry 0 of the name table is no channel, so the last usable index is its size less one.
    // Taking the smaller limit keeps the walk inside the table when it is shorter than the channel
    // count.
    const int32_t last = std::min<int32_t>(show_.channelCount, static_cast<int32_t>(show_.channelFixtureName.size()) - 1);
    int32_t typeChannel = 0;
    std::vector<int16_t> candidates;
    // The walk goes on after a match so that a later channel of the same name replaces the earlier
    // one. An icon without a name matches nothing, and the fixture keeps its start and type.
    for (int32_t c = 1; c <= last && !name.empty(); ++c) {
        const std::string& held = show_.channelFixtureName[static_cast<std::size_t>(c)];
        if (held.empty() || trimmed(held) != name)
            continue;
        p.fixtureStartChannel = c;
        std::vector<int16_t> named = typeSlotsNamed(show_, trimBlanks(show_.channelFixtureType[static_cast<std::size_t>(c)]));
        // Only a channel whose type name is known replaces the candidates, so the type may come
        // from an earlier channel than the start does.
        if (!named.empty()) {
            typeChannel = c;
            candidates = std::move(named);
        }
    }
    if (!candidates.empty())
        p.fixtureType = chooseTypeSlot(show_, candidates, typeChannel, p.fixtureType);
    markUnknownType(fixture);
}

void FixtureAnalyses::findlightclass(int32_t fixture, const PatchNameIndex& index)
{
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    // The entry carries the same results as the walk above: the start channel, and the type slots
    // with the channel that named them.
    if (const PatchNameEntry* e = index.find(trimBlanks(icons_.myFixtureName(fixture)))) {
        p.fixtureStartChannel = e->startChannel;
        if (!e->typeSlots.empty())
            p.fixtureType = chooseTypeSlot(show_, e->typeSlots, e->typeChannel, p.fixtureType);
    }
    markUnknownType(fixture);
}

void FixtureAnalyses::markUnknownType(int32_t fixture)
{
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    // The fixture's start channel or type may have changed: tables derived from them follow.
    show_.raisePatchChanged();
    // Only type 0 is replaced, and only when type 1 exists to take its place.
    if (show_.fixtureTypeCount >= 1 && p.fixtureType == 0) {
        p.fixtureType = 1;
        prompter_.message("Show File May Be Corrupt! Fixture:" + p.fixtureNames);
    }
}

void FixtureAnalyses::findPanandTilt(int32_t fixture)
{
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    // Cleared first, so a role that is no longer in the block, or an empty block, leaves 0 and not
    // an old channel.
    p.fixturePanChannel = p.fixturePanFineChannel = p.fixtureTiltChannel = p.fixtureTiltFineChannel = 0;
    const Block b = block(fixture);
    for (int32_t c = b.first; c <= b.last; ++c) {
        const std::string& r = show_.channelFunction[static_cast<std::size_t>(c)];
        if (r == "pan")
            p.fixturePanChannel = c;
        else if (r == "panfine")
            p.fixturePanFineChannel = c;
        else if (r == "tilt")
            p.fixtureTiltChannel = c;
        else if (r == "tiltfine")
            p.fixtureTiltFineChannel = c;
    }
}

void FixtureAnalyses::findifcolormixer(int32_t fixture)
{
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    const Block b = block(fixture);
    for (int32_t c = b.first; c <= b.last; ++c) {
        const std::string_view r = trimmed(show_.channelFunction[static_cast<std::size_t>(c)]);
        if (isOneOf(r, {"blue", "green", "red", "yellow", "cyan", "magenta"})) {
            p.fixtureHasColorMixer = true;
            return;
        }
        // Cleared inside the loop, since clearing it ahead of the loop would also wipe the flag of
        // a fixture whose block is empty.
        p.fixtureHasColorMixer = false;
    }
}

void FixtureAnalyses::findIfBeamHasShutter(int32_t fixture)
{
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    p.fixtureShutterChannel = 0;
    p.fixtureGoboRotationChannel = 0;
    show_.raisePatchChanged();
    // Decides which channels carry the fade-out. Without a dimmer the colour channels are flagged
    // in the first loop; with one, the second loop flags the dimmer.
    const bool hasDimmer = fixtureHasDimmer(fixture);
    bool colourMarked = false;
    const Block b = block(fixture);
    for (int32_t c = b.first; c <= b.last; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string_view r = trimmed(show_.channelFunction[i]);
        if (r == "shutter")
            p.fixtureShutterChannel = c;
        if (isOneOf(r, {"rotating gobo", "gobospin", "gobo rotation", "goborot"}))
            p.fixtureGoboRotationChannel = c;
        if (isOneOf(r, {"red", "green", "blue", "red1", "green1", "blue1", "red2", "green2", "blue2", "red3", "green3",
                        "blue3"})) {
            if (!hasDimmer) {
                show_.fadeOutChannel[i] = 1;
                colourMarked = true;
            }
        } else if (isOneOf(r, {"white", "white1", "white2", "amber"})) {
            if (!hasDimmer)
                show_.fadeOutChannel[i] = 1;
        } else if (!isOneOf(r, {"cyan", "magenta", "yellow"})) {
            show_.fadeOutChannel[i] = 0;
        }
    }
    // Red, green or blue already carry the fade-out, so dimmer-like roles stay at the 0 set above.
    // White or amber alone do not set colourMarked, and the second loop still runs.
    if (colourMarked)
        return;
    // With the roles "dimmer" and "pan" the first loop sets both flags to 0 and this one sets the
    // first back to 1.
    for (int32_t c = b.first; c <= b.last; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string_view r = trimmed(show_.channelFunction[i]);
        if (beginsWithDimmer(r) || r == "intensity")
            show_.fadeOutChannel[i] = 1;
    }
}

bool FixtureAnalyses::fixtureHasDimmer(int32_t fixture)
{
    if (!validFixture(fixture))
        return false;
    // Asks the type and not the placed fixture's fixtureDimmerChannel, which the refresh fills
    // only after this has been used.
    const int16_t type = show_.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    return type >= 1 && show_.fixtureTypeSlot(type).dimmmerChannel > 0;
}

void FixtureAnalyses::dimmersAndFoggers(int32_t fixture)
{
    // The index is not checked here; both callers keep it between 1 and the last entry of the
    // fixtures table.
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    show_.raisePatchChanged(); // the fixture's dimmer and its channels' fixture are read again
    p.fixtureDimmerChannel = p.fixtureFogChannel = p.fixtureHazeFanChannel = 0;
    const Block b = block(fixture);
    for (int32_t c = b.first; c <= b.last; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string& r = show_.channelFunction[i];
        if (beginsWithDimmer(r) || r == "intensity" || r == "strobe intensity")
            p.fixtureDimmerChannel = c;
        if (r == "haze" || r == "fog")
            p.fixtureFogChannel = c;
        if (r == "haze fan")
            p.fixtureHazeFanChannel = c;
        // An empty role also counts as patched. Where two blocks overlap, the fixture with the
        // higher number owns the shared channel because it is handled later.
        if (r != "none")
            show_.channelFixture[i] = static_cast<int16_t>(fixture);
    }
}

void FixtureAnalyses::getFixtureDimmersandFoggers()
{
    const int32_t count = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t f = 1; f <= count; ++f)
        dimmersAndFoggers(f);
}

void FixtureAnalyses::findSyncChannels()
{
    const int32_t n = show_.channelCount;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t s = show_.channelSyncSource[static_cast<std::size_t>(i)];
        // Sources outside 1..n are skipped before they are used as an index.
        if (s <= 0 || s > n)
            continue;
        // If channels 2 and 5 both name source 1 and only channel 2 has sync on, channel 5 is
        // handled last and source 1 ends at 0.
        if (show_.syncChannel[static_cast<std::size_t>(i)] != 0)
            show_.channelIsSyncSource[static_cast<std::size_t>(s)] = 1;
        else if (s < n)
            show_.channelIsSyncSource[static_cast<std::size_t>(s)] = 0;
    }
}

void FixtureAnalyses::resetAreaLimitsForFixture(int32_t fixture)
{
    if (!validFixture(fixture))
        return;
    PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    p.areaPanHigh = 255;
    p.areaTiltHigh = 255;
    p.areaPanLow = 0;
    p.areaTiltLow = 0;
}

void FixtureAnalyses::refreshLoadedFixtureTypes()
{
    findSyncChannels();
    const int32_t count = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    // Built once ahead of the loop, so that finding the names does not walk all channels again for
    // each fixture.
    const PatchNameIndex index(show_);
    for (int32_t f = 1; f <= count; ++f) {
        show_.fixtures[static_cast<std::size_t>(f)].fixtureShutterChannel = 0;
        findlightclass(f, index);
    }
    // The dimmer and fog pass reads only role words and writes only its own fields and
    // channelFixture (in fixture order, as a pass of its own would), so it runs with the
    // others while the fixture's channels are at hand.
    for (int32_t f = 1; f <= count; ++f) {
        findPanandTilt(f);
        findIfBeamHasShutter(f);
        resetAreaLimitsForFixture(f);
        findifcolormixer(f);
        dimmersAndFoggers(f);
    }
    for (int t = 1; t < static_cast<int>(show_.fixtureTypes.size()); ++t)
        show_.fixtureTypeSlot(t).findColorGoboDimmerChannels();
}

} // namespace brillor
