// Real MIDI between ports of a JACK server of the test's own (the dummy driver, no sound
// card): the test plays a control wing on its virtual ports, the MIDI engine opens them by
// name, the desk acts on the notes and lights the wing back.
#include "support/DemoShow.h"
#include "support/JackServer.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/remote/MidiDispatch.h"
#include "io/remote/MIDIEngine.h"

#include <RtMidi.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace brillor::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

void send(RtMidiOut& port, std::vector<unsigned char> message) { port.sendMessage(&message); }

class MIDIEngineJackTest : public ::testing::Test, protected DemoShow {
protected:
    // Drains what arrived down the chain until count messages went through.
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

    MIDIEngine engine{MIDIEngine::Api::Jack, [this](const std::string& text) { logged.push_back(text); }};
    DeskController desk{ctx.show, ctx.mainState, ctx.playbackOperations, ctx.presetEvents, prompter};
    DeskWing wing{desk, &engine};
    MidiDispatch chain;
    std::vector<std::string> logged;
};

TEST_F(MIDIEngineJackTest, WingNotesStopThePlaybackAndLightTheFadeTimeKey)
{
    const std::filesystem::path jackd = JackServer::findJackd();
    if (jackd.empty())
        GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
    JackServer server("brillor-test-" + std::to_string(getpid()));
    ASSERT_TRUE(server.start(jackd));

    RtMidiOut wingKeys(RtMidi::UNIX_JACK, "WingTest");
    wingKeys.openVirtualPort("wing-keys");
    RtMidiIn wingLights(RtMidi::UNIX_JACK, "WingTest");
    wingLights.openVirtualPort("wing-lights");

    ASSERT_TRUE(engine.openInput("wing-keys")) << ::testing::PrintToString(logged);
    ASSERT_TRUE(engine.openOutput("wing-lights")) << ::testing::PrintToString(logged);
    ASSERT_EQ(open(), "");
    ctx.mainState.brillorControlWing = true;
    engine.wingMode = [this] { return ctx.mainState.brillorControlWing; };
    engine.onMessage = [this](std::span<const uint8_t> bytes) { chain.receive(bytes); };
    chain.setConsumer(MidiConsumer::Desk, [this](const std::string& n, const std::string& c, const std::string& v) {
        return wing.recieveMidiNote(n, c, v);
    });

    int32_t doc = 1;
    const auto file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
    ctx.show.currentPlayback = 1;
    ASSERT_TRUE(ctx.playbackOperations.getChaserFlag(1));

    // Stop pressed and released on the wing.
    send(wingKeys, {0x90, 36, 100});
    send(wingKeys, {0x80, 36, 0});
    dispatch(2);
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));

    // Two releases of the fade-time key: its light on, then off.
    send(wingKeys, {0x90, 115, 0});
    send(wingKeys, {0x90, 115, 0});
    dispatch(2);
    std::vector<std::vector<unsigned char>> lights;
    for (auto until = std::chrono::steady_clock::now() + 5s;
         lights.size() < 2 && std::chrono::steady_clock::now() < until;) {
        std::vector<unsigned char> message;
        wingLights.getMessage(&message);
        if (message.empty())
            std::this_thread::sleep_for(10ms);
        else
            lights.push_back(message);
    }
    EXPECT_THAT(lights, ElementsAre(std::vector<unsigned char>{0x91, 115, 64}, std::vector<unsigned char>{0x81, 115, 0}));
    engine.closeMIDI();
}

