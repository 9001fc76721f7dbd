/*
 * Walks the selected fixtures and lights each in a fixed order: shutter, dimmer, pan and tilt,
 * colours, then the profile's own start values. Most steps end in one write that sets the live
 * level, takes the channel for the current playback and hands the value to it. The order matters,
 * because channels taken by an early step count as the playback's own in the later ones. The
 * colour mixers are refreshed once, after the whole run has succeeded.
 */
#include "engine/programmer/LightsOn.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/TextHelpers.h"
#include "engine/patch/PropertyLookup.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace brillor {

namespace {

class LightsOnRun {
public:
    explicit LightsOnRun(LightsOnServices& s) : s_(s), show_(s.show) {}

    void fixture(int32_t n, bool forceCenter)
    {
        const PlacedFixture& f = show_.fixtures.at(static_cast<std::size_t>(n));
        shutter(n, f.fixtureShutterChannel);
        dimmer(n, f.fixtureDimmerChannel);
        centre(f.fixturePanChannel, f.fixtureTiltChannel, forceCenter);
        const ClsFixture& type = show_.fixtureTypeSlot(f.fixtureType);
        colours(type, f.fixtureStartChannel);
        initValues(type, f.fixtureStartChannel);
    }

private:
    bool allowed(int32_t ch) { return checkPriorities(show_, s_.priorities, ch, false); }
    int16_t& owner(int32_t ch) { return show_.channelOwner.at(static_cast<std::size_t>(ch)); }

    // Callers check priority and ownership beforehand; this only stores. A channel number outside
    // the level table throws before the owner or the playback is touched, and that ends the run.
    void write(int32_t ch, int32_t v)
    {
        show_.dmxLevels.at(static_cast<std::size_t>(ch)) = v;
        owner(ch) = show_.currentPlayback;
        s_.playbacks.adjustPlayBackValuesInRealTime(show_.currentPlayback, ch, v);
    }

    void shutter(int32_t n, int32_t ch)
    {
        if (ch <= 0 || !allowed(ch))
            return;
        // The lookup counts as failed below 1, so "Open Shutter" is tried first, then "Open", and
        // a profile with neither gets 255.
        int32_t v = returnAValueForAPropertyName(show_, n, "Open Shutter", "Shutter");
        if (v < 1)
            v = returnAValueForAPropertyName(show_, n, "Open", "Shutter");
        if (v < 1)
            v = 255;
        write(ch, v);
    }

    void dimmer(int32_t n, int32_t ch)
    {
        if (ch <= 0 || !allowed(ch))
            return;
        int32_t v = returnAValueForAPropertyName(show_, n, "full on", "dimmer");
        // Only a result of exactly 0 moves on to the next name; a negative one skips the remaining
        // names and ends at 255.
        if (v == 0)
            v = returnAValueForAPropertyName(show_, n, "100%", "dimmer");
        if (v == 0)
            v = returnAValueForAPropertyName(show_, n, "100", "dimmer");
        if (v <= 0)
            v = 255;
        write(ch, v);
    }

    void centre(int32_t pan, int32_t tilt, bool forceCenter)
    {
        if (pan <= 0 || tilt <= 0)
            return;
        // Both axes must be free, or neither moves. Channels the current playback already holds
        // count as taken too, so a second unforced run leaves the operator's pan and tilt where
        // they are.
        if (!forceCenter && (owner(pan) != 0 || owner(tilt) != 0))
            return;
        show_.dmxLevels.at(static_cast<std::size_t>(pan)) = 128;
        show_.dmxLevels.at(static_cast<std::size_t>(tilt)) = 128;
        if (forceCenter) {
            s_.playbacks.adjustPlayBackValuesInRealTime(show_.currentPlayback, pan, 128);
            s_.playbacks.adjustPlayBackValuesInRealTime(show_.currentPlayback, tilt, 128);
        }
        owner(pan) = show_.currentPlayback;
        owner(tilt) = show_.currentPlayback;
    }

    void colours(const ClsFixture& type, int32_t start)
    {
        static constexpr std::string_view kColours[] = {"red", "gre", "blu", "amb", "whi"};
        // Channel q of the type sits at start + q - 1: for a fixture starting at 101, the fourth
        // channel is 104. A role counts as a colour by its first three letters in lower case, so
        // "red" and "redfine" both match.
        for (int q = 1; q <= std::min<int>(type.ChannelsUsed, ClsFixture::maxChannels); ++q) {
            const std::string role = trimBlanks(type.Channel_prop(q));
            if (std::find(std::begin(kColours), std::end(kColours), role.substr(0, 3)) == std::end(kColours))
                continue;
            const int32_t ch = start + q - 1;
            // Only unowned channels are raised, so a colour already mixed in the current playback
            // is kept.
            if (owner(ch) == 0 && allowed(ch))
                write(ch, 255);
        }
    }

    void initValues(const ClsFixture& type, int32_t start)
    {
        constexpr int kRangeSlots = 36;
        for (int c = 1; c <= std::min<int>(type.ChannelsUsed, ClsFixture::maxChannels - 1); ++c) {
            const int column = rangeColumnOf(c);
            for (int s = 1; s <= kRangeSlots; ++s) {
                const std::string& text = type.properties(s, column);
                if (text.empty())
                    continue;
                const int32_t ch = start + c - 1;
                const int16_t o = owner(ch);
                // Unlike the colour step, this accepts channels the current playback owns, so a
                // profile value replaces what the shutter, dimmer or colour step has just written.
                // With several matching ranges on a channel, the one in the highest slot is
                // written last and stays.
                if (o != show_.currentPlayback && o != 0)
                    continue;
                if ((equalsIgnoringCase(text, "init") || equalsIgnoringCase(text, "allon")) && allowed(ch))
                    write(ch, type.from(s, column));
            }
        }
    }

    LightsOnServices& s_;
    ShowState& show_;
};

} // namespace

void turnOnLights(LightsOnServices& services, bool forceCenter)
{
    ShowState& show = services.show;
    try {
        LightsOnRun run(services);
        // Fixture numbers start at 1 and index the table directly, so the last usable number is
        // its size less one: a count of 40 with 31 entries stops at 30.
        const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
        for (int32_t n = 1; n <= count; ++n)
            if (services.isSelected && services.isSelected(n))
                run.fixture(n, forceCenter);
    } catch (const std::exception& e) {
        // Fixtures lit before the failure stay lit; the rest are not reached and the mixers are
        // not refreshed.
        services.log.logError(std::string("Error in turnOnLights: ") + e.what());
        return;
    }
    services.playbacks.updatePlaybacksColorMixers(show.currentPlayback);
}

} // namespace brillor
