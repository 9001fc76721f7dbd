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
    static const std::string none;
    return c >= 0 && static_cast<std::size_t>(c) < show.channelFunction.size()
               ? show.channelFunction[static_cast<std::size_t>(c)]
               : none;
}

bool panOrTilt(const std::string& role) { return role.rfind("pan", 0) == 0 || role.rfind("tilt", 0) == 0; }

struct FixtureSpan {
    int32_t first = 0, last = -1;
};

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
                struct Cell {
                    int32_t red, blue, green, white, amber;
                };
                std::vector<Cell> cell;
                for (int32_t k = 1; k <= cells; ++k) {
                    const std::string n = std::to_string(k);
                    cell.push_back({returnAChannelNumberForAChannelName(show, "red" + n, i),
                                    returnAChannelNumberForAChannelName(show, "blue" + n, i),
                                    returnAChannelNumberForAChannelName(show, "green" + n, i),
                                    returnAChannelNumberForAChannelName(show, "white" + n, i),
                                    returnAChannelNumberForAChannelName(show, "amber" + n, i)});
                }
                for (int32_t j = 1; j <= n; ++j) {
                    FillInData(i, j);
                    const ChaseColour e = entry(j);
                    store(red, j, e.red);
                    store(blue, j, e.blue);
                    store(green, j, e.green);
                    store(white, j, e.white());
                    store(amber, j, e.amber());
                    for (int32_t k = 1; k <= cells; ++k) {
                        const ChaseColour ek = entry(static_cast<int64_t>(j) + k);
                        const Cell& c = cell[static_cast<std::size_t>(k - 1)];
                        store(c.red, j, ek.red);
                        store(c.blue, j, ek.blue);
                        store(c.green, j, ek.green);
                        store(c.white, j, ek.white());
                        store(c.amber, j, ek.amber());
                    }
                }
                rgbWritten = true;
                cellsWritten = cellsWritten || type.rgbMulti;
            } else if (type.cmyFixture) {
                const int32_t cyan = returnAChannelNumberForAChannelName(show, "cyan", i);
                const int32_t magenta = returnAChannelNumberForAChannelName(show, "magenta", i);
                const int32_t yellow = returnAChannelNumberForAChannelName(show, "yellow", i);
                for (int32_t j = 1; j <= n; ++j) {
                    FillInData(i, j);
                    const ChaseColour e = entry(j);
                    store(cyan, j, 255 - e.red);
                    store(magenta, j, 255 - e.green);
                    store(yellow, j, 255 - e.blue);
                }
                cmyWritten = true;
            }
        }
    } catch (const std::exception& e) {
        logLine(std::string(" Error in RGB CHase Create: ") + e.what());
        return false;
    }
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
    if (steps_.play)
        steps_.play(steps_.current(), false);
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
            if (channel[static_cast<std::size_t>(f)] > 0)
                last = f;
        }
        if (last == 0)
            return;
        for (int32_t s = 1; s <= n; ++s)
            capture[static_cast<std::size_t>(s)] = steps_.read(channel[static_cast<std::size_t>(last)], s);

        int32_t h = 1, g = 1;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            if (h > n)
                h = 1;
            ++g;
            const int32_t c = channel[static_cast<std::size_t>(f)];
            if (c > 0)
                for (int32_t s = 1; s <= n; ++s) {
                    const int64_t from = ((static_cast<int64_t>(h) + s - 1) % n + n) % n + 1;
                    steps_.store(c, s, capture[static_cast<std::size_t>(from)]);
                }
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
    try {
        generator_.fillInOtherFixture(fixture, true);
    } catch (const std::exception& e) {
        logLine(std::string("error in fillInOtherActiveFixturesOnCurrentPlayback: ") + e.what());
    }
}

} // namespace brillor
