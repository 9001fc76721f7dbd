// Programming blind on the running demo: a blind playback's own levels never reach the USB
// wire. Where another playback runs a chase over the same channels, the wire follows what
// that chase records, tick by tick, so the stage goes on moving; a channel no playback
// records keeps the level the audience last saw.
#include "TestApp.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/playback/SequenceFile.h"
#include "io/output/DmxFrameSender.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace brillor::test {
namespace {

class BlindOutputApp : public DemoApp {};

TEST_F(BlindOutputApp, TheUsbWireFollowsTheChaseRecordedForABlindPlaybacksChannels)
{
    driveOutputByHand();
    Context& ctx = app->context();
    PlaybackRegistry& registry = ctx.playbackRegistry;
    ShowState& show = ctx.show;
    const auto sequence = [&](const char* page, const char* file) {
        return (SequenceFile::pageFolder(home.path(), "Demo", page) / file).string();
    };
    int64_t now = ctx.outputLoop.lastTickMs();
    const auto tick = [&]() -> const WireFrame& {
        ctx.outputLoop.tick(now += 50);
        return ctx.outputLoop.lastFrame();
    };
    const auto load = [&](int32_t doc, const std::string& file) {
        return registry.loadSequenceInDoc(doc, file, false, kCrossFadeFromFile, 100);
    };
    const auto wire = [&](const WireFrame& frame, int32_t channel) {
        return frame.usb.at(0).levels.at(static_cast<std::size_t>(channel - 1));
    };

    // Playback 2 runs the dimmer chase over channels 1 to 4, not blind.
    ASSERT_EQ(load(2, sequence("Page 1", "Dimmer Fade.ASQ")), 2);
    for (int i = 0; i < 10; ++i)
        tick();
    // Nothing records the colour channels: no playback runs a sequence over them.
    ASSERT_EQ(show.blindValueStamps[11], 0);
    const int32_t colourSeen = wire(tick(), 11);

    // Playbacks 3 and 4 go blind and take the same dimmers and the colour channels.
    registry.window(3).setBlindMode(true);
    registry.window(4).setBlindMode(true);
    ASSERT_EQ(load(3, sequence("Page 2", "Slow Fade.ASQ")), 3);
    ASSERT_EQ(load(4, sequence("Page 1", "Colour Chase.ASQ")), 4);

    std::set<int32_t> dimmerLevels;
    std::set<int32_t> colourLive;
    for (int i = 0; i < 400; ++i) {
        const WireFrame& frame = tick();
        ASSERT_EQ(show.channelOwner[1], 3) << "tick " << i;
        ASSERT_EQ(show.channelOwner[11], 4) << "tick " << i;
        EXPECT_EQ(wire(frame, 1), show.blindValues[1]) << "tick " << i;
        EXPECT_EQ(wire(frame, 11), colourSeen) << "tick " << i;
        // Art-Net carries the live levels.
        ASSERT_NE(frame.artNet, nullptr);
        EXPECT_EQ(frame.artNetLevels.at(0), show.dmxLevels[1]) << "tick " << i;
        dimmerLevels.insert(wire(frame, 1));
        colourLive.insert(show.dmxLevels[11]);
    }
    // The chase moved on the wire while it played blind, and the blind colour chase's own
    // levels moved without reaching it.
    EXPECT_GE(dimmerLevels.size(), 10u);
    EXPECT_GE(colourLive.size(), 2u);

    // The interface received the last frame composed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app->frameSender().lastSentTick() == ctx.outputLoop.outputTicks(); }, 5000));
    app->frameSender().takeBack();
    EXPECT_EQ(interfaces[0]->frames.back()[0], show.blindValues[1]);
}

// The demo's dimmer chase driven by hand: a tick gives the frame composed on it, and
// wire levels are read by channel from the USB interface's universe and from Art-Net.
class BlindOverTheDimmerChase : public BlindOutputApp {
protected:
    void SetUp() override
    {
        BlindOutputApp::SetUp();
        if (HasFatalFailure())
            return;
        driveOutputByHand();
        now = app->context().outputLoop.lastTickMs();
    }

    std::string sequence(const char* page, const char* file) const
    {
        return (SequenceFile::pageFolder(home.path(), "Demo", page) / file).string();
    }
    int32_t load(int32_t doc, const std::string& file)
    {
        return app->context().playbackRegistry.loadSequenceInDoc(doc, file, false, kCrossFadeFromFile, 100);
    }
    const WireFrame& tick()
    {
        app->context().outputLoop.tick(now += 50);
        return app->context().outputLoop.lastFrame();
    }
    static int32_t usb(const WireFrame& frame, int32_t channel)
    {
        return frame.usb.at(0).levels.at(static_cast<std::size_t>(channel - 1));
    }
    static int32_t artNet(const WireFrame& frame, int32_t channel)
    {
        return frame.artNetLevels.at(static_cast<std::size_t>(channel - 1));
    }
    // The interface itself received the last frame composed.
    std::array<uint8_t, 512> lastFrameOnTheInterface()
    {
        Context& ctx = app->context();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return app->frameSender().lastSentTick() == ctx.outputLoop.outputTicks(); }, 5000));
        app->frameSender().takeBack();
        return interfaces[0]->frames.back();
    }

    int64_t now = 0;
};

