#include "support/OutputFakes.h"
#include "support/RegistryFixture.h"

#include "engine/output/OutputLoop.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OutputLoopTest : public RegistryFixture {
protected:
    OutputLoopTest()
    {
        hooks.hookAll(loop.hooks);
        loop.setOutputs(&outputs);
        loop.setErrorLog(&errors);
    }
    FakeUsb& addUsb(int32_t universe, bool outputMode = true)
    {
        outputs.usb.push_back(std::make_unique<FakeUsb>(log, universe, outputMode));
        return *outputs.usb.back();
    }
    // The calls of the tick that do or do not start with prefix.
    std::vector<std::string> calls(const std::string& prefix, bool starting) const
    {
        std::vector<std::string> out;
        std::copy_if(log->begin(), log->end(), std::back_inserter(out),
                     [&](const std::string& s) { return (s.rfind(prefix, 0) == 0) == starting; });
        return out;
    }
    std::vector<std::string> callsWithout(const std::string& prefix) const { return calls(prefix, false); }

    OutputLoop loop{show, registry};
    FakeOutputs outputs;
    FakeArtNet artNet{log};
    RecordingHooks hooks{log};
    RecordingErrorLog errors;
};

TEST_F(OutputLoopTest, TickRunsItsStepsInOrder)
{
    startUp();
    at(2).running = true;          // hidden: shown, then advanced
    at(5).running = true;
    at(5).visible = true;
    addUsb(1);
    outputs.artNet = &artNet;
    show.currentPlayback = 3;

    loop.tick(1000);
    EXPECT_THAT(*log, ElementsAre("2:show", "2:tick#1", "5:tick#1", "caption", "usb:1", "artnet", "faders",
                                  "joystick", "fadeDelay"));
    EXPECT_TRUE(at(2).visible);

    // The caption follows a changed current playback once, not on every tick.
    log->clear();
    loop.tick(1050);
    EXPECT_THAT(callsWithout("5:"), ElementsAre("2:tick#2", "usb:1", "artnet", "faders", "joystick", "fadeDelay"));
    EXPECT_EQ(loop.outputTicks(), 2u);
    EXPECT_EQ(loop.lastTickMs(), 1050);
}

TEST_F(OutputLoopTest, NoPlaybackRunningStillSendsAFrameAndCounts)
{
    startUp();
    show.currentPlayback = 0; // as the caption was last set: no caption call
    addUsb(1);
    show.dmxLevels[7] = 200;
    loop.tick(0);
    EXPECT_THAT(*log, ElementsAre("usb:1", "faders", "joystick", "fadeDelay"));
    EXPECT_EQ(show.lastSentLevels[7], 200);
    EXPECT_EQ(loop.tickCounter(), 1);
}

TEST_F(OutputLoopTest, HousekeepingRunsOnEveryTwentySixthTick)
{
    show.currentPlayback = 0;
    std::vector<int> housekeepingTicks;
    for (int t = 1; t <= 80; ++t) {
        log->clear();
        loop.tick(t * 50);
        if (std::find(log->begin(), log->end(), "clock") != log->end()) {
            housekeepingTicks.push_back(t);
            EXPECT_THAT(*log, ElementsAre("faders", "joystick", "clock", "checkTimers", "fadeDelay"));
        }
    }
    EXPECT_THAT(housekeepingTicks, ElementsAre(26, 52, 78));
    EXPECT_EQ(loop.tickCounter(), 2);
}

TEST_F(OutputLoopTest, ABatchAdvancesEachTickButComposesOneFrame)
{
    startUp();
    at(2).running = true;
    at(2).visible = true;
    addUsb(1);
    outputs.artNet = &artNet;
    show.currentPlayback = 0;

    loop.tickBatch(3, 1000);
    EXPECT_THAT(*log, ElementsAre("2:tick#1", "2:tick#2", "2:tick#3", "usb:1", "artnet", "faders", "joystick",
                                  "fadeDelay"));
    EXPECT_EQ(loop.outputTicks(), 3u);
    EXPECT_EQ(loop.tickCounter(), 3);

    // Batches that cross the 26th tick run the housekeeping once and the count goes on.
    log->clear();
    loop.tickBatch(25, 2000); // ticks 4..28
    EXPECT_EQ(std::count(log->begin(), log->end(), "clock"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "usb:1"), 1);
    EXPECT_EQ(loop.tickCounter(), 2);
    log->clear();
    loop.tickBatch(24, 3000); // ticks 29..52
    EXPECT_EQ(std::count(log->begin(), log->end(), "clock"), 1);
    EXPECT_EQ(loop.tickCounter(), 0);
}

