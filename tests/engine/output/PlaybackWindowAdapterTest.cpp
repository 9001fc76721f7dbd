// The registry and the output tick over real playbacks: a sequence file loaded by number
// runs on the fake clock and reaches the USB frame.
#include "OutputFakes.h"

#include "engine/output/PlaybackWindowAdapter.h"
#include "engine/output/RegistryPlaybackHost.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlaybackWindowAdapterTest : public ::testing::Test {
protected:
    PlaybackWindowAdapterTest() : context(dir.path(), prompter), host(context.playbackRegistry)
    {
        context.show.channelCount = 512;
        context.show.redimForMoreUniverses(512);
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        for (int32_t n = 1; n <= 8; ++n)
            context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        host.errorLog = &errors;
        context.outputLoop.setErrorLog(&errors);
    }
    Playback& playback(int32_t position)
    {
        return static_cast<PlaybackWindowAdapter&>(context.playbackRegistry.window(position)).playback();
    }
    // One step: channel 1 (a dimmer) at 200, no fades.
    std::filesystem::path oneStepSequence()
    {
        context.show.channelFunction[1] = "dimmer";
        SequenceData d;
        d.resize(1, 1);
        d.universes[0].level(1, 1) = 200;
        d.universes[0].mask[0] = 255;
        d.steps[0].sceneName = "Full";
        const auto file = dir / "Full.ASQ";
        EXPECT_EQ(SequenceFile::write(file, d), "");
        return file;
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context context;
    RegistryPlaybackHost host;
    RecordingErrorLog errors;
};

TEST_F(PlaybackWindowAdapterTest, LoadedSequenceRunsOnTheTickAndReachesTheFrame)
{
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeOutputs outputs;
    outputs.usb.push_back(std::make_unique<FakeUsb>(log, 1));
    context.outputLoop.setOutputs(&outputs);

    int32_t doc = 0;
    EXPECT_EQ(context.playbackRegistry.loadSequenceInDoc(doc, oneStepSequence().string(), false, false, 100), 1);
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_EQ(context.playbackRegistry.window(1).windowCaption(), "Full  ( Playback1)''");
    EXPECT_TRUE(playback(1).getTimerStatus());

    for (int t = 0; t < 40; ++t)
        context.outputLoop.tick(t * 50);
    EXPECT_EQ(context.show.dmxLevels[1], 200);
    EXPECT_EQ(context.show.channelOwner[1], 1);
    EXPECT_TRUE(playback(1).visible); // a running playback is shown
    EXPECT_EQ(outputs.usb[0]->frames.back()[0], 200);
    EXPECT_EQ(context.show.lastSentLevels[1], 200);

    // Blind: the USB frame sends the blind value while the live level stays.
    context.playbackOperations.setBlind(1, true);
    context.show.blindValues[1] = 17;
    context.outputLoop.tick(5000);
    EXPECT_EQ(outputs.usb[0]->frames.back()[0], 17);
    EXPECT_EQ(context.show.dmxLevels[1], 200);
    EXPECT_THAT(errors.lines, IsEmpty());
}

TEST_F(PlaybackWindowAdapterTest, HostAnswersFromTheRegistry)
{
    playback(5).playbackPriority = 10;
    EXPECT_EQ(host.priorityOfPlayback(5), 10);
    EXPECT_EQ(host.priorityOfPlayback(50), 0);
    EXPECT_EQ(host.firstVisiblePlayback(), 1);
    playback(3).visible = true;
    EXPECT_EQ(host.firstVisiblePlayback(), 3);
    host.hidePlayback(3);
    EXPECT_FALSE(playback(3).visible);
    EXPECT_EQ(host.grandMaster(), 100);
}

TEST_F(PlaybackWindowAdapterTest, StepTimesAndStepValuesComeFromThePlayback)
{
    PlaybackWindow& w = context.playbackRegistry.window(1);
    Playback& p = playback(1);
    ASSERT_TRUE(p.validStep(2));
    w.setMyFadeTimes(2, {1, 2, 3, 4, 5});
    EXPECT_EQ(w.giveMeFadeTimes(2), (PlaybackStepTimes{1, 2, 3, 4, 5}));
    EXPECT_EQ(w.giveMeFadeTimes(9999), PlaybackStepTimes{});

    p.currentStep = 2;
    p.setStepValue(7, 2, 180);
    EXPECT_EQ(w.returnValueOfStep1(7), -1); // not part of the sequence
    p.channelInSequence[7] = 1;
    EXPECT_EQ(w.returnValueOfStep1(7), 180);
}

TEST_F(PlaybackWindowAdapterTest, MissingFileIsToldAndMissingEditingIsLoggedOnce)
{
    int32_t doc = 2;
    context.playbackRegistry.loadSequenceInDoc(doc, (dir / "Gone.ASQ").string(), true, false, 0);
    ASSERT_EQ(prompter.messages().size(), 1u);

    context.playbackOperations.pressRecord(2, false);
    context.playbackOperations.pressRecord(2, false);
    EXPECT_THAT(errors.lines, ElementsAre("recordScene is not available for this playback yet"));
}

// The crossfade value a caller hands to loadSequenceInDoc reaches the playback's load as
// it is: 0 takes the file's fade-from-current settings, 1 always fades in, and any other
// value (a flag of true as -1, a Ctrl or Alt shift state) leaves the playback's own.
TEST_F(PlaybackWindowAdapterTest, CrossFadeValueReachesTheLoadUnchanged)
{
    const auto file = oneStepSequence(); // the file does not fade from the current output
    struct Case {
        int32_t crossFade;
        bool fadeBefore;
        bool fadeAfter;
    };
    const Case cases[] = {
        {kCrossFadeFromFile, true, false}, {kCrossFadeAlways, false, true}, {kCrossFadeKeep, true, true},
        {kCrossFadeKeep, false, false},    {2, true, true},                 {4, false, false},
        {65536, true, true}, // does not wrap round to 0 on the way to the 16-bit loader
    };
    for (const Case& c : cases) {
        Playback& p = playback(1);
        p.fadeFromCurrentScene = c.fadeBefore;
        int32_t doc = 1;
        context.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, c.crossFade, 0);
        EXPECT_EQ(p.fadeFromCurrentScene, c.fadeAfter) << c.crossFade << " from " << c.fadeBefore;
    }
    EXPECT_THAT(prompter.messages(), IsEmpty());
}

} // namespace
} // namespace brillor::test
