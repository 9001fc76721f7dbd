// The registry and the output tick over real playbacks: a sequence file loaded by number
// runs on the fake clock and reaches the USB frame.
#include "support/OutputFakes.h"

#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstring>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlaybackWindowAdapterTest : public ::testing::Test {
protected:
    PlaybackWindowAdapterTest() : context(dir.path(), prompter), host(context.playbackRegistry, playbackNeighbours.peers())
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
        context.show.raisePatchChanged(); // as every patch edit does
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
    FakePlaybackNeighbours playbackNeighbours;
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

    // Blind: the USB frame carries the value recorded for the channel while the show's
    // own level stays as it was.
    ASSERT_GT(context.show.blindValueStamps[1], 0); // the running playback recorded it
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

// A controller's stream asks again and again which playback runs the button it dims; the
// answer must follow every change of the file, even to a name of the same length, and of
// the running state.
TEST_F(PlaybackWindowAdapterTest, TheButtonsRunningPlaybackFollowsEveryChangeOfItsName)
{
    const std::string a = "/show/Sequences/Page 1/Chase A.ASQ";
    const std::string b = "/show/Sequences/Page 1/Chase B.ASQ";
    playback(2).theSequenceFilename = a;
    playback(2).isRunning = true;
    const auto number = [&] {
        const auto entry = RunningSequenceIndex::findOne(context.playbackRegistry, "/show/Sequences/Page 1", "Chase A");
        return entry ? entry->playback : 0;
    };
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(number(), 2) << "asked again, nothing changed";
    playback(2).theSequenceFilename = b;
    EXPECT_EQ(number(), 0) << "another file of the same length";
    playback(2).theSequenceFilename = a;
    EXPECT_EQ(number(), 2);
    playback(5).theSequenceFilename = b;
    EXPECT_EQ(number(), 2) << "another playback's file changed";
    playback(2).isRunning = false;
    EXPECT_EQ(number(), 0) << "stopped";
    playback(2).isRunning = true;
    playback(2).stopAndClearAfterFadeOut = true;
    EXPECT_EQ(number(), 0) << "fading out to be cleared";
    playback(2).stopAndClearAfterFadeOut = false;
    playback(1).theSequenceFilename = a;
    playback(1).isRunning = true;
    EXPECT_EQ(number(), 1) << "a playback before it runs the button's file now";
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

TEST_F(PlaybackWindowAdapterTest, MissingFileIsToldAndRecordingStillWorks)
{
    int32_t doc = 2;
    context.playbackRegistry.loadSequenceInDoc(doc, (dir / "Gone.ASQ").string(), true, false, 0);
    ASSERT_EQ(prompter.messages().size(), 1u);

    context.playbackOperations.pressRecord(2, true);
    context.playbackOperations.pressRecord(2, true);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(2), 2);
    EXPECT_TRUE(errors.lines.empty());
}

// A refused file changes nothing, the window included: the caption stays, an empty
// playback gets no step of its own and does not start, and an occupied one plays on.
TEST_F(PlaybackWindowAdapterTest, RefusedSequenceLeavesTheWindowAsItWas)
{
    const auto good = oneStepSequence();
    std::string bytes = readFileBytes(good);
    std::memcpy(&bytes[518 + 608], "1E999", 5); // the mask's fade-down text overflows
    const auto damaged = dir / "Damaged.ASQ";
    writeFileBytes(damaged, bytes);

    PlaybackWindow& empty = context.playbackRegistry.window(2);
    const std::string caption = empty.windowCaption();
    const int32_t steps = playback(2).stepCount;
    int32_t doc = 2;
    context.playbackRegistry.loadSequenceInDoc(doc, damaged.string(), false, false, 100);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].rfind("Sequence Not Recognized ", 0), 0u) << prompter.messages()[0];
    EXPECT_EQ(empty.windowCaption(), caption);
    EXPECT_EQ(empty.theSequenceFilename(), "");
    EXPECT_FALSE(empty.getTimerStatus());
    for (int t = 0; t < 20; ++t)
        context.outputLoop.tick(t * 50);
    EXPECT_EQ(playback(2).stepCount, steps);
    EXPECT_FALSE(empty.getTimerStatus());
    EXPECT_EQ(context.show.channelOwner[1], 0);

    // Into a playback that runs a sequence: it keeps its caption, file and look.
    doc = 1;
    context.playbackRegistry.loadSequenceInDoc(doc, good.string(), false, false, 100);
    for (int t = 20; t < 40; ++t)
        context.outputLoop.tick(t * 50);
    PlaybackWindow& running = context.playbackRegistry.window(1);
    const std::string runningCaption = running.windowCaption();
    context.playbackRegistry.loadSequenceInDoc(doc, damaged.string(), false, false, 100);
    EXPECT_EQ(running.windowCaption(), runningCaption);
    EXPECT_EQ(running.theSequenceFilename(), good.string());
    for (int t = 40; t < 60; ++t)
        context.outputLoop.tick(t * 50);
    EXPECT_TRUE(running.getTimerStatus());
    EXPECT_EQ(context.show.dmxLevels[1], 200);

    // A reload from the playback's own file, now damaged on disk, starts nothing.
    writeFileBytes(good, bytes);
    prompter.asked.clear();
    context.playbackRegistry.playLoadedSequence(1, false, false, true);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(running.theSequenceFilename(), good.string());
}