TEST_F(OutputLoopTest, WithAFrameSinkTheFrameIsPublishedNotSent)
{
    struct RecordingSink : FrameSink {
        std::vector<WireFrame> frames;
        void publish(const WireFrame& frame) override { frames.push_back(frame); }
    } sink;
    startUp();
    FakeUsb& usb = addUsb(1);
    addUsb(1, false); // an input interface is not in the frame
    outputs.artNet = &artNet;
    show.dmxLevels[3] = 77;
    show.invertChannel[4] = 1;
    loop.setFrameSink(&sink);
    loop.tickBatch(2, 0);
    EXPECT_THAT(usb.frames, IsEmpty());
    EXPECT_THAT(artNet.frames, IsEmpty());
    ASSERT_EQ(sink.frames.size(), 1u);
    const WireFrame& f = sink.frames[0];
    EXPECT_EQ(f.tick, 2u);
    ASSERT_EQ(f.usbCount, 1u);
    EXPECT_EQ(f.usb[0].device, &usb);
    EXPECT_EQ(f.usb[0].levels[2], 77);
    EXPECT_EQ(f.usb[0].levels[3], 255);
    EXPECT_EQ(f.artNet, &artNet);
    ASSERT_EQ(f.artNetLevels.size(), static_cast<std::size_t>(show.channelCount));
    EXPECT_EQ(f.artNetLevels[2], 77);
    EXPECT_EQ(show.lastSentLevels[3], 77);

    // Sending the published frame gives what the tick itself would have sent.
    sendWireFrame(f, {});
    ASSERT_EQ(usb.frames.size(), 1u);
    EXPECT_EQ(usb.frames[0], f.usb[0].levels);
    ASSERT_EQ(artNet.frames.size(), 1u);
    EXPECT_EQ(artNet.frames[0], f.artNetLevels);
}

TEST_F(OutputLoopTest, UsbFramesCarryTheirUniverseInvertedAndBlind)
{
    startUp();
    FakeUsb& second = addUsb(2);
    FakeUsb& first = addUsb(1);
    FakeUsb& beyond = addUsb(3);            // the show has two universes
    FakeUsb& input = addUsb(1, false);      // switched to DMX input
    outputs.artNet = &artNet;

    show.dmxLevels[1] = 10;
    show.dmxLevels[512] = 20;
    show.dmxLevels[513] = 0;   // inverted: 255
    show.invertChannel[513] = 1;
    show.dmxLevels[600] = 255; // inverted: 0
    show.invertChannel[600] = 1;
    show.dmxLevels[1024] = 77;
    // Channels of blind playback 4 keep what went out on the previous frame, inverted or not.
    at(4).blind = true;
    show.channelOwner[700] = 4;
    show.dmxLevels[700] = 90;
    show.lastSentLevels[700] = 33;
    show.channelOwner[701] = 4;
    show.invertChannel[701] = 1;
    show.dmxLevels[701] = 5;
    show.lastSentLevels[701] = 211; // went out as 44
    show.channelOwner[702] = 3; // not blind
    show.dmxLevels[702] = 66;
    show.lastSentLevels[702] = 11;
    show.channelOwner[703] = 40; // no window carries 40
    show.dmxLevels[703] = 12;
    show.lastSentLevels[703] = 99;

    loop.tick(0);
    ASSERT_EQ(first.frames.size(), 1u);
    ASSERT_EQ(second.frames.size(), 1u);
    EXPECT_THAT(beyond.frames, IsEmpty());
    EXPECT_THAT(input.frames, IsEmpty());
    EXPECT_EQ(first.frames[0][0], 10);
    EXPECT_EQ(first.frames[0][511], 20);
    const auto& u2 = second.frames[0];
    EXPECT_EQ(u2[0], 255);
    EXPECT_EQ(u2[600 - 513], 0);
    EXPECT_EQ(u2[511], 77);
    EXPECT_EQ(u2[700 - 513], 33);
    EXPECT_EQ(u2[701 - 513], 44);
    EXPECT_EQ(u2[702 - 513], 66);
    EXPECT_EQ(u2[703 - 513], 12);
    EXPECT_EQ(u2[1], 0) << "channel 514 is not inverted";
}

