#pragma once
// A small show over real playbacks for the effect generators: two moving heads with pan,
// pan fine, tilt, tilt fine and dimmer (fixtures 1 at channel 1 and 2 at 11), a par with
// dimmer and red (3 at 21) and a pan-only scanner (4 at 31). Playbacks 1 and 2 exist;
// the stage selection is a set; operator messages are collected.

#include "engine/Context.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakeShapeGeneratorPort.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "support/OutputFakes.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <set>
#include <string>
#include <vector>

namespace brillor::test {

struct ShapeRig {
    ShapeRig() : context(dir.path(), prompter), host(context.playbackRegistry, playbackNeighbours.peers())
    {
        ShowState& show = context.show;
        show.redimForMoreUniverses(512);
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        for (int32_t n = 1; n <= 2; ++n)
            context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        host.errorLog = &errors;
        type(1, "Spot", {"pan", "panfine", "tilt", "tiltfine", "dimmer"});
        type(2, "Par", {"dimmer", "red"});
        type(3, "Scanner", {"pan", "dimmer"});
        place(1, 1, 1);
        place(2, 1, 11);
        place(3, 2, 21);
        place(4, 3, 31);
        show.fixtureCount = 4;
        stepsPort.selected = [this](int32_t f) { return selected.count(f) > 0; };
    }

    void type(int slot, const std::string& name, const std::vector<std::string>& roles)
    {
        ClsFixture& t = SmallPresetShow::typeIn(context.show, slot, name, roles);
        t.findColorGoboDimmerChannels();
    }
    void place(int f, int16_t typeSlot, int32_t start)
    {
        ShowState& show = context.show;
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureNames = "Fixture " + std::to_string(f);
        p.fixtureType = typeSlot;
        p.fixtureStartChannel = start;
        const ClsFixture& t = show.fixtureTypeSlot(typeSlot);
        for (int k = 1; k <= t.ChannelsUsed; ++k)
            show.channelFunction[static_cast<std::size_t>(start + k - 1)] = t.Channel_prop(k);
        auto abs = [start](int32_t role) { return role > 0 ? start + role - 1 : 0; };
        p.fixturePanChannel = abs(t.panChannel);
        p.fixtureTiltChannel = abs(t.tiltChannel);
        p.fixturePanFineChannel = abs(t.panFineChannel);
        p.fixtureTiltFineChannel = abs(t.tiltFineChannel);
    }

    Playback& playback(int32_t n)
    {
        return static_cast<PlaybackWindowAdapter*>(context.playbackRegistry.first(n))->playback();
    }
    int32_t value(int32_t n, int32_t c, int32_t s) { return playback(n).stepValue(c, s); }
    void live(int32_t c, int32_t level, int32_t owner = 0)
    {
        context.show.dmxLevels[static_cast<std::size_t>(c)] = level;
        context.show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(owner);
    }
    int32_t owner(int32_t c) const { return context.show.channelOwner[static_cast<std::size_t>(c)]; }
    // A playback that holds a sequence, so that a priority check may switch to it.
    void holdsSequence(int32_t n, const std::string& name = "held.ASQ")
    {
        playback(n).theSequenceFilename = name;
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context context;
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host;
    RecordingErrorLog errors;
    RegistryPlaybackPeers peers{context.playbackRegistry};
    FakeEffectStepsPort stepsPort;
    EffectSteps steps{context.show, context.playbackOperations, peers, stepsPort};
    FakeShapeGeneratorPort generatorPort;
    ShapeGeneratorModel model{steps, generatorPort};
    std::set<int32_t> selected;
    // The registry's messages, kept from the operator for the tests to read.
    RecordingErrorLog quietLog;
    std::vector<std::string>& messages = quietLog.lines;
    PlaybackRegistry::QuietMessages quiet{context.playbackRegistry, quietLog};
};

} // namespace brillor::test
