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

#include <set>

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

} // namespace
} // namespace brillor::test