TEST_F(OutputLoopTest, ArtNetSendsLiveLevelsInvertedAndClampedNeverBlind)
{
    startUp();
    outputs.usbActive = false;
    outputs.artNet = &artNet;
    at(4).blind = true;
    show.channelOwner[3] = 4;
    show.dmxLevels[3] = 90;
    show.blindValues[3] = 33;
    show.invertChannel[5] = 1; // level 0 -> 255
    show.dmxLevels[10] = 300;  // out of range: clamped, the rest still goes out
    show.dmxLevels[11] = -4;
    show.dmxLevels[12] = 128;
    show.dmxLevels[1024] = 250;

    loop.tick(0);
    ASSERT_EQ(artNet.frames.size(), 1u);
    const auto& f = artNet.frames[0];
    ASSERT_EQ(f.size(), 1024u);
    EXPECT_EQ(f[2], 90);
    EXPECT_EQ(f[4], 255);
    EXPECT_EQ(f[9], 255);
    EXPECT_EQ(f[10], 0);
    EXPECT_EQ(f[11], 128);
    EXPECT_EQ(f[1023], 250);
    EXPECT_THAT(errors.lines, IsEmpty());
    EXPECT_EQ(show.lastSentLevels[10], 300) << "the previous frame is the live table as it stood";
}

TEST_F(OutputLoopTest, BlindFollowsTheFirstWindowCarryingTheOwnerNumber)
{
    startUp();
    registry.clkAddPlaybackControl(12, false, false, false);
    for (auto* w : windows)
        w->visible = true;
    for (int i = 0; i < 3; ++i)
        registry.clkAddPlaybackControl(0, false, true, false);
    ASSERT_EQ(at(12).number, 12);
    at(12).blind = true; // the later carrier of 12 is blind, the first is not
    FakeUsb& usb = addUsb(1);
    show.channelOwner[1] = 12;
    show.dmxLevels[1] = 100;
    loop.tick(0);
    EXPECT_EQ(usb.frames.at(0)[0], 100);
    show.dmxLevels[1] = 7;
    loop.tick(50);
    EXPECT_EQ(usb.frames.at(1)[0], 7) << "the first carrier of 12 is not blind";
    at(9).blind = true;
    show.dmxLevels[1] = 1;
    loop.tick(100);
    EXPECT_EQ(usb.frames.at(2)[0], 7);
}

// Blind never changes what the audience sees: switching a playback to blind leaves its
// channels at the level they went out with, whatever its live levels do meanwhile, while the
// other channels follow their live levels; switching back sends the live levels again.
TEST_F(OutputLoopTest, BlindKeepsTheAudiencesLevelsWhileTheLiveLevelsMove)
{
    startUp();
    FakeUsb& usb = addUsb(1);
    show.channelOwner[1] = 4;
    show.dmxLevels[1] = 255;
    show.channelOwner[2] = 4;
    show.invertChannel[2] = 1;
    show.dmxLevels[2] = 30; // goes out as 225
    show.channelOwner[3] = 5;
    show.dmxLevels[3] = 60;
    show.blindValues[1] = 242; // a value a playback recorded on its way up
    show.blindValues[2] = 0;
    loop.tick(0);
    ASSERT_EQ(usb.frames.at(0)[0], 255);
    ASSERT_EQ(usb.frames.at(0)[1], 225);

    struct Step {
        const char* what;
        bool blind;
        int32_t level1, level2, level3; // live levels of the channels
        int32_t wire1, wire2, wire3;    // what goes out
    };
    int64_t now = 0;
    for (const Step& s : {Step{"switched to blind", true, 255, 30, 60, 255, 225, 60},
                          Step{"the blind playback fades to black", true, 0, 255, 61, 255, 225, 61},
                          Step{"still blind", true, 128, 0, 62, 255, 225, 62},
                          Step{"blind off", false, 128, 0, 63, 128, 255, 63},
                          Step{"blind again", true, 9, 9, 64, 128, 255, 64}}) {
        SCOPED_TRACE(s.what);
        at(4).blind = s.blind;
        show.dmxLevels[1] = s.level1;
        show.dmxLevels[2] = s.level2;
        show.dmxLevels[3] = s.level3;
        loop.tick(now += 50);
        const auto& f = usb.frames.back();
        EXPECT_EQ(f[0], s.wire1);
        EXPECT_EQ(f[1], s.wire2);
        EXPECT_EQ(f[2], s.wire3);
    }
}

