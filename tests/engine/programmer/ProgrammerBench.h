#pragma once
// A small show with the real playbacks 1 to 8 around it, for the desk's programming
// commands: fixture types built by hand, fixtures placed on channels, a selection.
#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <set>
#include <string>
#include <vector>

namespace brillor::test {

struct ProgrammerBench {
    ProgrammerBench()
    {
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        ctx.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
        for (int32_t n = 1; n <= 8; ++n)
            ctx.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        ctx.show.currentPlayback = 1;
    }

    // A fixture type in slot `slot` with role words; answers it for ranges.
    ClsFixture& type(int slot, const std::string& name, const std::vector<std::string>& roles)
    {
        ClsFixture& t = ctx.show.fixtureTypeSlot(slot);
        t.Name = name;
        t.ChannelsUsed = static_cast<int16_t>(roles.size());
        for (std::size_t k = 0; k < roles.size(); ++k)
            t.setChannel_prop(static_cast<int>(k) + 1, roles[k]);
        ctx.show.fixtureTypeCount = std::max(ctx.show.fixtureTypeCount, slot);
        return t;
    }

    // Places a fixture of the type at start; the role channels as the analyses find them.
    int32_t place(int slot, int32_t start)
    {
        ShowState& s = ctx.show;
        const ClsFixture& t = s.fixtureTypeSlot(slot);
        const int32_t f = ++s.fixtureCount;
        PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = static_cast<int16_t>(slot);
        p.fixtureStartChannel = start;
        p.fixtureNames = t.Name + " " + std::to_string(f);
        auto at = [start](int32_t c) { return c > 0 ? start + c - 1 : 0; };
        p.fixturePanChannel = at(t.panChannel);
        p.fixtureTiltChannel = at(t.tiltChannel);
        p.fixtureDimmerChannel = at(t.dimmmerChannel);
        p.fixtureShutterChannel = at(t.shutterChannel);
        for (int c = 1; c <= t.ChannelsUsed; ++c)
            s.channelFunction[static_cast<std::size_t>(start + c - 1)] = t.Channel_prop(c);
        return f;
    }

    Playback& playback(int32_t n) { return dynamic_cast<PlaybackWindowAdapter&>(*ctx.playbackRegistry.first(n)).playback(); }
    int32_t level(int32_t c) const { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; }
    int16_t& owner(int32_t c) { return ctx.show.channelOwner[static_cast<std::size_t>(c)]; }

    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
    RegistryPlaybackPeers peers{ctx.playbackRegistry};
    std::set<int32_t> selected;
};

} // namespace brillor::test
