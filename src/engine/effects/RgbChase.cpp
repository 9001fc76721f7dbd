/*
 * Writes a colour chase into the steps of the current playback and starts it. createRGBChase turns
 * the colour list into role values and hands each participating fixture to writeFixture, which
 * works channel by channel where ownership allows and step by step otherwise. At first all these
 * fixtures carry the same sequence; rgbShiftShape then reads that sequence back and rotates it
 * from one run of fixtures to the next, so it must come after the writing. The step count is set
 * and the playback started last. Fixture and channel numbers count from 1, and channel 0 means
 * that there is none.
 */
#include "RgbChase.h"

#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <stdexcept>

namespace brillor {

namespace {

std::string trimmed(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

const std::string& functionOf(const ShowState& show, int32_t c)
{
    // Static because a reference to it is returned; a channel beyond the table thus reads as
    // having no function.
    static const std::string none;
    return c >= 0 && static_cast<std::size_t>(c) < show.channelFunction.size()
               ? show.channelFunction[static_cast<std::size_t>(c)]
               : none;
}

// A prefix test, so longer role names that begin with pan or tilt count too. Letter case matters.
bool panOrTilt(const std::string& role) { return role.rfind("pan", 0) == 0 || role.rfind("tilt", 0) == 0; }

struct FixtureSpan {
    int32_t first = 0, last = -1;
};

// Both ends belong to the span: start channel 10 with 5 channels used gives 10 to 14. The end is
// cut to the last live level, so loops over the span can index dmxLevels. An unknown fixture
// number throws from at().
FixtureSpan spanOf(ShowState& show, int32_t fixture)
{
    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(fixture));
    FixtureSpan s{p.fixtureStartChannel, p.fixtureStartChannel + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1};
    s.last = std::min<int32_t>(s.last, static_cast<int32_t>(show.dmxLevels.size()) - 1);
    return s;
}

} // namespace

ChaseColour chaseColourAt(const std::vector<int32_t>& colours, int64_t entry)
{
    if (colours.empty() || entry < 1)
        return {};
    // Entry 1 is index 0, and with 3 colours entry 4 is the first colour again. Red sits in the
    // lowest byte: 65535 (0x00FFFF) gives red 255, green 255, blue 0, and from these white 0 and
    // amber 255.
    const int32_t c = colours[static_cast<std::size_t>((entry - 1) % static_cast<int64_t>(colours.size()))];
    return {c & 255, (c >> 8) & 255, (c >> 16) & 255};
}

bool RgbChase::takesPart(int32_t f) const
{
    ShowState& show = steps_.show();
    if (!steps_.isSelected(f))
        return false;
    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
    return p.fixtureHasColorMixer || show.fixtureTypeSlot(p.fixtureType).hasWhiteOrAmber;
}

void RgbChase::store(int32_t channel, int32_t step, int32_t value)
{
    // A role the fixture lacks has no channel.
    if (channel > 0)
        steps_.store(channel, step, value);
}

bool RgbChase::createRGBChase(int32_t playback, const std::vector<int32_t>& colours, int32_t n, int32_t phaseOffset,
                              int32_t fixtureOffset)
{
    if (n < 1) {
        steps_.tell("The number of steps must be at least 1.");
        return false;
    }
    ShowState& show = steps_.show();
    // These flags record which kinds of fixture were written, so that only their roles are shifted
    // further down.
    bool rgbWritten = false, cellsWritten = false, cmyWritten = false;
    try {
        // The list as role values, one entry per list colour; entries beyond it repeat it.
        std::vector<ChaseColour> list;
        list.reserve(colours.size());
        for (std::size_t j = 1; j <= colours.size(); ++j)
            list.push_back(chaseColourAt(colours, static_cast<int64_t>(j)));
        auto entry = [&list](int64_t e) { return list.empty() ? ChaseColour{} : list[static_cast<std::size_t>((e - 1) % static_cast<int64_t>(list.size()))]; };

        for (int32_t i = 1; i <= show.fixtureCount; ++i) {
            if (!takesPart(i))
                continue;
            const ClsFixture& type = show.fixtureTypeSlot(show.fixtures.at(static_cast<std::size_t>(i)).fixtureType);
            if (type.rgbFixture) {
                // The channels of the roles, looked up once for the fixture.
                const int32_t red = returnAChannelNumberForAChannelName(show, "red", i);
                const int32_t blue = returnAChannelNumberForAChannelName(show, "blue", i);
                const int32_t green = returnAChannelNumberForAChannelName(show, "green", i);
                const int32_t white = returnAChannelNumberForAChannelName(show, "white", i);
                const int32_t amber = returnAChannelNumberForAChannelName(show, "amber", i);
                const int32_t cells = type.rgbMulti ? type.colorSegmentCount : 0;
                // Cell k of a step shows the list entry k further on.
                auto roles = [&entry](int32_t r, int32_t g, int32_t b, int32_t w, int32_t a, int64_t k) {
                    // k is copied because the functions outlive this call. entry is held by
                    // reference, so the role lists must not be used beyond the try block in which
                    // it lives.
                    return std::vector<RoleStore>{
                        {r, [&entry, k](int32_t j) { return entry(j + k).red; }},
                        {b, [&entry, k](int32_t j) { return entry(j + k).blue; }},
                        {g, [&entry, k](int32_t j) { return entry(j + k).green; }},
                        {w, [&entry, k](int32_t j) { return entry(j + k).white(); }},
                        {a, [&entry, k](int32_t j) { return entry(j + k).amber(); }},
                    };
                };
                std::vector<RoleStore> all = roles(red, green, blue, white, amber, 0);
                // With 3 colours, cell 2 in step 2 shows entry 4, the first colour again, while
                // the fixture-wide roles show entry 2. The cells follow the fixture-wide roles in
                // the list, so on a shared channel the cell's value would win.
                for (int32_t k = 1; k <= cells; ++k) {
                    const std::string n = std::to_string(k);
                    const std::vector<RoleStore> cell = roles(returnAChannelNumberForAChannelName(show, "red" + n, i),
                                                              returnAChannelNumberForAChannelName(show, "green" + n, i),
                                                              returnAChannelNumberForAChannelName(show, "blue" + n, i),
                                                              returnAChannelNumberForAChannelName(show, "white" + n, i),
                                                              returnAChannelNumberForAChannelName(show, "amber" + n, i), k);
                    all.insert(all.end(), cell.begin(), cell.end());
                }
                writeFixture(i, n, all);
                rgbWritten = true;
                cellsWritten = cellsWritten || type.rgbMulti;
            } else if (type.cmyFixture) {
                const int32_t cyan = returnAChannelNumberForAChannelName(show, "cyan", i);
                const int32_t magenta = returnAChannelNumberForAChannelName(show, "magenta", i);
                const int32_t yellow = returnAChannelNumberForAChannelName(show, "yellow", i);
                // Subtractive mixing takes the complement: red 255, green 128, blue 0 become cyan
                // 0, magenta 127, yellow 255. An empty colour list reads as black and gives 255 on
                // all three.
                writeFixture(i, n,
                             {{cyan, [&entry](int32_t j) { return 255 - entry(j).red; }},
                              {magenta, [&entry](int32_t j) { return 255 - entry(j).green; }},
                              {yellow, [&entry](int32_t j) { return 255 - entry(j).blue; }}});
                cmyWritten = true;
            }
        }
    } catch (const std::exception& e) {
        logLine(std::string(" Error in RGB CHase Create: ") + e.what());
        return false;
    }
    // This and the shifting lie outside the try block because both log their own failures; a
    // failure caught there does not keep the chase from starting.
    for (int32_t i = 1; i <= show.fixtureCount; ++i)
        fillInOtherActiveFixturesOnCurrentPlayback(i);
    steps_.deskFadeTimesIntoEverySteps();
    if (rgbWritten)
        for (const char* role : {"red", "green", "blue", "white", "white1", "amber"})
            rgbShiftShape(role, n, phaseOffset, fixtureOffset);
    if (cellsWritten)
        for (const char* role : {"red1", "green1", "blue1"})
            rgbShiftShape(role, n, phaseOffset, fixtureOffset);
    if (cmyWritten)
        for (const char* role : {"cyan", "magenta", "yellow"})
            rgbShiftShape(role, n, phaseOffset, fixtureOffset);
    steps_.setStepCount(n);
    steps_.playbacks().registry().playLoadedSequence(playback, false, true, false);
    steps_.play(steps_.current(), false);
    return true;
}

void RgbChase::writeFixture(int32_t fixture, int32_t n, const std::vector<RoleStore>& roles)
{
    if (writeFixtureByChannel(fixture, n, roles))
        return;
    // The live levels go in before the roles of the same step. FillInData treats 0 as unfilled, so
    // a role's deliberate 0 written first would be replaced by the live level.
    for (int32_t j = 1; j <= n; ++j) {
        FillInData(fixture, j);
        for (const RoleStore& r : roles)
            store(r.channel, j, r.value(j));
    }
}

bool RgbChase::writeFixtureByChannel(int32_t fixture, int32_t n, const std::vector<RoleStore>& roles)
{
    ShowState& show = steps_.show();
    const FixtureSpan span = spanOf(show, fixture);
    const int32_t first = std::max(span.first, 1);
    std::vector<int32_t> channels;
    for (int32_t c = first; c <= span.last; ++c)
        channels.push_back(c);
    // A role's channel may lie outside the fixture's span; it is added once and gets role values
    // but no live level.
    for (const RoleStore& r : roles)
        if (r.channel > 0 && std::find(channels.begin(), channels.end(), r.channel) == channels.end())
            channels.push_back(r.channel);
    const int32_t me = steps_.current();
    // A channel beyond the owner table counts as free.
    auto ownerOf = [&show](int32_t c) {
        return static_cast<std::size_t>(c) < show.channelOwner.size() ? show.channelOwner[static_cast<std::size_t>(c)]
                                                                       : int16_t{0};
    };
    // All owners are tested before the first store, so the step-by-step way starts from an
    // untouched fixture.
    for (int32_t c : channels)
        if (ownerOf(c) != 0 && ownerOf(c) != me)
            return false;
    // Every channel is free or the current playback's: its priority check switches nothing
    // and answers the same in every step, and a store touches its own channel alone. So each
    // channel's steps are worked out in step order on their own, the live level where the
    // step held 0 and then the roles, and the stores that land go in one call.
    const bool running = steps_.playbacks().getChaserFlag(me);
    std::vector<int32_t> held, values;
    for (int32_t c : channels) {
        const bool inSpan = c >= first && c <= span.last;
        const bool granted = steps_.checkPriorities(c);
        if (inSpan)
            steps_.readColumn(c, 1, n, held);
        // -1 marks a step for which neither the live level nor a role supplies a value.
        values.assign(static_cast<std::size_t>(n), -1);
        // A local copy of the owner follows the stores that are only planned so far. On a free pan
        // channel with the playback running, step 1 may take the live level; the owner then
        // becomes the current playback, and the guard below holds the live level back from the
        // later steps.
        int32_t owner = ownerOf(c);
        const bool guarded = inSpan && panOrTilt(show.channelFunction[static_cast<std::size_t>(c)]);
        for (int32_t j = 1; j <= n; ++j) {
            int32_t& v = values[static_cast<std::size_t>(j - 1)];
            if (inSpan && held[static_cast<std::size_t>(j - 1)] == 0 && granted &&
                !(guarded && owner > 0 && running) && show.dmxLevels[static_cast<std::size_t>(c)] > 0) {
                v = show.dmxLevels[static_cast<std::size_t>(c)];
                owner = me;
            }
            // Roles replace the live level even when their value is 0, and the last role in the
            // list wins when several name the same channel.
            for (const RoleStore& r : roles)
                if (r.channel == c) {
                    v = r.value(j);
                    if (granted)
                        owner = me;
                }
        }
        steps_.storeColumn(c, 1, values);
    }
    return true;
}

void RgbChase::FillInData(int32_t fixture, int32_t step)
{
    ShowState& show = steps_.show();
    const FixtureSpan span = spanOf(show, fixture);
    for (int32_t c = std::max(span.first, 1); c <= span.last; ++c) {
        if (steps_.read(c, step) != 0)
            continue;
        if (!steps_.checkPriorities(c))
            continue;
        // The check may have made another playback current: it may hold this step already.
        if (steps_.read(c, step) != 0)
            return;
        const auto at = static_cast<std::size_t>(c);
        // The owner is read after the priority check, since that check can change who holds the
        // channel.
        if (panOrTilt(show.channelFunction[at])) {
            const int32_t owner = show.channelOwner[at];
            if (owner > 0 && steps_.playbacks().getChaserFlag(owner))
                continue;
        }
        if (show.dmxLevels[at] > 0)
            steps_.store(c, step, show.dmxLevels[at]);
    }
}

void RgbChase::rgbShiftShape(const std::string& role, int32_t n, int32_t phase, int32_t fixtureOffset)
{
    ShowState& show = steps_.show();
    try {
        const std::string wanted = trimmed(role);
        auto channelOf = [&](int32_t f) {
            const FixtureSpan span = spanOf(show, f);
            for (int32_t c = std::max(span.first, 1); c <= span.last; ++c)
                if (trimmed(functionOf(show, c)) == wanted)
                    return c;
            return 0;
        };
        std::vector<int32_t> channel(static_cast<std::size_t>(show.fixtureCount) + 1, 0);
        std::vector<int32_t> capture(static_cast<std::size_t>(n) + 1, 0);
        int32_t last = 0;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            channel[static_cast<std::size_t>(f)] = channelOf(f);
            // The last selected fixture that has the role supplies the pattern for all the others;
            // without such a fixture there is nothing to rotate.
            if (channel[static_cast<std::size_t>(f)] > 0)
                last = f;
        }
        if (last == 0)
            return;
        std::vector<int32_t> column;
        steps_.readColumn(channel[static_cast<std::size_t>(last)], 1, n, column);
        // capture counts steps from 1 and keeps the pattern unchanged, which frees column to serve
        // as the output buffer for each fixture below.
        std::copy(column.begin(), column.end(), capture.begin() + 1);

        int32_t h = 1, g = 1;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            if (h > n)
                h = 1;
            ++g;
            const int32_t c = channel[static_cast<std::size_t>(f)];
            if (c > 0) {
                for (int32_t s = 1; s <= n; ++s) {
                    // With n = 4 and h = 1, steps 1 to 4 take captured steps 2, 3, 4 and 1. The
                    // second remainder keeps the index within 1 to n when a negative phase has
                    // taken h below 0.
                    const int64_t from = ((static_cast<int64_t>(h) + s - 1) % n + n) % n + 1;
                    column[static_cast<std::size_t>(s - 1)] = capture[static_cast<std::size_t>(from)];
                }
                steps_.storeColumn(c, 1, column);
            }
            // g counts the selected fixtures of the run, including those without the role. With n
            // = 8, phase 2 and fixtureOffset 2, fixtures 1 and 2 use h = 1, 3 and 4 use 3, 5 and 6
            // use 5, 7 and 8 use 7; then 9 exceeds n and h returns to 1. A fixtureOffset of 1 or
            // less moves on after every fixture.
            if (fixtureOffset < g) {
                h = h <= 0 ? h + phase + n : (h < n ? h + phase : h + phase - n);
                g = 1;
            }
        }
    } catch (const std::exception& e) {
        logLine(std::string("rgbShiftShape:") + e.what() + " RgbChase");
    }
}

void RgbChase::fillInOtherActiveFixturesOnCurrentPlayback(int32_t fixture)
{
    // Caught for each fixture separately, so one that fails does not keep the rest from being
    // filled.
    try {
        generator_.fillInOtherFixture(fixture, true);
    } catch (const std::exception& e) {
        logLine(std::string("error in fillInOtherActiveFixturesOnCurrentPlayback: ") + e.what());
    }
}

} // namespace brillor
