/*
 * Builds a small show with two playbacks and three fixture types, so that tests can store matrix
 * colours through the engine's own playback operations and read them back. Tests patch pixels with
 * add() or wall(), run the code under test on context and steps, then look at levels through
 * value() and at refusals through messages. Everything works on the one show state inside context,
 * whose current playback decides where stores go.
 */
#pragma once
// A pixel matrix over real playbacks: playbacks 1 and 2, the RGB pixel type in slot 1 (red,
// green, blue) and a red-green pixel in slot 2; each test places its pixels. wall() patches
// "Wall": 8 x 4 RGB pixels, fixtures 1 to 32, row by row from channel 101.

#include "engine/Context.h"
#include "engine/effects/EffectSteps.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "support/OutputFakes.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace brillor::test {

// Members are built in the order they are declared: context needs dir and prompter, host needs
// context, and steps needs context, peers and stepsPort. Reordering them would hand out references
// to objects not yet built.
struct MatrixRig {
    enum Type { Rgb = 1, RedGreen = 2, Dimmer = 3 };

    MatrixRig() : context(dir.path(), prompter), host(context.playbackRegistry, playbackNeighbours.peers())
    {
        ShowState& show = context.show;
        show.redimForMoreUniverses(512);
        // The factory has to be set before the playbacks are added, because playback() relies on
        // their windows being PlaybackWindowAdapter. It captures this, so a rig must stay where it
        // was built.
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        for (int32_t n = 1; n <= 2; ++n)
            context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        host.errorLog = &errors;
        SmallPresetShow::typeIn(show, Rgb, "RGB Pixel", {"red", "green", "blue"}).findColorGoboDimmerChannels();
        SmallPresetShow::typeIn(show, RedGreen, "RG Pixel", {"red", "green"}).findColorGoboDimmerChannels();
        SmallPresetShow::typeIn(show, Dimmer, "Dimmer", {"dimmer"}).findColorGoboDimmerChannels();
        // add() numbers fixtures from the count, so 0 makes the first one fixture 1.
        show.fixtureCount = 0;
    }

    // Appends a fixture; flag "" makes it no pixel.
    int32_t add(int16_t type, int32_t start, const std::string& matrix, int32_t x, int32_t y,
                const std::string& flag = "YesMatrix")
    {
        ShowState& show = context.show;
        const int32_t f = show.fixtureCount + 1;
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureNames = "Pixel " + std::to_string(f);
        p.fixtureType = type;
        p.fixtureStartChannel = start;
        p.fixtureMatrixFlag = flag;
        p.fixtureMatrixName = matrix;
        p.fixtureMatrixX = x;
        p.fixtureMatrixY = y;
        show.fixtureCount = static_cast<int16_t>(f);
        return f;
    }
    void wall()
    {
        // Each pixel takes three channels and each row 24: (1, 2) starts at 101 + 3 * 8 = 125 and
        // (8, 4) at 194.
        for (int32_t y = 1; y <= 4; ++y)
            for (int32_t x = 1; x <= 8; ++x)
                add(Rgb, 101 + 3 * ((y - 1) * 8 + (x - 1)), "Wall", x, y);
    }
    PlacedFixture& fixture(int32_t f) { return context.show.fixtures[static_cast<std::size_t>(f)]; }
    Playback& playback(int32_t n)
    {
        // The cast is unchecked, and the constructor adds playbacks 1 and 2 only, so n must be one
        // of these.
        return static_cast<PlaybackWindowAdapter*>(context.playbackRegistry.first(n))->playback();
    }
    int32_t value(int32_t n, int32_t c, int32_t s) { return playback(n).stepValue(c, s); }

    TempDir dir;
    ScriptedPrompter prompter;
    Context context;
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host;
    RecordingErrorLog errors;
    RegistryPlaybackPeers peers{context.playbackRegistry};
    FakeEffectStepsPort stepsPort;
    EffectSteps steps{context.show, context.playbackOperations, peers, stepsPort};
    // The registry's messages, kept from the operator for the tests to read.
    RecordingErrorLog quietLog;
    // Lines pile up over a test, so a second refusal is found at index 1.
    std::vector<std::string>& messages = quietLog.lines;
    PlaybackRegistry::QuietMessages quiet{context.playbackRegistry, quietLog};
};

} // namespace brillor::test