// With one port open its thread is the queue's only writer; a second port opening makes
// them several writers, and nothing either sends afterwards is lost or out of its order.
TEST(MIDIEngineTwoPortsTest, ASecondPortOpeningKeepsEveryMessageOfBoth)
{
    const std::filesystem::path jackd = JackServer::findJackd();
    if (jackd.empty())
        GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
    JackServer server("brillor-two-" + std::to_string(getpid()));
    ASSERT_TRUE(server.start(jackd));
    std::vector<std::string> logged;
    MIDIEngine engine(MIDIEngine::Api::Jack, [&](const std::string& text) { logged.push_back(text); });
    std::vector<std::vector<uint8_t>> seen;
    engine.onMessage = [&seen](std::span<const uint8_t> b) { seen.emplace_back(b.begin(), b.end()); };
    auto drainUntil = [&](std::size_t count) {
        for (auto until = std::chrono::steady_clock::now() + 5s;
             seen.size() < count && std::chrono::steady_clock::now() < until;) {
            engine.drain();
            std::this_thread::sleep_for(5ms);
        }
    };

    RtMidiOut keysA(RtMidi::UNIX_JACK, "TwoPorts");
    keysA.openVirtualPort("keys-a");
    RtMidiOut keysB(RtMidi::UNIX_JACK, "TwoPorts");
    keysB.openVirtualPort("keys-b");
    auto portNamed = [&](const std::string& part) {
        for (const MidiPort& p : engine.inputPorts())
            if (p.name.find(part) != std::string::npos)
                return p;
        return MidiPort{};
    };
    ASSERT_TRUE(engine.openInput(0, portNamed("keys-a"))) << ::testing::PrintToString(logged);
    EXPECT_TRUE(engine.oneWriter());
    send(keysA, {0x90, 1, 1});
    drainUntil(1);
    ASSERT_EQ(seen.size(), 1u) << "the one port's message";

    ASSERT_TRUE(engine.openInput(1, portNamed("keys-b"))) << ::testing::PrintToString(logged);
    EXPECT_EQ(engine.openInputCount(), 2);
    EXPECT_FALSE(engine.oneWriter()) << "two port threads push";
    constexpr int kEach = 200;
    std::thread a([&] {
        for (int i = 0; i < kEach; ++i)
            send(keysA, {0xB0, static_cast<unsigned char>(i & 0x7F), static_cast<unsigned char>(i >> 7)});
    });
    for (int i = 0; i < kEach; ++i)
        send(keysB, {0xB1, static_cast<unsigned char>(i & 0x7F), static_cast<unsigned char>(i >> 7)});
    a.join();
    drainUntil(1 + 2 * kEach);
    ASSERT_EQ(seen.size(), 1u + 2 * kEach) << ::testing::PrintToString(logged);
    int next[2] = {0, 0};
    for (std::size_t k = 1; k < seen.size(); ++k) {
        const int port = seen[k][0] - 0xB0;
        ASSERT_TRUE(port == 0 || port == 1);
        EXPECT_EQ(seen[k][1] | (seen[k][2] << 7), next[port]++) << "port " << port;
    }
    engine.closeMIDI();
    EXPECT_FALSE(engine.oneWriter()) << "without a port, any thread may feed the engine";

    // Told that two will open, the first port is no single writer: nothing is reopened.
    engine.inputsToOpen(2);
    ASSERT_TRUE(engine.openInput(0, portNamed("keys-a")));
    EXPECT_FALSE(engine.oneWriter());
    ASSERT_TRUE(engine.openInput(1, portNamed("keys-b")));
    EXPECT_FALSE(engine.oneWriter());
    engine.closeMIDI();
    engine.feedingFromOneThread();
    EXPECT_TRUE(engine.oneWriter());
}

TEST(MIDIEngineTest, WithoutADeviceNothingOpensAndOneLineIsLogged)
{
    std::vector<std::string> logged;
    MIDIEngine engine(MIDIEngine::Api::Alsa, [&](const std::string& text) { logged.push_back(text); });
    EXPECT_FALSE(engine.openInput("no such wing port"));
    EXPECT_FALSE(engine.openOutput("no such wing port"));
    EXPECT_EQ(logged.size(), 1u);
    engine.wingMode = [] { return true; };
    engine.sendNoteOn(1, 115, 64); // no output: nothing, and no failure
    EXPECT_EQ(engine.drain(), 0u);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST(MIDIEnginePortNameTest, AlsaNumbersAreLeftOff)
{
    EXPECT_EQ(MIDIEngine::portName("Brillor Control Wing:out 128:0"), "Brillor Control Wing:out");
    EXPECT_EQ(MIDIEngine::portName("Midi Through:Midi Through Port-0 14:0"), "Midi Through:Midi Through Port-0");
    EXPECT_EQ(MIDIEngine::portName("system:midi_capture_1"), "system:midi_capture_1");
    EXPECT_EQ(MIDIEngine::portName("Keys:port 2 x:0"), "Keys:port 2 x:0");
}

} // namespace
} // namespace brillor::test
