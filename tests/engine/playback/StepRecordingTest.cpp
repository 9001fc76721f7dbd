// Recording the live look into steps with the desk's times, and re-storing the current step.
#include "StepEditingFixture.h"

#include "engine/playback/PlaybackTransport.h"

namespace brillor::test {
namespace {

class StepRecordingTest : public StepEditingFixture {};

TEST_F(StepRecordingTest, RecordAndAddOnTheLastStepAppendsAStep)
{
    numberedSteps(*a, 4, {dimmer, red, gobo});
    context.show.channelOwner[gobo] = 0; // gobo is in the steps but no longer owned
    live(*a, dimmer, 77);
    live(*a, parRed, 99);
    a->waitForGo[4] = 1;
    a->currentStep = 4;

    recordScene(*a, true);

    EXPECT_EQ(a->stepCount, 5);
    EXPECT_EQ(a->currentStep, 5);
    EXPECT_EQ(a->stepValue(dimmer, 5), 77);
    EXPECT_EQ(a->stepValue(parRed, 5), 99);
    EXPECT_EQ(a->stepValue(gobo, 5), 0); // not owned: the new step's empty value
    EXPECT_EQ(a->stepValue(red, 5), 0);  // owned, live level 0
    EXPECT_EQ(a->sceneNames[5], "Scene 5");
    EXPECT_EQ(a->waitForGo[5], 1);
    EXPECT_FLOAT_EQ(a->fadeUpTimes[5], 1.5f);
    EXPECT_FLOAT_EQ(a->originalFadeDownTimes[5], 2.0f);
    EXPECT_FLOAT_EQ(a->delayUpTimes[5], 0.5f);
    EXPECT_FLOAT_EQ(a->delayDownTimes[5], 0.25f);
    EXPECT_FLOAT_EQ(a->followTimes[5], 3.0f);
    EXPECT_TRUE(a->recordPlusLast);
    EXPECT_TRUE(context.show.sequenceChanged);
    EXPECT_EQ(a->stepValue(dimmer, 4), 43); // the old last step is untouched
}

TEST_F(StepRecordingTest, RecordAndAddInsideTheSequenceOverwritesTheNextStep)
{
    numberedSteps(*a, 4, {dimmer});
    live(*a, dimmer, 5);
    a->currentStep = 2;
    recordScene(*a, true);
    EXPECT_EQ(a->stepCount, 4);
    EXPECT_EQ(a->currentStep, 3);
    EXPECT_EQ(a->stepValue(dimmer, 3), 5);
    EXPECT_EQ(a->sceneNames[3], "Look 3"); // a name it had stays
}

TEST_F(StepRecordingTest, PlainRecordOnTheLastStepStoresItThenSendsStepOne)
{
    numberedSteps(*a, 4, {red});
    live(*a, red, 200);
    a->currentStep = 4;
    recordScene(*a, false);
    EXPECT_EQ(a->stepValue(red, 4), 200);
    EXPECT_EQ(a->currentStep, 1);
    EXPECT_EQ(level(red), 14); // step 1 went out
    EXPECT_FALSE(a->recordPlusLast);
}

TEST_F(StepRecordingTest, PlainRecordIntoAnEmptyPlaybackStoresStepOneAndAutoTrigger)
{
    a->clearLoadedSequence();
    setTriggerType(*a, 0);
    ASSERT_EQ(a->stepCount, 0);
    live(*a, red, 60);
    recordScene(*a, false);
    EXPECT_EQ(a->currentStep, 1);
    EXPECT_EQ(a->stepValue(red, 1), 60);
    EXPECT_EQ(a->sceneNames[1], "Scene 1");
    EXPECT_EQ(getTriggerType(*a), 1);
    EXPECT_EQ(a->stepCount, 1) << "the recorded step counts, so the look is kept";
}

TEST_F(StepRecordingTest, LiveLevelOutsideTheLevelRangeIsNotRecorded)
{
    numberedSteps(*a, 2, {red, blue});
    live(*a, red, 300);
    live(*a, blue, -4);
    a->currentStep = 1;
    recordScene(*a, false);
    EXPECT_EQ(a->stepValue(red, 1), 14);
    EXPECT_EQ(a->stepValue(blue, 1), 16);
}

TEST_F(StepRecordingTest, DeskTimesIntoAllStepsKeepNextSceneForMinusOneAndWhileRunning)
{
    struct Case {
        const char* box5;
        bool running;
        int32_t expectedNext;
    };
    for (const Case c : {Case{"-1", false, 2}, Case{"3", true, 2}, Case{"3", false, 3}, Case{" 4 steps", false, 4}}) {
        SCOPED_TRACE(c.box5);
        numberedSteps(*a, 3, {red});
        for (int32_t s = 1; s <= 3; ++s)
            a->nextScene[static_cast<std::size_t>(s)] = 2;
        context.mainState.txtfadeTime[5] = c.box5;
        a->isRunning = c.running;
        setFadeTimesFromMainDesk(*a, true);
        for (int32_t s = 1; s <= 3; ++s) {
            EXPECT_EQ(a->nextScene[static_cast<std::size_t>(s)], c.expectedNext);
            EXPECT_FLOAT_EQ(a->fadeUpTimes[static_cast<std::size_t>(s)], 1.5f);
            EXPECT_FLOAT_EQ(a->originalFadeUpTimes[static_cast<std::size_t>(s)], 1.5f);
            EXPECT_FLOAT_EQ(a->followTimes[static_cast<std::size_t>(s)], 3.0f);
        }
    }
}

// The desk keeps showing the last step a playback stood on, its hold among its times. Step 0,
// where a stopped or emptied playback stands, takes the desk's fades but never its hold: a
// hold there would keep a GO (or a button's start) dark for the hold's length.
TEST_F(StepRecordingTest, DeskTimesReachStepZeroWithoutTheHold)
{
    for (const bool allSteps : {false, true}) {
        SCOPED_TRACE(allSteps ? "all steps" : "the current step");
        numberedSteps(*a, 3, {red});
        a->clear();
        ASSERT_EQ(a->currentStep, 0);
        context.mainState.txtfadeTime = {"3", "2.5", "0", "0", "2", "0"};
        setFadeTimesFromMainDesk(*a, allSteps);
        EXPECT_FLOAT_EQ(a->followTimes[0], 0.0f) << "nothing holds a GO from step 0";
        EXPECT_FLOAT_EQ(a->fadeUpTimes[0], 3.0f);
        EXPECT_FLOAT_EQ(a->fadeDownTimes[0], 2.5f);
        if (allSteps) {
            EXPECT_FLOAT_EQ(a->followTimes[1], 2.0f) << "the steps keep the desk's hold";
        }
    }
}

TEST_F(StepRecordingTest, OneDeskBoxIntoEveryStepAndTheSpareOne)
{
    numberedSteps(*a, 3, {red});
    context.mainState.txtfadeTime[3] = "7.5";
    setAllFadeValues(*a, 3);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(a->delayDownTimes[static_cast<std::size_t>(s)], 7.5f) << s;
    EXPECT_FLOAT_EQ(a->delayUpTimes[2], 0.2f); // the other times stay
    setAllFadeValues(*a, 5);                   // not a time box: nothing
    EXPECT_FLOAT_EQ(a->delayDownTimes[1], 7.5f);
}

TEST_F(StepRecordingTest, RestoreUndoesTheMasterScaleOfIntensityChannelsOnly)
{
    numberedSteps(*a, 2, {dimmer, red, parDimmer});
    a->currentStep = 2;
    a->masterScale = 0.5f;
    live(*a, dimmer, 100);    // follows the master: stored at full level
    live(*a, red, 100);       // does not: stored as it is
    live(*a, parDimmer, 200); // a fader raised it above the scaled step: kept to 255
    updateCurrentSceneValues(*a);
    EXPECT_EQ(a->stepValue(dimmer, 2), 200);
    EXPECT_EQ(a->stepValue(red, 2), 100);
    EXPECT_EQ(a->stepValue(parDimmer, 2), 255);
    EXPECT_FLOAT_EQ(a->currentChannelValues[dimmer], 200.0f);
    EXPECT_FLOAT_EQ(a->fadeUpTimes[2], 1.5f); // then the desk's times

    a->masterScale = 0.0f;
    updateCurrentSceneValues(*a);
    EXPECT_EQ(a->stepValue(dimmer, 2), 0);
    EXPECT_EQ(a->stepValue(red, 2), 100);
}

TEST_F(StepRecordingTest, RestoreDoesNothingAfterARecordAndAdd)
{
    numberedSteps(*a, 2, {red});
    a->currentStep = 1;
    live(*a, red, 1);
    recordScene(*a, true); // onto step 2, recordPlusLast set
    live(*a, red, 250);
    updateCurrentSceneValues(*a);
    EXPECT_EQ(a->stepValue(red, 2), 1);
}

TEST_F(StepRecordingTest, WaitForGoOnlyWithACurrentStep)
{
    numberedSteps(*a, 2, {red});
    a->currentStep = 0;
    setWaitForGO(*a, true);
    EXPECT_EQ(a->waitForGo[0], 0);
    a->currentStep = 2;
    setWaitForGO(*a, true);
    EXPECT_EQ(a->waitForGo[2], 1);
}

} // namespace
} // namespace brillor::test
