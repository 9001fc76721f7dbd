// One message's way on the main thread: time code, map, GO timer, chain and echo.
#include "engine/remote/MidiDeviceMap.h"
#include "engine/remote/MidiDispatch.h"

#include "engine/core/IniFile.h"
#include "support/FakeMidiDispatchPorts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds raw MIDI bytes to a dispatcher and records where each message goes: consumers, echo, GO
// timer and midiGO subscribers. The fake ports are seated while the members are built, before the
// constructor body and the tests fill in their callbacks, so a callback has to be looked up when a
// message arrives. No timer runs here; a test calls midiGoTimerProc itself with the recorded
// texts.
class MidiDispatchChainTest : public ::testing::Test {
protected:
    MidiDispatchChainTest()
    {
        ports.wingMode_ = [this] { return wing; };
        ports.sendShortMessage_ = [this](std::span<const uint8_t> b) { echoed.emplace_back(b.begin(), b.end()); };
        ports.startGoTimer_ = [this](const MidiTexts& m) { timers.push_back(m); };
        goHeard = dispatch.midiGO.subscribe([this](const MidiTexts& m) { go.push_back(m); });
    }
    // A consumer that records and answers taken.
    void record(MidiConsumer slot, const std::string& name, bool taken)
    {
        // Name and answer are captured by value because the consumer outlives this call. seen
        // keeps the order in which consumers were asked, with the note and channel as they got
        // them.
        dispatch.setConsumer(slot, [this, name, taken](const std::string& n, const std::string& c, const std::string&) {
            seen.push_back(name + " " + n + "," + c);
            return taken;
        });
    }
    void receive(Bytes bytes) { dispatch.receive(bytes); }

    FakeMidiDispatchPorts ports;
    MidiDispatch dispatch;
    std::array<Subscription, 3> seated = ports.seatIn(dispatch);
    Subscription goHeard;
    bool wing = true;
    std::vector<Bytes> echoed;
    std::vector<MidiTexts> timers, go;
    std::vector<std::string> seen;
};