// Dimmer Fade stands at full, held before its fade to Half; the operator turns its blind on
// there. The USB wire keeps full on every dimmer from then on (the audience saw full, and
// nothing else records these channels), while Art-Net carries the live levels: the blind
// chase holds, then fades on towards Half.
TEST_F(BlindOverTheDimmerChase, BlindOnDuringAHoldAtFullKeepsFullOnTheUsbWire)
{
    PlaybackRegistry& registry = app->context().playbackRegistry;
    ASSERT_EQ(load(2, sequence("Page 1", "Dimmer Fade.ASQ")), 2);
    // The fade from the current look into "Up" (full): then the hold.
    int ticks = 0;
    while (usb(tick(), 1) != 255)
        ASSERT_LT(++ticks, 200) << "the chase never reached full";
    for (int i = 0; i < 3; ++i) {
        const WireFrame& frame = tick();
        for (int32_t c = 1; c <= 4; ++c) {
            ASSERT_EQ(usb(frame, c), 255) << "channel " << c << ", hold tick " << i;
            ASSERT_EQ(artNet(frame, c), 255) << "channel " << c << ", hold tick " << i;
        }
    }

    registry.window(2).setBlindMode(true);
    int32_t lowestLive = 255;
    for (int i = 0; i < 120; ++i) {
        const WireFrame& frame = tick();
        for (int32_t c = 1; c <= 4; ++c)
            ASSERT_EQ(usb(frame, c), 255) << "channel " << c << ", tick " << i << " after Blind on";
        ASSERT_NE(frame.artNet, nullptr);
        lowestLive = std::min(lowestLive, artNet(frame, 1));
    }
    // The blind chase went on from the hold into its fade towards Half (160 on channel 1),
    // seen on Art-Net only.
    EXPECT_LE(lowestLive, 200);
    const std::array<uint8_t, 512> received = lastFrameOnTheInterface();
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_EQ(received[static_cast<std::size_t>(c - 1)], 255) << "channel " << c;
}

// A second playback, blind from before its first tick, takes two of the dimmers the chase
// runs over. The chase's dimmers are pairs (1 and 3, 2 and 4 hold the same value in every
// step), so the two it keeps show on the wire what it would show on the two it lost: on
// every tick, through its holds and its fades, the USB wire on the lost dimmers equals
// their twins. Art-Net carries the blind playback's own level there.
TEST_F(BlindOverTheDimmerChase, TheUsbWireFollowsTheChaseOnEveryTickUnderABlindPlayback)
{
    PlaybackRegistry& registry = app->context().playbackRegistry;
    ShowState& show = app->context().show;
    const SequenceData chase = SequenceFile::read(sequence("Page 1", "Dimmer Fade.ASQ"));
    ASSERT_GE(chase.stepCount(), 2);
    for (int32_t step = 1; step <= chase.stepCount(); ++step)
        for (int32_t c : {1, 2}) {
            ASSERT_EQ(chase.universes.at(0).level(step, c), chase.universes.at(0).level(step, c + 2))
                << "step " << step << ": channel " << c << " has no twin";
            ASSERT_NE(chase.universes.at(0).mask.at(static_cast<std::size_t>(c - 1)), 0);
        }
    // The blind playback's own look: dimmers 1 and 2 at 30, one step.
    SequenceData pair;
    pair.resize(1, 1);
    for (int32_t c : {1, 2}) {
        pair.universes[0].mask[static_cast<std::size_t>(c - 1)] = 255;
        pair.universes[0].level(1, c) = 30;
    }
    const std::string pairFile = sequence("Page 2", "Dimmer Pair.ASQ");
    ASSERT_EQ(SequenceFile::write(pairFile, pair), "");

    ASSERT_EQ(load(2, sequence("Page 1", "Dimmer Fade.ASQ")), 2);
    for (int i = 0; i < 30; ++i)
        tick();
    registry.window(3).setBlindMode(true);
    ASSERT_EQ(load(3, pairFile), 3);

    int heldTicks = 0;
    int ticksApart = 0;
    std::string firstApart;
    std::set<int32_t> chaseLevels;
    int32_t previous = -1;
    for (int i = 0; i < 420; ++i) {
        const WireFrame& frame = tick();
        ASSERT_EQ(show.channelOwner[1], 3) << "tick " << i;
        ASSERT_EQ(show.channelOwner[3], 2) << "tick " << i;
        ASSERT_NE(frame.artNet, nullptr);
        bool apart = false;
        for (int32_t c : {1, 2}) {
            if (usb(frame, c) != usb(frame, c + 2) && !apart) {
                apart = true;
                if (firstApart.empty())
                    firstApart = "tick " + std::to_string(i) + ": channel " + std::to_string(c) + " sends " +
                                 std::to_string(usb(frame, c)) + ", the chase shows " + std::to_string(usb(frame, c + 2));
            }
            // Art-Net: the blind playback's own level, and the chase where it still owns.
            ASSERT_EQ(artNet(frame, c), show.dmxLevels[static_cast<std::size_t>(c)]) << "channel " << c << ", tick " << i;
            ASSERT_EQ(artNet(frame, c + 2), usb(frame, c + 2)) << "channel " << c + 2 << ", tick " << i;
        }
        ticksApart += apart ? 1 : 0;
        const int32_t twin = usb(frame, 3);
        heldTicks += twin == previous ? 1 : 0;
        previous = twin;
        chaseLevels.insert(twin);
    }
    EXPECT_EQ(ticksApart, 0) << "first: " << firstApart;
    // The run went through the chase's holds and fades, and the blind playback's own level
    // reached Art-Net.
    EXPECT_GE(heldTicks, 100);
    EXPECT_TRUE(chaseLevels.contains(255) && chaseLevels.contains(160) && chaseLevels.contains(0));
    EXPECT_GE(chaseLevels.size(), 30u);
    EXPECT_EQ(show.dmxLevels[1], 30);
    const std::array<uint8_t, 512> received = lastFrameOnTheInterface();
    EXPECT_EQ(received[0], received[2]);
    EXPECT_EQ(received[1], received[3]);
}

} // namespace
} // namespace brillor::test