// A blind owner's channel that another playback records goes out as that record, tick by
// tick and not inverted, so the other playback's chase keeps moving on the stage; a channel
// no playback has recorded (stamp 0, even with a value left in the table) keeps what went
// out last, and so does one whose record was cleared.
TEST_F(OutputLoopTest, BlindChannelsSendTheRecordedValueWhereOneWasRecorded)
{
    startUp();
    FakeUsb& usb = addUsb(1);
    for (std::size_t c : {1, 2, 3})
        show.channelOwner[c] = 4;
    show.invertChannel[2] = 1;
    show.dmxLevels[1] = 200;
    show.dmxLevels[2] = 50; // goes out as 205
    show.dmxLevels[3] = 90;
    show.blindValues[3] = 7; // never recorded: no stamp
    loop.tick(0);

    struct Step {
        const char* what;
        int32_t recorded1, stamp1, recorded2, stamp2;
        int32_t wire1, wire2, wire3;
    };
    int64_t now = 0;
    at(4).blind = true;
    for (const Step& s : {Step{"nothing recorded yet", 0, 0, 0, 0, 200, 205, 90},
                          Step{"a chase records channel 1", 250, 3, 0, 0, 250, 205, 90},
                          Step{"and fades it down", 240, 3, 0, 0, 240, 205, 90},
                          Step{"the inverted channel is recorded", 230, 3, 10, 5, 230, 10, 90},
                          Step{"the records cleared", 0, 0, 0, 0, 230, 10, 90}}) {
        SCOPED_TRACE(s.what);
        show.blindValues[1] = s.recorded1;
        show.blindValueStamps[1] = s.stamp1;
        show.blindValues[2] = s.recorded2;
        show.blindValueStamps[2] = s.stamp2;
        show.dmxLevels[1] = 0; // the blind playback's own live levels never reach the wire
        show.dmxLevels[2] = 0;
        loop.tick(now += 50);
        const auto& f = usb.frames.back();
        EXPECT_EQ(f[0], s.wire1);
        EXPECT_EQ(f[1], s.wire2);
        EXPECT_EQ(f[2], s.wire3);
    }
}

TEST_F(OutputLoopTest, ManyBlindPlaybacksEachSendTheirBlindValues)
{
    // More blind playbacks than the per-playback passes handle: the owner table decides.
    startUp();
    FakeUsb& usb = addUsb(1);
    for (int32_t n = 1; n <= 8; ++n) {
        const auto c = static_cast<std::size_t>(n * 10);
        show.channelOwner[c] = static_cast<int16_t>(n);
        show.dmxLevels[c] = 200;
        show.invertChannel[c] = 1;
        show.lastSentLevels[c] = 255 - n; // went out as n
        at(n).blind = n != 3; // seven blind, one not
    }
    show.channelOwner[100] = -7; // owners outside the window numbers are never blind
    show.dmxLevels[100] = 9;
    show.lastSentLevels[100] = 250;
    loop.tick(0);
    ASSERT_EQ(usb.frames.size(), 1u);
    const auto& f = usb.frames[0];
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(f[static_cast<std::size_t>(n * 10 - 1)], n == 3 ? 55 : n) << n;
    EXPECT_EQ(f[99], 9);

    // Blind switched off again: the live levels return.
    for (int32_t n = 1; n <= 8; ++n)
        at(n).blind = false;
    loop.tick(50);
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(usb.frames.at(1)[static_cast<std::size_t>(n * 10 - 1)], 55) << n;
}