TEST_F(MidiDispatchChainTest, TheDialogSeesAllFirstThenTheChainUntilOneTakesIt)
{
    bool dialogShown = true;
    ports.assignDialogShown_ = [&] { return dialogShown; };
    ports.assignDialog_ = [&](const std::string& n, std::string& c, const std::string&) {
        seen.push_back("dialog " + n + "," + c);
        // The channel is passed by reference, so the chain goes on with the dialog's change:
        // buttons and panel get 60,2. The panel takes the note, and the desk is not asked.
        c = "2"; // the wing's shift
    };
    record(MidiConsumer::SequenceButtons, "buttons", false);
    record(MidiConsumer::PageSubmasters, "panel", true);
    record(MidiConsumer::Desk, "desk", true);
    receive({0x90, 60, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog 60,1", "buttons 60,2", "panel 60,2"}));

    // The top bar's answer is not read: the chain reports nothing taken.
    seen.clear();
    dialogShown = false;
    FakeMidiDispatchPorts topOnlyPorts;
    MidiDispatch topOnly;
    // The subscriptions must be held for as long as the ports are to serve this dispatcher;
    // dropping them unseats the ports.
    const auto topOnlySeated = topOnlyPorts.seatIn(topOnly);
    topOnly.setConsumer(MidiConsumer::TopBar, [&](const std::string&, const std::string&, const std::string&) {
        seen.push_back("top");
        return true;
    });
    EXPECT_FALSE(topOnly.dispatchMidiNote(MidiNote{106, 1, 127}));
    EXPECT_EQ(seen, std::vector<std::string>{"top"});
}

TEST_F(MidiDispatchChainTest, WingKeysAreEchoedAsReceivedAndOnlyThey)
{
    // The range is 33 to 95 inclusive on channel code 1. A controller on the same MIDI channel
    // decodes to code 33 and stays out. The release goes back as its own 0x80 message with
    // velocity 64, not in the decoded form.
    const struct {
        const char* what;
        bool wing;
        Bytes bytes;
        bool echoed;
    } cases[] = {
        {"a strip key", true, {0x90, 49, 100}, true},
        {"its release", true, {0x80, 49, 64}, true},
        {"note 33", true, {0x90, 33, 1}, true},
        {"note 95", true, {0x90, 95, 1}, true},
        {"below the range", true, {0x90, 32, 1}, false},
        {"above the range", true, {0x90, 96, 1}, false},
        {"channel 2", true, {0x91, 49, 100}, false},
        {"a controller", true, {0xB0, 49, 100}, false},
        {"no wing", false, {0x90, 49, 100}, false},
    };
    for (const auto& c : cases) {
        echoed.clear();
        wing = c.wing;
        receive(c.bytes);
        EXPECT_EQ(echoed, c.echoed ? std::vector<Bytes>{c.bytes} : std::vector<Bytes>{}) << c.what;
    }
}

TEST_F(MidiDispatchChainTest, EachMessageCarriesItsOwnGoTimerAndQuarterFramesNone)
{
    receive({0x90, 49, 127}); // a GO note
    receive({0xB0, 48, 20});  // a fader within the 10 ms
    receive({0xF1, 0x01});
    ASSERT_EQ(timers.size(), 2u);
    // Both timers fire after the second message has arrived. If the timer used the last message
    // instead of its own texts, go would hold the fader twice.
    for (const MidiTexts& m : timers)
        dispatch.midiGoTimerProc(m);
    EXPECT_EQ(go, (std::vector<MidiTexts>{{"49", "1", "127"}, {"48", "33", "20"}}));
    EXPECT_EQ(dispatch.last(), (MidiTexts{"48", "33", "20"})) << "a quarter frame is no message";
}

TEST_F(MidiDispatchChainTest, QuarterFramesSetTheTimeCodeAndNeverReachTheChain)
{
    std::vector<std::string> shown;
    ports.timeCode_ = [&](const MidiTimeCode& tc) { shown.push_back(tc.text() + " " + tc.format); };
    record(MidiConsumer::SequenceButtons, "buttons", false);
    receive({0xF1, 0x30}); // out of order
    // The high half of each byte is the piece number and the low half its value: frame 1, second
    // 2, minute 3, hour 4. The last byte, 0x72, carries the rate as 2 >> 1 = 1, shown as SMPTE 25.
    // The format is read only because the stray 0x30 came before.
    for (uint8_t d : {0x01, 0x10, 0x22, 0x30, 0x43, 0x50, 0x64, 0x72})
        receive({0xF1, d});
    // One report for each quarter frame, the stray one included: 1 + 8.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.back(), "04:03:02.01 SMPTE 25");
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(timers.empty());
}

TEST_F(MidiDispatchChainTest, TheRepeatFilterTakesTexts)
{
    std::vector<bool> answers;
    for (const char* v : {"5", "5", "5", "5"})
        answers.push_back(dispatch.isNewValue(v));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true}));
}

TEST_F(MidiDispatchChainTest, TheDeviceMapRemapsButTheEchoKeepsTheBytes)
{
    TempDir dir;
    const auto file = MidiDeviceMap::mapFile(dir.path(), "Brillor Control Wing:out");
    ASSERT_TRUE(file);
    std::filesystem::create_directories(file->parent_path());
    writeIniString(*file, "60,1", "note", "50");
    writeIniString(*file, "60,1", "channel", "1");
    writeIniString(*file, "61,1", "note", "96");
    writeIniString(*file, "62,1", "channel", "5");
    MidiDeviceMap map;
    ASSERT_TRUE(map.load(*file));
    ports.map = &map;
    record(MidiConsumer::SequenceButtons, "buttons", false);

    // Notes 61 and 62 lie in the wing's range as received but are no wing keys once mapped, so the
    // mapped note and channel decide on the echo. What goes back is still the received message,
    // with 60 and not 50.
    receive({0x90, 60, 100});
    receive({0x90, 61, 100});
    receive({0x90, 62, 100});
    receive({0x90, 63, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"buttons 50,1", "buttons 96,1", "buttons 62,5", "buttons 63,1"}));
    EXPECT_EQ(echoed, (std::vector<Bytes>{{0x90, 60, 100}, {0x90, 63, 100}})) << "96 and channel 5 are no wing keys";
}

