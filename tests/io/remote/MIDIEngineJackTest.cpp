// Real MIDI between ports of a JACK server of the test's own (the dummy driver, no sound
// card): the test plays a control wing on its virtual ports, the MIDI engine opens them by
// name, the desk acts on the notes and lights the wing back.
#include "support/DemoShow.h"
#include "support/JackServer.h"
#include "engine/playback/SequenceFile.h"
#include "support/FakeDeskNeighbours.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/remote/MidiDispatch.h"
#include "support/FakeMidiDispatchPorts.h"
#include "support/FakeMidiInbox.h"
#include "io/remote/MIDIEngine.h"

#include <RtMidi.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <filesystem>
#include <mutex>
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

    FakeMidiInbox inbox;
    MIDIEngine engine{MIDIEngine::Api::Jack, inbox, [this](const std::string& text) { logged.push_back(text); }};
    FakeDeskNeighbours neighbours;
    StageView stage{ctx.show, prompter};
    DeskController desk{ctx.show,   ctx.mainState, ctx.playbackOperations, ctx.presetEvents,
                        prompter,   neighbours,    neighbours,             neighbours.peers(stage)};
    FakeWingWindows wingWindows;
    DeskWing wing{desk, wingWindows, wingWindows, stage, &engine};
    FakeMidiDispatchPorts chainPorts;
    MidiDispatch chain;
    std::array<Subscription, 3> chainSeated = chainPorts.seatIn(chain);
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
    inbox.onTake = [this](std::span<const uint8_t> bytes) { chain.receive(bytes); };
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

// Ports of a JACK server of the test's own, played by the test: one port, or four opened
// and closed in several orders while one of them streams. Every message a port sends while
// open arrives, each port's in its order; a port opening or closing beside it loses none
// of them.
//
// What the server itself does while a client joins or leaves is allowed for, and nothing
// more: it sorts its graph again, and for a cycle a port's reader can run before the port's
// writer. It then reads the writer's buffer of the cycle before: the last run of messages
// comes a second time (the order turned) or a cycle's messages are never read (the order
// turned back). Either only to a message still in the server as the graph changed: sent
// while a client joined or left, or shortly before. A message that comes a second time
// must have come before; one that first comes after a later one of its port is ours,
// whenever it was sent.
class MIDIEnginePortsTest : public ::testing::Test {
protected:
    static constexpr int kPorts = 4;