TEST_F(OutputLoopTest, WithoutOutputsThePreviousFrameStillFollows)
{
    loop.setOutputs(nullptr);
    for (int v : {5, 6}) {
        show.dmxLevels[1024] = v;
        loop.tick(v);
        EXPECT_EQ(show.lastSentLevels[1024], v);
    }
}

TEST_F(OutputLoopTest, MatrixPreviewPaintsTheNamedMatrixCells)
{
    startUp();
    show.currentPlayback = 0;
    hooks.matrixVisible = true;
    hooks.matrixName = "Wall";
    ClsFixture& type = show.fixtureTypeSlot(3);
    type.redChannel = 2;
    show.fixtures.resize(4);
    show.fixtureCount = 3;
    auto place = [&](int j, const char* flag, const char* name, int start, int x, int y) {
        PlacedFixture& f = show.fixtures[static_cast<std::size_t>(j)];
        f.fixtureType = 3;
        f.fixtureMatrixFlag = flag;
        f.fixtureMatrixName = name;
        f.fixtureStartChannel = static_cast<int16_t>(start);
        f.fixtureMatrixX = x;
        f.fixtureMatrixY = y;
    };
    place(1, "YesMatrix", "Wall", 10, 1, 1);
    place(2, "YesMatrix", "Floor", 20, 2, 1); // another matrix
    place(3, "YesMatrix", "Wall", 30, 3, 2);
    show.channelValueText[12] = "255";
    show.channelValueText[32] = "16711680.5"; // halves round to even

    loop.tick(0); // current playback 0: no slot, step 0
    EXPECT_THAT(calls("c", true), ElementsAre("cell 0,0 255 @0", "cell 2,1 16711680 @0"));

    // The step comes from the window in the slot numbered currentPlayback.
    show.currentPlayback = 2;
    at(2).currentStep = 4;
    log->clear();
    loop.tick(50);
    EXPECT_THAT(calls("c", true), ElementsAre("caption", "cell 0,0 255 @4", "cell 2,1 16711680 @4"));
}

TEST_F(OutputLoopTest, MatrixErrorIsLoggedOnceAndTheTickGoesOn)
{
    show.currentPlayback = 0;
    hooks.matrixVisible = true;
    hooks.matrixName = "Wall";
    hooks.matrixError = "Invalid picture";
    show.fixtureTypeSlot(1).redChannel = 1;
    show.fixtures.resize(2);
    show.fixtureCount = 1;
    show.fixtures[1].fixtureType = 1;
    show.fixtures[1].fixtureMatrixFlag = "YesMatrix";
    show.fixtures[1].fixtureMatrixName = "Wall";
    show.fixtures[1].fixtureStartChannel = 1;

    for (int t = 1; t <= 26; ++t)
        loop.tick(t);
    EXPECT_THAT(errors.lines, ElementsAre(" Error Updating Matrix:Invalid picture"));
    // Housekeeping and the deferred button refresh still ran.
    EXPECT_EQ(std::count(log->begin(), log->end(), "clock"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "fadeDelay"), 26);

    // A matrix cell pointing past the last channel is an error of its own, not a crash.
    hooks.matrixError.clear();
    show.fixtures[1].fixtureStartChannel = 1030;
    loop.tick(27);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(errors.lines[1].rfind(" Error Updating Matrix:", 0), 0u);
}

TEST_F(OutputLoopTest, MatrixPixelsWithoutATypeOrWithoutRedAreNotPainted)
{
    show.currentPlayback = 0;
    hooks.matrixVisible = true;
    hooks.matrixName = "Wall";
    show.fixtureTypeSlot(1).redChannel = 1;
    show.fixtureTypeSlot(2).redChannel = 0; // green and blue only
    show.fixtures.resize(5);
    show.fixtureCount = 4;
    const int16_t types[] = {1, 2, 7, 1}; // slot 7 is empty
    for (int32_t f = 1; f <= 4; ++f) {
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = types[f - 1];
        p.fixtureMatrixFlag = "YesMatrix";
        p.fixtureMatrixName = "Wall";
        p.fixtureMatrixX = f;
        p.fixtureMatrixY = 1;
        p.fixtureStartChannel = 10 * f;
    }
    loop.tick(1);
    EXPECT_THAT(errors.lines, IsEmpty());
    std::vector<std::string> cells;
    for (const std::string& line : *log)
        if (line.rfind("cell ", 0) == 0)
            cells.push_back(line.substr(0, 8));
    EXPECT_THAT(cells, ElementsAre("cell 0,0", "cell 3,0"));
}