// The map is read into a table by numbers at load; a message must be remapped as its
// texts name the section, however the file spells it.
TEST(MidiDeviceMapTest, TheTableAnswersAsTheFilesSectionsDo)
{
    TempDir dir;
    const auto file = dir.path() / "map.ini";
    // Raw bytes keep the odd spellings: blanks inside the brackets, an upper-case key, doubled
    // keys and sections.
    writeFileBytes(file, "[ 60,1 ]\r\nNOTE=50\r\n"
                         "[61,1]\r\nnote=51\r\nnote=52\r\n"  // the first line of a key counts
                         "[62,1]\r\nchannel= 5 \r\n[62,1]\r\nnote=9\r\n" // a repeated section is never read
                         "[060,2]\r\nnote=7\r\n"             // no message names it so
                         "[127,112]\r\nnote=0\r\nchannel=1\r\n"
                         "[5,33]\r\nnote=abc\r\n");
    MidiDeviceMap map;
    ASSERT_TRUE(map.load(file));
    const struct {
        int32_t note, channel;
        MidiNote mapped;
    } cases[] = {
        {60, 1, {50, 1, 64}}, {61, 1, {51, 1, 64}}, {62, 1, {62, 5, 64}},   {60, 2, {60, 2, 64}},
        {127, 112, {0, 1, 64}}, {5, 33, {0, 33, 64}}, {63, 1, {63, 1, 64}},
    };
    for (const auto& c : cases) {
        MidiNote m{c.note, c.channel, 64};
        // The number form is checked against the table first, then the text form against the
        // number form, since both must send a message to the same note and channel.
        map.modifyMidi(m);
        EXPECT_EQ(m, c.mapped) << c.note << "," << c.channel;
        std::string note = std::to_string(c.note), channel = std::to_string(c.channel);
        map.modifyMidi(note, channel);
        if (c.note != 5) { // "abc" is no number: the texts keep it, the numbers read 0
            EXPECT_EQ(note + "," + channel, std::to_string(m.note) + "," + std::to_string(m.channel)) << "as the texts";
        }
    }
}

// The chain is made before the inputs, the dialog and the scheduler, and outlives them.
TEST_F(MidiDispatchChainTest, WhilePeersAreAwayTheChainRunsOnItsOwn)
{
    int timeCodes = 0;
    ports.timeCodeOnly_ = [] { return true; };
    ports.timeCode_ = [&](const MidiTimeCode&) { ++timeCodes; };
    ports.assignDialogShown_ = [] { return true; };
    ports.assignDialog_ = [](const std::string&, std::string& c, const std::string&) { c = "2"; };
    record(MidiConsumer::Desk, "desk", true);

    receive({0xF1, 0x01});
    receive({0x90, 49, 100});
    // The note is dropped before it reaches the dialog or the desk, while the quarter frame still
    // counts.
    EXPECT_TRUE(seen.empty()) << "time code only while the scheduler sits";
    EXPECT_EQ(timeCodes, 1);

    // Releasing the three subscriptions unseats the ports although the fakes still hold their
    // callbacks. The desk therefore gets the channel unshifted, timeCodes stays at 1, and note 49,
    // otherwise a wing key, is neither echoed nor timed.
    seated = {};
    receive({0xF1, 0x01});
    receive({0x90, 49, 100});
    EXPECT_EQ(seen, std::vector<std::string>{"desk 49,1"}) << "no dialog shift, no time-code-only";
    EXPECT_EQ(timeCodes, 1);
    EXPECT_TRUE(echoed.empty());
    EXPECT_TRUE(timers.empty());
}

TEST(MidiDeviceMapTest, ANameNeverLeavesTheMapsFolder)
{
    TempDir dir;
    // x..y is no step to a parent folder, yet its double dot is refused too. A colon is allowed,
    // as the device name below shows.
    for (const char* bad : {"", "../zel", "a/b", "a\\b", "..", "x..y"})
        EXPECT_FALSE(MidiDeviceMap::mapFile(dir.path(), bad)) << bad;
    EXPECT_EQ(MidiDeviceMap::mapFile(dir.path(), "USB Audio Device:port"),
              dir.path() / "midiMaps" / "USB Audio Device:port.ini");
    MidiDeviceMap map;
    // After a failed load the map is empty, and an empty map leaves the texts as they are.
    EXPECT_FALSE(map.load(dir.path() / "midiMaps" / "missing.ini"));
    std::string note = "60", channel = "1";
    map.modifyMidi(note, channel);
    EXPECT_EQ(note + "," + channel, "60,1");
}

} // namespace
} // namespace brillor::test