// The file of a running playback replaced on disk by a damaged one: the refresh by
// number refuses it, tells the operator and the playback plays on.
TEST_F(PlaybackWindowAdapterTest, RefreshOfADamagedReplacementIsRefusedByNumber)
{
    const auto file = oneStepSequence();
    int32_t doc = 0;
    context.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, false, 100);
    for (int t = 0; t < 20; ++t)
        context.outputLoop.tick(t * 50);
    ASSERT_EQ(context.show.dmxLevels[1], 200);

    std::string bytes = readFileBytes(file);
    std::memcpy(&bytes[518 + 608], "NaN", 3);
    writeFileBytes(file, bytes);
    EXPECT_NO_THROW(context.playbackOperations.refreshPlaybackChannels(1));
    EXPECT_NO_THROW(context.playbackRegistry.refreshVisiblePlaybacks());
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_EQ(errors.lines.front().rfind("Sequence Not Recognized ", 0), 0u) << errors.lines.front();
    for (int t = 20; t < 40; ++t)
        context.outputLoop.tick(t * 50);
    EXPECT_TRUE(playback(1).getTimerStatus());
    EXPECT_EQ(context.show.dmxLevels[1], 200);
    EXPECT_EQ(context.show.channelOwner[1], 1);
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

namespace brillor::test {
namespace {

// Three steps of channel 1 (a dimmer): 100, 150, 250, each held for its follow time.
class FadeFromCurrentOverrideTest : public PlaybackWindowAdapterTest {
protected:
    std::filesystem::path threeSteps()
    {
        context.show.channelFunction[1] = "dimmer";
        context.show.raisePatchChanged(); // as every patch edit does
        SequenceData d;
        d.resize(1, 3);
        const int32_t levels[] = {100, 150, 250};
        for (int32_t s = 1; s <= 3; ++s) {
            d.universes[0].level(s, 1) = levels[s - 1];
            d.steps[static_cast<std::size_t>(s - 1)].followTime = 1.0f;
        }
        d.universes[0].mask[0] = 255;
        const auto file = dir / "Three.ASQ";
        EXPECT_EQ(SequenceFile::write(file, d), "");
        return file;
    }
    // Ticks of 50 ms until the playback leaves the step (at most ten seconds).
    void runUntilItLeaves(int32_t step)
    {
        for (int t = 0; t < 200 && playback(1).currentStep == step; ++t)
            context.outputLoop.tick(now += 50);
    }
    int64_t now = 0;
};

TEST_F(FadeFromCurrentOverrideTest, CurrentStepOfAStoppedPlaybackHoldsTheLiveLookInStepOne)
{
    int32_t doc = 1;
    context.playbackRegistry.loadSequenceInDoc(doc, threeSteps().string(), true, kCrossFadeFromFile, 100);
    ASSERT_EQ(playback(1).currentStep, 0);
    ASSERT_FALSE(playback(1).getTimerStatus());
    context.show.dmxLevels[1] = 77; // what is on stage

    context.playbackOperations.fadeFromCurrentOverride(1, -1, 1.0f);

    // -1 names the current step, at least 1, as both the holding step and the target.
    Playback& p = playback(1);
    EXPECT_EQ(p.currentStep, 1);
    EXPECT_EQ(p.nextStep, 1);
    EXPECT_EQ(p.stepValue(1, 1), 77);
    EXPECT_EQ(p.stepValue(1, 0), 0); // step 0 is left alone
    EXPECT_TRUE(p.overRideCrossFadeTimes);
    EXPECT_FLOAT_EQ(p.fadeUpTimes[1], 1.0f);
    EXPECT_TRUE(p.getTimerStatus());

    // The live look holds for the transition; the sequence then goes on to step 2 and
    // step 1 gets its own level back.
    runUntilItLeaves(1);
    EXPECT_EQ(p.currentStep, 2);
    EXPECT_EQ(p.stepValue(1, 1), 100);
    for (int t = 0; t < 5; ++t)
        context.outputLoop.tick(now += 50);
    EXPECT_EQ(context.show.dmxLevels[1], 150);
    EXPECT_THAT(errors.lines, IsEmpty());
}

TEST_F(FadeFromCurrentOverrideTest, NamedStepOfARunningPlaybackBecomesCurrentAndItGoesOnFromThere)
{
    int32_t doc = 1;
    context.playbackRegistry.loadSequenceInDoc(doc, threeSteps().string(), false, kCrossFadeFromFile, 100);
    ASSERT_TRUE(playback(1).getTimerStatus());
    for (int t = 0; t < 3; ++t)
        context.outputLoop.tick(now += 50);
    ASSERT_EQ(playback(1).currentStep, 1);
    context.show.dmxLevels[1] = 60;

    // No crossfade time: the override is cleared and the step keeps its own times.
    context.playbackOperations.fadeFromCurrentOverride(1, 3, 0.0f);
    Playback& p = playback(1);
    EXPECT_EQ(p.currentStep, 3);
    EXPECT_EQ(p.nextStep, 3);
    EXPECT_FALSE(p.overRideCrossFadeTimes);
    EXPECT_EQ(p.stepValue(1, 3), 60);

    // After the last step the sequence starts over at step 1; step 3 is its own again.
    runUntilItLeaves(3);
    EXPECT_EQ(p.currentStep, 1);
    EXPECT_EQ(p.stepValue(1, 3), 250);

    // A number no window carries changes nothing.
    context.playbackOperations.fadeFromCurrentOverride(42, -1, 2.0f);
    EXPECT_EQ(context.playbackRegistry.DocumentCount(), 8);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

struct MultiButton final : ButtonPageService {
    std::vector<std::string> names;
    void checkTimers() override {}
    void checkDoneWithFadeDelay() override {}
    void refreshPageOnly() override {}
    void setMultiCollectionToNothing() override { names = {"(new)"}; }
    void addToMultiCollection(const std::string& name) override { names.push_back(name); }
};

TEST_F(FadeFromCurrentOverrideTest, ByNumberQueriesAndSavesReachThePlaybackAndItsFile)
{
    PlaybackOperations& ops = context.playbackOperations;
    const auto file = threeSteps();
    {
        SequenceData d = SequenceFile::read(file);
        d.steps[1].waitForGo = true;
        d.fadeFromCurrentScene = true;
        ASSERT_EQ(SequenceFile::write(file, d), "");
    }
    int32_t doc = 1;
    context.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, kCrossFadeKeep, 100);
    ops.setCurrentStep(1, 2);
    EXPECT_TRUE(ops.getCurrentAutoGo(1));
    ops.setCurrentStep(1, 3);
    EXPECT_FALSE(ops.getCurrentAutoGo(1));

    // The file's setting is read; the playback's own setting is left alone by the query.
    ops.setFadeInStatus(1, false);
    EXPECT_TRUE(ops.getFadeInStatus(1));
    EXPECT_FALSE(playback(1).fadeFromCurrentScene);
    EXPECT_FALSE(ops.getFadeInStatus(2)); // nothing loaded

    playback(1).recordPlusLast = true;
    EXPECT_TRUE(ops.getRecordPlusLast(1));

    // Every visible playback is saved under the given name and becomes part of one multi button.
    MultiButton pages;
    const Subscription pagesSeat = context.playbackRegistry.buttonPages.take(pages);
    context.show.channelOwner[1] = 1;
    playback(1).visible = true;
    playback(1).useSequenceFadeTime = false;
    ops.saveMultiSequences("1", "Set");
    EXPECT_THAT(pages.names, ElementsAre("(new)", "Set 1"));
    EXPECT_TRUE(playback(1).useSequenceFadeTime);
    EXPECT_EQ(context.show.currentPlayback, 1);
    std::filesystem::path saved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (entry.path().filename() == "Set 1.ASQ")
            saved = entry.path();
    ASSERT_FALSE(saved.empty());
    const SequenceData back = SequenceFile::read(saved);
    EXPECT_EQ(back.universes[0].level(3, 1), 250);
    EXPECT_THAT(prompter.messages(), IsEmpty());
}

} // namespace
} // namespace brillor::test