TEST_F(OutputLoopTest, FailingPlaybackIsLoggedAndOthersStillRun)
{
    startUp();
    show.currentPlayback = 0;
    at(1).running = at(1).visible = true;
    at(1).throwOnTick = true;
    at(2).running = at(2).visible = true;
    addUsb(1);
    loop.tick(10);
    loop.tick(20);
    EXPECT_THAT(*log, ElementsAre("1:tick#1", "2:tick#1", "usb:1", "faders", "joystick", "fadeDelay", "1:tick#2",
                                  "2:tick#2", "usb:1", "faders", "joystick", "fadeDelay"));
    EXPECT_THAT(errors.lines, ElementsAre(" Error Running Playback:step command failed"));
}

TEST_F(OutputLoopTest, ShortChannelTablesSendNothingAndAreLogged)
{
    FakeUsb& usb = addUsb(2);
    outputs.artNet = &artNet;
    show.channelCount = 1536; // a third universe counted before the tables grew
    loop.tick(1);
    loop.tick(2);
    EXPECT_TRUE(usb.frames.empty());
    EXPECT_TRUE(artNet.frames.empty());
    EXPECT_THAT(errors.lines, ElementsAre(" Error Sending DMX:the channel tables are smaller than the channel count"));
    EXPECT_EQ(loop.tickCounter(), 2); // the tick went on
}

TEST_F(OutputLoopTest, NestedTickIsRefused)
{
    show.currentPlayback = 0;
    int nested = 0;
    hooks.duringFaders = [&] {
        ++nested;
        loop.tick(999);
    };
    loop.tick(1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(loop.refusedReentries(), 1);
    EXPECT_EQ(loop.tickCounter(), 1);
    hooks.duringFaders = nullptr;
    loop.tick(2); // the guard was released
    EXPECT_EQ(loop.tickCounter(), 2);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// However many playbacks are blind, each channel of a blind owner keeps the level it went
// out with on the previous frame.
class BlindCountTest : public OutputLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlindCountTest, EveryBlindOwnersChannelsKeepTheirLastLevels)
{
    startUp();
    for (int32_t n = 9; n <= 12; ++n)
        registry.clkAddPlaybackControl(n, false, false, false);
    const int blindCount = GetParam();
    for (int i = 0; i < blindCount; ++i)
        at(i + 1).blind = true; // playbacks 1..blindCount
    FakeUsb& usb = addUsb(2);
    for (int32_t c = 513; c <= 1024; ++c) {
        const auto i = static_cast<std::size_t>(c);
        show.dmxLevels[i] = 100;
        show.channelOwner[i] = static_cast<int16_t>(c % 14 - 1); // -1 .. 12
        show.invertChannel[i] = c % 5 == 0;
        show.lastSentLevels[i] = show.invertChannel[i] ? 255 - c % 200 : c % 200; // went out as c % 200
    }
    loop.tick(0);
    const auto& frame = usb.frames.at(0);
    for (int32_t c = 513; c <= 1024; ++c) {
        const int owner = c % 14 - 1;
        const bool blind = owner >= 1 && owner <= blindCount;
        const int32_t expected = blind ? c % 200 : (c % 5 == 0 ? 155 : 100);
        ASSERT_EQ(frame[static_cast<std::size_t>(c - 513)], expected) << "channel " << c << " owner " << owner;
    }
}

INSTANTIATE_TEST_SUITE_P(OneFewMany, BlindCountTest, ::testing::Values(0, 1, 3, 4, 5, 12));

} // namespace
} // namespace brillor::test
