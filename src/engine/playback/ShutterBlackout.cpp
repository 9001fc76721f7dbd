/*
 * Closes or reopens the shutters of a playback's fixtures by working on the show's channel tables.
 * A run settles the new state first, then goes through the placed fixtures and touches the target
 * channels that the playback owns. Closing saves a channel's spotlight mark in the playback before
 * it zeroes the level and marks the channel as held. Reopening finds the held channels by their
 * blacked-out mark and puts the saved spotlight mark back, so the saved marks must last until
 * then.
 */
#include "engine/playback/ShutterBlackout.h"

#include "engine/core/ClsFixture.h"
#include "engine/playback/ColourMixerDimming.h"
#include "engine/playback/DeskStepTimes.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The channels of the fixture, its start over the type's channel count, within the show.
std::pair<int32_t, int32_t> fixtureChannels(const ShowState& show, int32_t f)
{
    const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
    // Start 10 with 5 channels gives 10..14. A fixture without a type counts 0 channels, so last
    // falls below first and the callers' loops do not run.
    const ClsFixture* type = placedFixtureType(show, f);
    const int32_t first = std::max<int32_t>(fx.fixtureStartChannel, 1);
    const int32_t last = std::min<int32_t>(fx.fixtureStartChannel + (type ? type->ChannelsUsed : 0) - 1, show.channelCount);
    return {first, last};
}

} // namespace

// The sign of fixtureShutterChannel decides: above 0 that channel alone, below 0 nothing, 0 the
// fixture's own channels without pan, tilt and strobe. A number outside the fixture table gives an
// empty list.
std::vector<int32_t> blackoutTargets(const ShowState& show, int32_t f)
{
    std::vector<int32_t> out;
    if (f < 1 || static_cast<std::size_t>(f) >= show.fixtures.size())
        return out;
    const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
    if (fx.fixtureShutterChannel > 0) {
        if (fx.fixtureShutterChannel <= show.channelCount)
            out.push_back(fx.fixtureShutterChannel);
        return out;
    }
    if (fx.fixtureShutterChannel < 0)
        return out;
    const auto [first, last] = fixtureChannels(show, f);
    for (int32_t c = first; c <= last; ++c) {
        if (c == fx.fixturePanChannel || c == fx.fixtureTiltChannel || c == fx.fixturePanFineChannel ||
            c == fx.fixtureTiltFineChannel)
            continue;
        const std::string function = lower(show.channelFunction[static_cast<std::size_t>(c)]);
        if (function == "strobe intensity" || function == "strobe rate")
            continue;
        out.push_back(c);
    }
    return out;
}

std::string blackOutMyControlledShutters(Playback& p, bool forceStartState, bool theBlackoutState,
                                         bool byPassValues, bool bypassSwitch)
{
    try {
        ShowState& show = p.context().show;
        if (MainState* m = p.context().mainState; m && show.currentPlayback == p.myPlaybackNumber)
            m->deskStrip.cmdBlackOutBackColour = p.controls.cmdBlackOutBackColour;
        if (!bypassSwitch) {
            // The forced state is set up for the toggle below to flip: theBlackoutState = true
            // makes shuttersOpen true, the toggle turns it false, and the shutters close. With
            // bypassSwitch the forced state is ignored.
            if (forceStartState)
                p.shuttersOpen = theBlackoutState;
            if (p.shuttersOpen) {
                p.controls.cmdBlackOutBackColour = kColourWhite;
                p.shuttersOpen = false;
            } else {
                p.controls.cmdBlackOutBackColour = kColourBlack;
                p.shuttersOpen = true;
            }
        }
        const auto me = static_cast<int16_t>(p.myPlaybackNumber);
        // The smaller of the two sizes, as a channel number indexes both the show's tables and the
        // playback's.
        const int32_t tableChannels = std::min(show.channelCount, p.tableChannelCount());
        auto owned = [&](int32_t c) {
            return c >= 1 && c <= tableChannels && show.channelOwner[static_cast<std::size_t>(c)] == me;
        };
        auto remember = [&](int32_t c) {
            const auto i = static_cast<std::size_t>(c);
            // A channel already held carries the spotlight mark that a blackout set; saving it
            // again when the blackout is re-applied would leave the channel spotlit after
            // reopening.
            if (show.blackedOutChannel[i] != 0)
                return;
            p.myBlackoutChannels[i] = show.spotlightChannel[i] != 0 ? 1 : 0;
        };
        // At priority 10 a closing run only saves the marks: levels and holds stay as they are.
        const bool locked = !p.shuttersOpen && p.host().priorityOfPlayback(p.myPlaybackNumber) == 10;
        for (int32_t f = 1; f <= show.fixtureCount && static_cast<std::size_t>(f) < show.fixtures.size(); ++f) {
            const bool hasShutter = show.fixtures[static_cast<std::size_t>(f)].fixtureShutterChannel > 0;
            const std::vector<int32_t> targets = blackoutTargets(show, f);
            if (!p.shuttersOpen) {
                if (hasShutter) {
                    for (int32_t c : targets)
                        if (owned(c))
                            remember(c);
                } else if (show.fixtures[static_cast<std::size_t>(f)].fixtureShutterChannel == 0) {
                    const auto [first, last] = fixtureChannels(show, f);
                    for (int32_t c = first; c <= last; ++c)
                        if (owned(c))
                            remember(c);
                }
                if (locked)
                    continue;
                for (int32_t c : targets) {
                    const auto i = static_cast<std::size_t>(c);
                    // A shutter already spotlit is left alone, which also skips one closed by an
                    // earlier run. On a fixture without a shutter the channel is taken even when
                    // spotlit, and its saved mark comes back on reopening.
                    if (!owned(c) || (hasShutter && show.spotlightChannel[i] != 0))
                        continue;
                    show.spotlightChannel[i] = 1;
                    show.dmxLevels[i] = 0;
                    p.currentChannelValues[i] = 0;
                    show.blackedOutChannel[i] = 1;
                    if (hasShutter)
                        show.chaserRecordMarks[i] = 0;
                }
            } else {
                for (int32_t c : targets) {
                    const auto i = static_cast<std::size_t>(c);
                    if (!owned(c) || show.blackedOutChannel[i] == 0)
                        continue;
                    // With byPassValues the hold still ends below, but the level is left as it is.
                    if (!byPassValues) {
                        // The level comes from the step that is current now, not from before the
                        // blackout: if the sequence has moved on to a step with 180, the channel
                        // returns at 180.
                        const int32_t v = p.stepValue(c, p.currentStep);
                        p.currentChannelValues[i] = static_cast<float>(v);
                        show.dmxLevels[i] = v;
                    }
                    show.blackedOutChannel[i] = 0;
                    show.spotlightChannel[i] = p.myBlackoutChannels[i];
                }
            }
        }
        // The holds changed: the tables the tick reads are read again.
        p.context().channelClasses.invalidateHolds();
        return {};
    } catch (const std::exception& e) {
        return std::string(" Error in blackout: ") + e.what();
    }
}

} // namespace brillor
