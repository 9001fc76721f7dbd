/*
 * Runs the lamp, init and release commands by changing levels and owners of the selected fixtures'
 * channels in the show state. The lamp commands look up matching ranges in each fixture type's
 * profile and hand every new level on to the current playback. Init and release take an undo point
 * before they change a channel, and both can end in the shared lights-on routine, which reports
 * its errors through logError.
 */
#include "engine/palettes/FixtureCommands.h"

#include "engine/core/AppLog.h"
#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/programmer/LightsOn.h"
#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {
constexpr int32_t kLampRanges = 36;
}

void FixtureCommands::setLampState(const std::string& stateText)
{
    ShowState& show = s_.ctx.show;
    for (int32_t i = 1; i <= show.fixtureCount; ++i) {
        if (!selected(i))
            continue;
        const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(i)];
        if (placed.fixtureType < 1)
            continue;
        const ClsFixture& t = show.fixtureTypeSlot(placed.fixtureType);
        for (int32_t n = 1; n <= t.ChannelsUsed; ++n) {
            // Channels count from 1 within the type: for a fixture that starts at 21, n = 3 is
            // channel 21 + 3 - 1 = 23.
            const int32_t c = placed.fixtureStartChannel + n - 1;
            if (!show.validChannel(c))
                continue;
            const auto k = static_cast<std::size_t>(c);
            for (int32_t r = 1; r <= kLampRanges; ++r) {
                std::string text = t.properties(r, rangeColumnOf(n));
                if (text.empty())
                    continue;
                if (show.channelOwner[k] != 0 && show.channelOwner[k] != show.currentPlayback)
                    continue;
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char ch) { return std::tolower(ch); });
                // Only the profile's text was lowered, so stateText has to arrive in lower case.
                // No break follows a match: if two ranges of a channel fit, the later one sets the
                // level.
                if (text != stateText)
                    continue;
                int32_t channel = c;
                if (!checkPriorities(show, s_.priorities, channel, false))
                    continue;
                show.dmxLevels[k] = t.from(r, rangeColumnOf(n));
                show.channelOwner[k] = show.currentPlayback;
                s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, show.dmxLevels[k]);
            }
        }
    }
}

void FixtureCommands::LampOff_Click()
{
    // Any answer but Yes leaves the lamps as they are.
    if (s_.ctx.prompter.message("Are you sure you would like to Lamp Off Selected Fixtures, you will not be able to "
                                "re-strike them for at least 5 minutes?",
                                MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    setLampState("lamp off");
}

void FixtureCommands::turnOnLights(bool forceCenter)
{
    LightsOnServices lights{s_.ctx.show, s_.priorities, s_.playbacks, [this](int32_t f) { return selected(f); },
                            *this};
    // The qualifier is needed because the member function of the same name hides the free one.
    brillor::turnOnLights(lights, forceCenter);
}

void FixtureCommands::logError(std::string_view text) { writeAppLog(s_.ctx.appLog(), text); }

void FixtureCommands::Init_Click()
{
    window_.undoPoint();
    int32_t playback = s_.ctx.show.currentPlayback;
    s_.playbacks.registry().setPlaybackAlias("Init", playback, "Init");
    turnOnLights(false);
}

void FixtureCommands::release_MouseDown(int32_t button)
{
    window_.undoPoint();
    releaseSelectedChannels();
    if (button != 1)
        turnOnLights(true);
}

void FixtureCommands::releaseSelectedChannels()
{
    ShowState& show = s_.ctx.show;
    // Visits the valid channels of the selected fixtures and leaves out those flagged in
    // spotlightChannel, which therefore keep their level and owner.
    auto eachFreeChannel = [&](auto&& action) {
        for (int32_t i = 1; i <= show.fixtureCount; ++i) {
            if (!selected(i))
                continue;
            const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(i)];
            if (placed.fixtureType < 1)
                continue;
            const int32_t used = show.fixtureTypeSlot(placed.fixtureType).ChannelsUsed;
            for (int32_t c = placed.fixtureStartChannel; c < placed.fixtureStartChannel + used; ++c)
                if (show.validChannel(c) && !show.spotlightChannel[static_cast<std::size_t>(c)])
                    action(static_cast<std::size_t>(c));
        }
    };
    eachFreeChannel([&](std::size_t k) {
        const std::string& role = show.channelFunction[k];
        show.dmxLevels[k] = role == "pan" || role == "tilt" ? 128 : 0;
        show.chaserRecordMarks[k] = 0;
    });
    s_.playbacks.updatePlaybacksColorMixers(show.currentPlayback);
    window_.updateColorMixerChannels();
    // A second pass, after both colour-mixer updates, so that those run while the channels still
    // carry their owners. The owner is cleared whichever playback held the channel.
    eachFreeChannel([&](std::size_t k) { show.channelOwner[k] = 0; });
}

} // namespace brillor
