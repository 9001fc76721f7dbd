// Step editing reached by playback number through the registry, over real playbacks: the
// undo counts, the scene clipboard between playbacks, step values, the desk's times,
// preset events and the pan/tilt centre.
#include "support/OutputFakes.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Sets up playbacks 1 and 2 with real windows and reaches them by number through `ops`. The member
// order matters: `context` is built from `dir` and `prompter`, `host` from the context's registry
// and the neighbours, and `ops` refers into `context`.
class StepEditingByNumberTest : public ::testing::Test {
protected:
    StepEditingByNumberTest() : context(dir.path(), prompter), host(context.playbackRegistry, playbackNeighbours.peers())
    {
        context.show.redimForMoreUniverses(1024);
        // Has to be in place before playbacks are added below. It is also what makes the cast in
        // playback() valid, since each window built here is a PlaybackWindowAdapter.
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        // Only 1 and 2 get a window. The tests rely on 12 and 42 having none.
        for (int32_t n = 1; n <= 2; ++n)
            context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        host.errorLog = &errors;
        context.show.channelFunction[1] = "dimmer";
        context.show.channelFunction[2] = "gobo";
    }
    Playback& playback(int32_t number)
    {
        return static_cast<PlaybackWindowAdapter*>(context.playbackRegistry.first(number))->playback();
    }
    // Puts a level on an output channel and makes the given playback its owner, the state a record
    // is then taken from.
    void live(int32_t owner, int32_t c, int32_t level)
    {
        context.show.channelOwner[c] = static_cast<int16_t>(owner);
        context.show.dmxLevels[c] = level;
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context context;
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host;
    RecordingErrorLog errors;
    PlaybackOperations& ops = context.playbackOperations;
};

TEST_F(StepEditingByNumberTest, UndoTakesBackOneRecordAtATime)
{
    Playback& p = playback(1);
    // Each round adds one step, giving levels 10, 20 and 30 in steps 1 to 3.
    for (int32_t level : {10, 20, 30}) {
        live(1, 1, level);
        ops.pressRecord(1, true);
        // Step 0 means the current step, so each text lands on the step just recorded: "cmd 20" is
        // found in step 2 below.
        ops.setSceneStringLong(1, "cmd " + std::to_string(level), 0);
    }
    ASSERT_EQ(p.stepCount, 3);
    ASSERT_EQ(p.stepValue(1, 3), 30);

    // The first record found no step to take a snapshot of.
    EXPECT_EQ(ops.undo(1), 1); // snapshots left
    EXPECT_EQ(p.stepCount, 2);
    EXPECT_EQ(p.stepValue(1, 2), 20);
    // The value has to go as well as the step count, or the old 30 would still sit in step 3.
    EXPECT_EQ(p.stepValue(1, 3), 0);
    EXPECT_EQ(ops.getSceneStringLong(1, 2), "cmd 20");
    EXPECT_EQ(ops.getSceneStringLong(1, 3), "");

    EXPECT_EQ(ops.undo(1), 0);
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_EQ(p.stepValue(1, 1), 10);
    EXPECT_EQ(p.stepValue(1, 2), 0);
    EXPECT_EQ(p.sceneNames[2], "Scene 2"); // names are not part of a snapshot

    // One new snapshot is counted and then cleared, so the undo that follows has nothing to
    // restore. It returns 0 and leaves step 1 at 10.
    EXPECT_EQ(ops.addUndo(1), 1);
    ops.clearUndo(1);
    EXPECT_EQ(ops.undo(1), 0);
    EXPECT_EQ(p.stepValue(1, 1), 10);

    ops.clearSequenceInChaser(1);
    EXPECT_EQ(p.stepCount, 0);
    EXPECT_EQ(ops.addUndo(1), 0); // nothing to snapshot
    EXPECT_EQ(ops.undo(1), 0);
}

TEST_F(StepEditingByNumberTest, NumbersWithoutAWindowDoNothing)
{
    // Taken first and compared after all the calls, because a call by number could create a
    // window, as the record on playback 12 does further down.
    const int32_t windows = context.playbackRegistry.DocumentCount();
    ops.insertscene(42, false);
    ops.insertSceneAfter(42, true);
    ops.deleteScene(42);
    ops.copyscene(42);
    ops.pastescene(42);
    ops.updateSceneValues(42);
    ops.setWaitForGO(42, true);
    ops.setSceneName(42, 0, "x");
    ops.setAllStepsFadeTime(42, 0);
    ops.SendMefadeTimeFromMain(42, true);
    clsEvent e;
    ops.sendEventToPlayback(42, e);
    // Start values other than 0, so outputs left alone can be told from outputs set to zero.
    int32_t x = 7, y = 8;
    ops.returnXYCenter(42, 1, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(ops.getSceneStringLong(42, 0), "");
    EXPECT_EQ(ops.getSceneName(42, 1), "");
    EXPECT_EQ(ops.getMyEventCollection(42), nullptr);
    EXPECT_FALSE(ops.isTypePresetPresent(42, "colour"));
    ops.updateEventsCollection(42, EventCollection(1));
    EXPECT_EQ(context.playbackRegistry.DocumentCount(), windows);

    live(12, 1, 99);
    ops.pressRecord(12, true); // a record creates the window
    ASSERT_NE(context.playbackRegistry.first(12), nullptr);
    EXPECT_TRUE(context.playbackRegistry.first(12)->isVisible());
    // Uses the playback's own current step, so the check does not depend on which step a new
    // window records into.
    EXPECT_EQ(playback(12).stepValue(1, playback(12).currentStep), 99);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(StepEditingByNumberTest, CopyOnePlaybackPasteIntoAnother)
{
    live(1, 1, 40);
    live(1, 2, 50);
    // The record stores these with the step. Entry 0 becomes the fade up time and entry 4 the
    // follow time, which is why 4 and 6 turn up in playback 2 after the paste.
    context.mainState.txtfadeTime = {"4", "5", "0", "0", "6", "0"};
    ops.pressRecord(1, true);
    Playback& a = playback(1);
    // The copy takes the current step, so it is fixed at 1 to make the source known.
    a.currentStep = 1;
    ops.copyscene(1);
    // The clipboard lives in the registry, not in a playback, which is what lets playback 2 paste
    // what playback 1 copied.
    EXPECT_EQ(context.playbackRegistry.sceneMemoryBelongsToPlayBackNumber, 1);
    EXPECT_EQ(context.playbackRegistry.sceneCopiedFrom, 1);

    context.show.currentPlayback = 2;
    ops.pastescene(2);
    Playback& b = playback(2);
    EXPECT_EQ(b.stepValue(1, 1), 40);
    EXPECT_EQ(b.stepValue(2, 1), 50);
    // The paste also moves ownership: live() had given channel 1 to playback 1.
    EXPECT_EQ(context.show.channelOwner[1], 2);
    EXPECT_FLOAT_EQ(b.fadeUpTimes[1], 4.0f); // from playback 1's step 1
    EXPECT_FLOAT_EQ(b.followTimes[1], 6.0f);
}

TEST_F(StepEditingByNumberTest, ValuesDeskTimesEventsAndCentreByNumber)
{
    // The arguments run playback, step, level, channel. Writing to step 3 first makes the sequence
    // three steps long.
    ops.recieveChaserValueData(1, 3, 120, 1);
    EXPECT_EQ(ops.sendChaserValueFromPlayback(1, 3, 1), 120);
    EXPECT_EQ(ops.getMaxSteps(1), 3);
    ops.recieveChaserValueData(1, 2, 30, 1);
    // Adds up channel 1 over the steps: 30 in step 2 and 120 in step 3 make 150.
    EXPECT_EQ(ops.getChaserValueTotal(1, 1, 2), 150);

    context.mainState.txtfadeTime = {"2.5", "1", "0", "0", "0", "0"};
    ops.SendMefadeTimeFromMain(1, true);
    EXPECT_FLOAT_EQ(playback(1).fadeUpTimes[3], 2.5f);
    context.mainState.txtfadeTime[1] = "9";
    // Index 1 picks the desk's second time, the fade down time. Step 2 is checked because the time
    // has to reach more than one step.
    ops.setAllStepsFadeTime(1, 1);
    EXPECT_FLOAT_EQ(playback(1).originalFadeDownTimes[2], 9.0f);

    playback(1).currentStep = 2;
    ops.setWaitForGO(1, true);
    // Step 0 is the current step again, here 2, so "Wash" is read back from step 2.
    ops.setSceneName(1, 0, "Wash");
    EXPECT_EQ(playback(1).waitForGo[2], 1);
    EXPECT_EQ(ops.getSceneName(1, 2), "Wash");

    clsEvent e;
    e.eventType = "colour";
    e.setEventFixtureNumbers("3");
    e.eventStepNumber = 2;
    ops.sendEventToPlayback(1, e);
    const SharedEventCollection events = ops.getMyEventCollection(1);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->size(), 1u);
    // Compares pointers: the desk and the playback must hold the same collection, not two equal
    // ones.
    EXPECT_EQ(context.presetEvents.eventCollection, events);
    EXPECT_TRUE(ops.isTypePresetPresent(1, "colour"));
    EXPECT_FALSE(ops.isTypePresetPresent(1, "gobo"));
    // A replaced collection stays the one the desk shares.
    clsEvent gobo;
    gobo.eventType = "gobo";
    ops.updateEventsCollection(1, EventCollection{gobo});
    EXPECT_EQ(ops.getMyEventCollection(1), events);
    EXPECT_TRUE(ops.isTypePresetPresent(1, "gobo"));
    EXPECT_FALSE(ops.isTypePresetPresent(1, "colour"));

    context.show.fixtureCount = 1;
    context.show.fixtures[1].fixturePanChannel = 5;
    context.show.fixtures[1].fixtureTiltChannel = 6;
    // Here the order is channel, step, level. Over steps 1 to 3 this leaves pan at 40, 60, 0 and
    // tilt at 10, 0, 30.
    playback(1).setStepValue(5, 1, 40);
    playback(1).setStepValue(5, 2, 60);
    playback(1).setStepValue(6, 1, 10);
    playback(1).setStepValue(6, 3, 30);
    int32_t x = 0, y = 0;
    ops.returnXYCenter(1, 1, x, y);
    EXPECT_EQ(x, 60); // step 3 holds pan 0, step 2 tilt 0: both minimums 0, so the maximums
    EXPECT_EQ(y, 30);
}

} // namespace
} // namespace brillor::test