    void SetUp() override
    {
        const std::filesystem::path jackd = JackServer::findJackd();
        if (jackd.empty())
            GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
        server = std::make_unique<JackServer>("brillor-ports-" + std::to_string(getpid()));
        ASSERT_TRUE(server->start(jackd));
        engine = std::make_unique<MIDIEngine>(MIDIEngine::Api::Jack, inbox,
                                              [this](const std::string& text) { logged.push_back(text); });
        inbox.onTake = [this](std::span<const uint8_t> b) {
            if (!b.empty() && (b[0] & 0xF0) == 0xA0) { // a probe: the port's connection is made
                const int port = b[0] - 0xA0;
                ASSERT_TRUE(port >= 0 && port < kPorts);
                probed[port] = true;
                return;
            }
            const int port = b[0] - 0xB0;
            ASSERT_TRUE(port >= 0 && port < kPorts && b.size() == 3);
            const int number = b[1] | (b[2] << 7);
            ASSERT_LT(number, kMarked);
            auto& came = arrived[static_cast<std::size_t>(port)];
            if (number < received[port]) {
                // Never out of order; twice only where JACK read a cycle twice.
                ASSERT_TRUE(came[static_cast<std::size_t>(number)])
                    << "port " << port << ": message " << number << " came after " << received[port] - 1;
                EXPECT_TRUE(inServerAsTheGraphChanged(port, number)) << "port " << port << " repeated message " << number;
                return;
            }
            // A gap only where JACK itself may drop a cycle.
            for (int k = received[port]; k < number; ++k)
                EXPECT_TRUE(inServerAsTheGraphChanged(port, k)) << "port " << port << " lost message " << k;
            came[static_cast<std::size_t>(number)] = true;
            received[port] = number + 1;
        };
        for (int p = 0; p < kPorts; ++p) {
            keys.push_back(std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "PortsTest"));
            keys.back()->openVirtualPort("keys-" + std::string(1, static_cast<char>('a' + p)));
        }
    }
    void TearDown() override
    {
        if (engine)
            engine->closeMIDI();
    }

    MidiPort portNamed(int p)
    {
        const std::string part = "keys-" + std::string(1, static_cast<char>('a' + p));
        for (const MidiPort& port : engine->inputPorts())
            if (port.name.find(part) != std::string::npos)
                return port;
        return MidiPort{};
    }
    using Clock = std::chrono::steady_clock;
    // A message stays in the server for a cycle or two (21 ms each here), longer while the
    // loaded machine holds a cycle up.
    static constexpr auto kInServer = 250ms;

    // Sent while a client joined or left, or a change began shortly after its send.
    bool inServerAsTheGraphChanged(int p, int number) const
    {
        if (number < 0 || number >= kMarked)
            return false;
        const SentAt sentAt = sentTime(p, number);
        if (sentAt.changing)
            return true;
        return std::any_of(changesBegan.begin(), changesBegan.end(), [&](Clock::time_point began) {
            return began >= sentAt.time && began - sentAt.time < kInServer;
        });
    }
    void beginGraphChange()
    {
        changesBegan.push_back(Clock::now());
        graphChanging = true;
    }
    void endGraphChange() { graphChanging = false; }
    void closeInput(int p)
    {
        beginGraphChange();
        engine->closeInput(p);
        endGraphChange();
    }
    void sendNext(int p)
    {
        const int number = sent[p].fetch_add(1);
        if (number < kMarked) {
            const std::lock_guard<std::mutex> lock(sentTimesLock);
            sentTimes[static_cast<std::size_t>(p)][static_cast<std::size_t>(number)] = {Clock::now(), graphChanging.load()};
        }
        send(*keys[static_cast<std::size_t>(p)],
             {static_cast<unsigned char>(0xB0 + p), static_cast<unsigned char>(number & 0x7F),
              static_cast<unsigned char>(number >> 7)});
    }
    // Drains until port p received what it sent so far, else every port.
    void drainUntilArrived(int p = -1)
    {
        const auto arrived = [&] {
            for (int q = 0; q < kPorts; ++q)
                if ((p < 0 || q == p) && received[q] != sent[q].load())
                    return false;
            return true;
        };
        for (auto until = std::chrono::steady_clock::now() + 5s;
             !arrived() && std::chrono::steady_clock::now() < until;) {
            engine->drain();
            std::this_thread::sleep_for(2ms);
        }
        for (int q = 0; q < kPorts; ++q) {
            if (p < 0 || q == p) {
                EXPECT_EQ(received[q], sent[q].load()) << "port " << q << " " << ::testing::PrintToString(logged);
            }
        }
    }
    void drainUntilAllArrived() { drainUntilArrived(); }
    // Port p on its own slot. A JACK connection takes effect a cycle or more after it is
    // asked for, later still on a loaded machine, and what a port sends before that reaches
    // nobody: probes outside the numbered stream are sent until one arrives.
    void open(int p)
    {
        beginGraphChange();
        ASSERT_TRUE(engine->openInput(p, portNamed(p))) << ::testing::PrintToString(logged);
        probed[p] = false;
        for (auto until = std::chrono::steady_clock::now() + 5s;
             !probed[p] && std::chrono::steady_clock::now() < until;) {
            send(*keys[static_cast<std::size_t>(p)], {static_cast<unsigned char>(0xA0 + p), 0, 0});
            for (int i = 0; i < 10 && !probed[p]; ++i) {
                engine->drain();
                std::this_thread::sleep_for(2ms);
            }
        }
        ASSERT_TRUE(probed[p]) << "port " << p << " never connected";
        // The graph is settled once the new port's probe came through.
        endGraphChange();
        sendNext(p);
        drainUntilArrived(p);
    }
    // Port p streams until the others have opened (and some after), while they open. The
    // stream is paced as a hand on a controller is, so that a JACK cycle held up on the
    // loaded test machine never holds more than the server's buffers take.
    void streamWhileOthersOpen(const std::vector<int>& order)
    {
        const int streaming = order.front();
        open(streaming);
        std::atomic<bool> othersOpen{false};
        std::thread stream([&] {
            int after = 0;
            while (after < 20) {
                sendNext(streaming);
                after += othersOpen.load() ? 1 : 0;
                std::this_thread::sleep_for(5ms);
            }
        });
        for (std::size_t k = 1; k < order.size(); ++k)
            open(order[k]);
        othersOpen = true;
        stream.join();
        drainUntilAllArrived();
    }
    // Every open port sends a quick run, from threads of their own. A JACK port's buffer
    // holds about 150 events of one cycle (21 ms here); paced at 1 ms, a cycle held up on a
    // loaded machine for up to 150 ms still fits, so a lost message is ours, not the server's.
    void burst(const std::vector<int>& open)
    {
        std::vector<std::thread> threads;
        for (const int p : open)
            threads.emplace_back([this, p] {
                for (int i = 0; i < 100; ++i) {
                    sendNext(p);
                    std::this_thread::sleep_for(1ms);
                }
            });
        for (auto& t : threads)
            t.join();
        drainUntilAllArrived();
    }

    std::unique_ptr<JackServer> server;
    FakeMidiInbox inbox;
    std::unique_ptr<MIDIEngine> engine;
    std::vector<std::string> logged;
    std::vector<std::unique_ptr<RtMidiOut>> keys;
    std::array<std::atomic<int>, kPorts> sent{}; // written by the sending threads
    std::array<int, kPorts> received{};
    std::array<bool, kPorts> probed{};
    static constexpr int kMarked = 8192;
    // Main thread: when each graph change began. Any thread: whether one is under way.
    std::vector<Clock::time_point> changesBegan;
    std::atomic<bool> graphChanging{false};
    // Per port and message number: when it was sent and whether the graph was changing,
    // and whether it came. The sending threads write a message's entry before its send and
    // the main thread reads it once the message came, or as it finds the message lost: the
    // message's way through the JACK server orders nothing the test can rely on, so the
    // entries are under a lock of their own.
    struct SentAt {
        Clock::time_point time;
        bool changing = false;
    };
    SentAt sentTime(int p, int number) const
    {
        const std::lock_guard<std::mutex> lock(sentTimesLock);
        return sentTimes[static_cast<std::size_t>(p)][static_cast<std::size_t>(number)];
    }
    mutable std::mutex sentTimesLock;
    std::array<std::array<SentAt, kMarked>, kPorts> sentTimes{};
    std::array<std::vector<bool>, kPorts> arrived{std::vector<bool>(kMarked), std::vector<bool>(kMarked),
                                                  std::vector<bool>(kMarked), std::vector<bool>(kMarked)};
};

TEST_F(MIDIEnginePortsTest, OnePortOpenedClosedAndOpenedAgainLosesNothing)
{
    open(0);
    burst({0});
    closeInput(0);
    open(0);
    burst({0});
}

TEST_F(MIDIEnginePortsTest, FourPortsOpenedAndClosedInAnyOrderLoseNothing)
{
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 1, 0, 2}, {2, 0, 3, 1}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        streamWhileOthersOpen(order);
        std::vector<int> open = order;
        burst(open);
        // Closed in another order, the rest still lose nothing.
        std::rotate(open.begin(), open.begin() + 1, open.end());
        while (!open.empty()) {
            closeInput(open.back());
            open.pop_back();
            EXPECT_EQ(engine->openInputCount(), static_cast<int>(open.size()));
            if (!open.empty())
                burst(open);
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
}

TEST(MIDIEngineTest, WithoutADeviceNothingOpensAndOneLineIsLogged)
{
    std::vector<std::string> logged;
    FakeMidiInbox inbox;
    MIDIEngine engine(MIDIEngine::Api::Alsa, inbox, [&](const std::string& text) { logged.push_back(text); });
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
