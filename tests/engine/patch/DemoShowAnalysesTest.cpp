// The shipped demo show through start-up with the stage stand-in: every fixture's start,
// type and role channels and the fade-out flags are derived (the show file stores none of
// them), so on a fake clock a grand master of 50 halves the dimmers and leaves pan alone.
#include "engine/Context.h"
#include "engine/show/FakeDesk.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::IsEmpty;

class DemoShowAnalysesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(prepareProgramFolder(dir.path(), BRILLOR_SHARE_DIR), "");
        const StartUpServices s = desk.startUpServices();
        const StartUpServices services{s.instance, store,      s.mainWindow,       s.programming, s.splash,
                                       stage,      s.palettes, s.playbacks,        s.userModeControls,
                                       s.topBar,   s.shapes,   s.usb,              s.buttonPages};
        ASSERT_EQ(StartUp(ctx, services, ProgramVersion{4, 6, 2}), StartUpResult::Running);
        ASSERT_THAT(prompter.messages(), IsEmpty());
    }
    // Ticks every 50 ms up to the time given (ms since the start).
    void runUntil(int64_t ms)
    {
        for (; now_ <= ms; now_ += 50)
            ctx.outputLoop.tick(now_);
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    RecordingShowHooks hooks;
    ShowManager manager{ctx, hooks, "4.62"};
    ManagedShowStore store{ctx, manager};
    FakeDesk desk;
    StageView stage{ctx.show, prompter};
    int64_t now_ = 0;
};

TEST_F(DemoShowAnalysesTest, StartUpDerivesThePatch)
{
    const ShowState& s = ctx.show;
    ASSERT_EQ(s.fixtureCount, 41);
    const auto typeName = [&](int32_t f) {
        return s.fixtureTypes[static_cast<std::size_t>(s.fixtures[static_cast<std::size_t>(f)].fixtureType)]->Name;
    };
    for (int32_t f = 1; f <= 4; ++f) {
        const PlacedFixture& dimmer = s.fixtures[static_cast<std::size_t>(f)];
        EXPECT_EQ(dimmer.fixtureStartChannel, f) << f;
        EXPECT_EQ(dimmer.fixtureDimmerChannel, f) << f;
        EXPECT_EQ(typeName(f), "Generic Dimmer") << f;
        EXPECT_EQ(s.fadeOutChannel[static_cast<std::size_t>(f)], 1) << f;
    }
    const PlacedFixture& par = s.fixtures[5];
    EXPECT_EQ(par.fixtureStartChannel, 11);
    EXPECT_TRUE(par.fixtureHasColorMixer);
    for (int32_t c = 11; c <= 13; ++c) // no dimmer: the colours fade out
        EXPECT_EQ(s.fadeOutChannel[static_cast<std::size_t>(c)], 1) << c;
    const PlacedFixture& head = s.fixtures[9];
    EXPECT_EQ(typeName(9), "Generic Moving Head 16bit");
    EXPECT_EQ(head.fixtureStartChannel, 31);
    EXPECT_EQ(head.fixturePanChannel, 31);
    EXPECT_EQ(head.fixturePanFineChannel, 32);
    EXPECT_EQ(head.fixtureTiltChannel, 33);
    EXPECT_EQ(head.fixtureShutterChannel, 37);
    EXPECT_EQ(head.fixtureDimmerChannel, 38);
    EXPECT_EQ(s.fadeOutChannel[31], 0);
    EXPECT_EQ(s.fadeOutChannel[38], 1);
    EXPECT_EQ(s.channelFixture[39], 9);
}

TEST_F(DemoShowAnalysesTest, GrandMasterHalvesTheDimmersAndLeavesPanAlone)
{
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
    playbackNeighbours.grandMasterLevel = [] { return int16_t{50}; };
    ctx.playbackRegistry.setWindowFactory(
        [&] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
    for (int32_t n = 1; n <= 8; ++n)
        ctx.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
    const auto page = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1");
    int32_t doc = 0;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / "Dimmer Fade.ASQ").string(), false,
                                                     kCrossFadeFromFile, 100),
              1);
    doc = 0;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / "Pan Tilt Sweep.ASQ").string(), false,
                                                     kCrossFadeFromFile, 100),
              2);
    EXPECT_THAT(prompter.messages(), IsEmpty());

    // Both have faded in from the current output by 2 s and hold their first steps: the
    // dimmers and the head's dimmer at half, pan and tilt at the sweep's first corner.
    runUntil(2000);
    EXPECT_EQ(ctx.show.dmxLevels[31], 64);
    EXPECT_EQ(ctx.show.dmxLevels[33], 64);
    EXPECT_NEAR(ctx.show.dmxLevels[38], 127.5, 0.5);
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_NEAR(ctx.show.dmxLevels[static_cast<std::size_t>(c)], 127.5, 0.5) << c;
}

} // namespace
} // namespace brillor::test
