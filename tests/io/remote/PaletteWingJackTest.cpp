// Real MIDI from a control wing to the palette window, between ports of a JACK server of
// the test's own: the Gobo key opens the Gobo tab and lights its key back on the wing, and
// preset key 0 applies the head's first gobo preset.
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteWing.h"
#include "engine/palettes/PaletteWingPort.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/palettes/WingFeedback.h"
#include "engine/remote/MidiDispatch.h"
#include "support/FakeMidiDispatchPorts.h"
#include "support/FakeMidiInbox.h"
#include "io/remote/MIDIEngine.h"
#include "support/JackServer.h"
#include "support/FakeDeferredActionsPort.h"
#include "support/FakePaletteOpenTabPort.h"
#include "support/FakePalettePeers.h"
#include "support/FakePresetPressPort.h"
#include "support/LivePresetRig.h"

#include <RtMidi.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace brillor::test {
namespace {

using namespace std::chrono_literals;

// Follows a key press from a played wing to a fixture's level and back to a light. A message sent
// on wingKeys reaches the engine's input, dispatch() drains it into the inbox, onTake passes the
// bytes to the chain, and the chain's consumer calls the palette wing. Lights take the way back
// through feedback, which holds the same engine. The fixture writes the preset and joins these
// parts; the test must then start the server, open the ports and turn wing mode on before it sends
// the first key.
void send(RtMidiOut& port, std::vector<unsigned char> message) { port.sendMessage(&message); }

class PaletteWingJackTest : public ::testing::Test {
protected:
    PaletteWingJackTest()
    {
        // The preset is on disk before model.load() runs. Its record carries the 200 that the test
        // later expects as level 4 of the rig.
        PresetFile p;
        p.trailer.presetName = "Gobo One";
        p.trailer.fixtureNumberList = "1,";
        p.records.push_back(PresetChannelRecord{"Head", 1, 200, 4, std::nullopt, "gobo"});
        EXPECT_EQ(UsfFile::write(PaletteFolders(rig.dir.path(), "Demo.ACF").presetFile("Gobo", "Gobo One"), p), "");
        rig.selected = {1};
        // A real applier stands behind the fake peers, so a preset press changes the rig's levels
        // instead of only being noted.
        peers.on.executePreset = [this](std::string& name, int32_t overRide, bool white) {
            PresetApplier(model.myPaletteCls(), rig.services()).executePreset(name, overRide, white);
        };
        peers.on.turnMidiDisplay = [this](int32_t note) { feedback.turnMidiDisplay(note); };
        model.load(9000, 6000);
        // The first two arguments change places on the way to the wing. All are strings, so a
        // wrong order would still compile. The last argument rises by one per message, 1 to 4 in
        // this test, however long delivery takes.
        chain.setConsumer(MidiConsumer::Palettes,
                          [this](const std::string& n, const std::string& c, const std::string& v) {
                              return wing.recieveMidiNote(c, n, v, ++clockMs);
                          });
        inbox.onTake = [this](std::span<const uint8_t> bytes) { chain.receive(bytes); };
    }

    // One drain may return several messages or none, so the counts are added up until the
    // deadline. The exact comparison also fails when the last drain brought more than count.
    void dispatch(std::size_t count)
    {
        std::size_t seen = 0;
        for (auto until = std::chrono::steady_clock::now() + 5s;
             seen < count && std::chrono::steady_clock::now() < until;) {
            seen += engine.drain();
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(seen, count);
    }

    // The order of the members matters: later ones are built from references or pointers to
    // earlier ones, such as wing from port, feedback and deferred, and are destroyed before them.
    LivePresetRig rig;
    std::vector<std::string> logged;
    FakeMidiInbox inbox;
    MIDIEngine engine{MIDIEngine::Api::Jack, inbox, [this](const std::string& text) { logged.push_back(text); }};
    // Looks the fixture up at each call, so the selection made in the constructor's body counts
    // although peers is built before it.
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices services{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{services};
    OffsetEditor editor;
    FakePresetPressPort pressPort;
    PresetPresses presses{model, editor, pressPort};
    FakePaletteOpenTabPort tabs;
    WingFeedback feedback{rig.ctx.mainState, &engine, tabs};
    PaletteWingPort port{PaletteWingParts{rig.ctx.mainState, model, feedback, nullptr, &presses, &editor, nullptr, nullptr, nullptr}};
    FakeDeferredActionsPort deferred;
    PaletteWing wing{port, feedback, deferred};
    FakeMidiDispatchPorts chainPorts;
    MidiDispatch chain;
    // Keeps the seats for the fixture's lifetime and, declared after chain, gives them up before
    // chain is destroyed.
    std::array<Subscription, 3> chainSeated = chainPorts.seatIn(chain);
    int64_t clockMs = 0;
};

TEST_F(PaletteWingJackTest, TheGoboKeyOpensTheTabLightsItAndPresetKeyZeroAppliesTheFirstGobo)
{
    const std::filesystem::path jackd = JackServer::findJackd();
    if (jackd.empty())
        GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
    JackServer server("brillor-palette-" + std::to_string(getpid()));
    ASSERT_TRUE(server.start(jackd));

    // The virtual ports must exist before the engine opens them by name.
    RtMidiOut wingKeys(RtMidi::UNIX_JACK, "WingTest");
    wingKeys.openVirtualPort("wing");
    RtMidiIn wingLights(RtMidi::UNIX_JACK, "WingTest");
    wingLights.openVirtualPort("wing-lights");
    ASSERT_TRUE(engine.openInput("wing")) << ::testing::PrintToString(logged);
    ASSERT_TRUE(engine.openOutput("wing-lights")) << ::testing::PrintToString(logged);
    rig.ctx.mainState.brillorControlWing = true;
    engine.wingMode = [this] { return rig.ctx.mainState.brillorControlWing; };
    // Starts from 0, so that the 200 checked below has to come from the preset.
    rig.setLevel(4, 0);

    // Press and release are two messages, hence dispatch(2). The tab must be open before preset
    // key 0 is sent, as that key is meant for the Gobo tab's first preset.
    send(wingKeys, {0x90, 17, 100});
    send(wingKeys, {0x80, 17, 0});
    dispatch(2);
    EXPECT_TRUE(model.isTabActive(PaletteTabButton::Gobo));
    send(wingKeys, {0x90, 0, 100});
    send(wingKeys, {0x80, 0, 0});
    dispatch(2);
    EXPECT_EQ(rig.level(4), 200) << "the head's gobo";

    // Among the lights: the Gobo key on.
    bool goboLit = false;
    // Other lights may come first, so messages are read and passed over until the Gobo key's
    // note-on turns up. An empty message means nothing is waiting yet.
    for (auto until = std::chrono::steady_clock::now() + 5s; !goboLit && std::chrono::steady_clock::now() < until;) {
        std::vector<unsigned char> message;
        wingLights.getMessage(&message);
        if (message.empty())
            std::this_thread::sleep_for(10ms);
        else
            goboLit = message == std::vector<unsigned char>{0x91, 17, 127};
    }
    EXPECT_TRUE(goboLit);
    // The engine belongs to the fixture and outlives the local server, so its ports are closed
    // while the server still runs.
    engine.closeMIDI();
}

} // namespace
} // namespace brillor::test
