// MIDI time code from a real port of a JACK server of the test's own (the dummy driver, no
// sound card) drives a "MIDI Time" row: the quarter frames of 00:01:10.25 run the row
// that starts at 00:01:10.20, and while the scheduler listens to time code no other MIDI
// message reaches the chain.
#include "support/FakeSchedulerActions.h"
#include "support/JackServer.h"
#include "engine/remote/MidiDispatch.h"
#include "support/FakeMidiDispatchPorts.h"
#include "support/FakeMidiInbox.h"
#include "engine/triggers/SchedulerEngine.h"
#include "io/remote/MIDIEngine.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace brillor::test {
namespace {

using namespace std::chrono_literals;

TEST(SchedulerTimeCodeJackTest, QuarterFramesRunTheMidiTimeRow)
{
    const std::filesystem::path jackd = JackServer::findJackd();
    if (jackd.empty())
        GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
    JackServer server("brillor-tc-" + std::to_string(getpid()));
    ASSERT_TRUE(server.start(jackd));

    std::vector<std::string> logged;
    FakeMidiInbox inbox;
    MIDIEngine midi(MIDIEngine::Api::Jack, inbox, [&](const std::string& text) { logged.push_back(text); });
    RtMidiOut clock(RtMidi::UNIX_JACK, "TimeCodeTest");
    clock.openVirtualPort("time-code");
    ASSERT_TRUE(midi.openInput("time-code")) << ::testing::PrintToString(logged);

    ScheduleGridModel grid;
    FakeSchedulerActions actions;
    int strobes = 0;
    actions.strobeAllDown_ = [&] { ++strobes; };
    SchedulerEngine engine(grid, actions);
    grid.setRows({ScheduleRowRecord{"Strobe All", "", "MIDI Time", "00:01:10.20", "", "", ""}});

    FakeMidiDispatchPorts chainPorts;
    MidiDispatch chain;
    const auto chainSeated = chainPorts.seatIn(chain);
    int notes = 0;
    chain.setConsumer(MidiConsumer::Desk, [&](const std::string&, const std::string&, const std::string&) {
        ++notes;
        return true;
    });
    chainPorts.timeCode_ = [&](const MidiTimeCode& code) { engine.receiveTimeCode(code.text(), code.format); };
    chainPorts.timeCodeOnly_ = [&] { return engine.timeCodeOn(); };
    inbox.onTake = [&](std::span<const uint8_t> bytes) { chain.receive(bytes); };
    engine.setTimeCodeInput(true, 0);

    // 00:01:10.25 at 25 frames a second, piece by piece, and a note that must be dropped.
    for (unsigned char piece : {0x09, 0x11, 0x2A, 0x30, 0x41, 0x50, 0x60, 0x72}) {
        std::vector<unsigned char> message{0xF1, piece};
        clock.sendMessage(&message);
    }
    std::vector<unsigned char> note{0x90, 60, 100};
    clock.sendMessage(&note);
    std::size_t seen = 0;
    for (auto until = std::chrono::steady_clock::now() + 5s; seen < 9 && std::chrono::steady_clock::now() < until;) {
        seen += midi.drain();
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(seen, 9u);
    EXPECT_EQ(engine.relativeText, "00:01:10.25");
    EXPECT_EQ(notes, 0);
    engine.tick(SchedulerClock{0, 0, 1});
    EXPECT_EQ(strobes, 1);
    EXPECT_TRUE(engine.rowFired(1));
}

} // namespace
} // namespace brillor::test
