// The transport strip: which engine state GO, Clear, Back and Forward leave, the trigger
// modes, running backwards, manual crossfade and the end of a fade-out.
#include "PlaybackTestSupport.h"

#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/PlaybackTransport.h"

using namespace brillor;
using namespace brillor::test;

namespace {

// Channel 1 a dimmer, 2 pan, 3 tilt; an eight-step sequence whose step s holds 10 x s on
// channel 1.
class Transport : public PlaybackFixture {
protected:
    std::unique_ptr<Playback> p;

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        patch(1, "dimmer");
        patch(2, "pan");
        patch(3, "tilt");
        p = makePlayback(1);
        std::vector<std::map<int32_t, int32_t>> steps;
        for (int s = 1; s <= 8; ++s)
            steps.push_back({{1, 10 * s}, {2, 100}, {3, 0}});
        loadSteps(*p, steps);
    }

    void forwardTo(int32_t step)
    {
        while (p->currentStep != step)
            cmdFoward_Click(*p);
    }
};

TEST_F(Transport, ForwardStandsStillOnTheNextStepAndWraps)
{
    cmdFoward_Click(*p);
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_FALSE(p->isRunning);
    EXPECT_TRUE(p->singleStep);
    EXPECT_EQ(level(1), 10);
    forwardTo(8);
    cmdFoward_Click(*p);
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(p->previousStep, 8);
}

TEST_F(Transport, BackReturnsToTheStepPlayedBefore)
{
    forwardTo(4); // 3 -> 4
    cmdBack_Click(*p);
    EXPECT_EQ(p->currentStep, 3);
    EXPECT_EQ(level(1), 30);
    EXPECT_FALSE(p->isRunning);

    // After a Next Scene jump from 7 to 2, Back returns to 7.
    p->nextScene[7] = 2;
    forwardTo(7);
    cmdFoward_Click(*p);
    ASSERT_EQ(p->currentStep, 2);
    cmdBack_Click(*p);
    EXPECT_EQ(p->currentStep, 7);
}

TEST_F(Transport, BackFromStepOne)
{
    forwardTo(8);
    cmdFoward_Click(*p); // wraps 8 -> 1
    cmdBack_Click(*p);
    EXPECT_EQ(p->currentStep, 8);
    // Without a step played before: round to the last step.
    p->currentStep = 1;
    p->previousStep = 0;
    cmdBack_Click(*p);
    EXPECT_EQ(p->currentStep, 8);
    EXPECT_EQ(p->nextScene[7], 0); // the landing jump was not left behind
}

TEST_F(Transport, ClearZeroesOwnChannelsAndKeepsTheSequence)
{
    forwardTo(3);
    context.show.spotlightChannel[3] = 1;
    context.show.dmxLevels[3] = 44;
    context.show.chaserRecordMarks[1] = 1;
    cmdClear_Click(*p);
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_EQ(p->nextStep, 1);
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(2), 128);
    EXPECT_EQ(level(3), 44); // held by a spotlight
    EXPECT_FALSE(context.show.chaserRecordMarks[1]);
    EXPECT_EQ(context.show.channelOwner[1], 1);
    EXPECT_EQ(p->stepCount, 8);
    cmdGo_Click(*p);
    p->tick();
    EXPECT_EQ(p->currentStep, 1);
}

// A window made for a new playback clears itself before it has a number. Owner 0 is nobody:
// the levels set by hand on channels no playback owns (a fog hit, the programmer) stay.
TEST_F(Transport, ANewPlaybackLeavesTheChannelsNoPlaybackOwns)
{
    patch(9, "fog");
    context.show.dmxLevels[9] = 200;
    context.show.chaserRecordMarks[9] = 1;
    context.show.dmxLevels[1] = 30; // owned by playback 1
    auto fresh = std::make_unique<Playback>(context.playbackContext, host);
    EXPECT_EQ(level(9), 200);
    EXPECT_TRUE(context.show.chaserRecordMarks[9]);
    EXPECT_EQ(level(1), 30);
    // Numbered, its Clear still zeroes what it owns.
    fresh->setMyPlayBackNumber(2);
    context.show.channelOwner[9] = 2;
    cmdClear_Click(*fresh);
    EXPECT_EQ(level(9), 0);
    EXPECT_EQ(level(1), 30);
}

TEST_F(Transport, GoRunsStepOnesCommandOnceAtGo)
{
    p->stepCommands[1] = " 5,Chase,0,0";
    cmdGo_Click(*p);
    EXPECT_EQ(host.commands, std::vector<std::string>{"5,Chase,0,0"});
    EXPECT_TRUE(p->isRunning);
    EXPECT_FALSE(p->singleStep);
}

TEST_F(Transport, GoOnAMiddleStepOnlyResumes)
{
    forwardTo(4);
    p->fadeUpCount = 7;
    cmdGo_Click(*p);
    EXPECT_EQ(p->fadeUpCount, 7);
    EXPECT_FALSE(p->fadeFromCurrentActive);
    EXPECT_TRUE(p->isRunning);
}

TEST_F(Transport, PlayTriggerPlaysOneStepChangePerGo)
{
    setTriggerType(*p, 0);
    cmdGo_Click(*p);
    p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_FALSE(p->isRunning);
    cmdGo_Click(*p);
    for (int t = 0; t < 40 && p->isRunning; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_FALSE(p->isRunning);
}

TEST_F(Transport, TriggerTypes)
{
    EXPECT_EQ(getTriggerType(*p), 1); // a new playback is in Auto Trigger
    setTriggerType(*p, 0);
    EXPECT_EQ(getTriggerType(*p), 3);
    EXPECT_EQ(triggerModeText(*p), "0");
    setTriggerType(*p, 3);
    EXPECT_EQ(getTriggerType(*p), 3);
    setTriggerType(*p, -1);
    EXPECT_EQ(getTriggerType(*p), 3);

    // Picking Audio by hand only changes autoGo.
    optMode_Click(*p, TriggerOption::Audio);
    EXPECT_TRUE(p->autoGo);
    EXPECT_EQ(getTriggerType(*p), 2);
    EXPECT_TRUE(p->useSequenceFadeTime);
    EXPECT_FALSE(p->forceBpmFadeTime);
    // setTriggerType with 2 also hands the fades to the tempo.
    setTriggerType(*p, 1);
    setTriggerType(*p, 2);
    EXPECT_FALSE(p->useSequenceFadeTime);
    EXPECT_TRUE(p->forceBpmFadeTime);
    EXPECT_EQ(triggerModeText(*p), "2");

    // The option and autoGo disagree.
    optMode_Click(*p, TriggerOption::PlayTrigger);
    p->autoGo = true;
    EXPECT_EQ(getTriggerType(*p), 0);
    EXPECT_EQ(triggerModeText(*p), "1");

    // Play and Auto Trigger through setAutoTrigger switch the steps' own times back on.
    p->originalFadeUpTimes[2] = 6.0f;
    EXPECT_EQ(setAutoTrigger(*p, 1, false), "");
    EXPECT_TRUE(p->useSequenceFadeTime);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 6.0f);
}

TEST_F(Transport, ReverseRunsBackwardsAndGivesTheJumpsBack)
{
    auto q = makePlayback(2);
    loadSteps(*q, {{{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}});
    q->nextScene[2] = 4;
    reverseChase(*q, true);
    EXPECT_EQ((std::vector<int32_t>{q->nextScene[1], q->nextScene[2], q->nextScene[3], q->nextScene[4]}),
              (std::vector<int32_t>{4, 1, 2, 3}));
    reverseChase(*q, true); // twice: the kept jumps are still the sequence's own
    reverseChase(*q, false);
    EXPECT_EQ((std::vector<int32_t>{q->nextScene[1], q->nextScene[2], q->nextScene[3], q->nextScene[4]}),
              (std::vector<int32_t>{0, 4, 0, 0}));
    reverseChase(*q, false); // forwards while running forwards changes nothing
    EXPECT_EQ(q->nextScene[2], 4);

    // Running backwards from step 1 wraps to the last step.
    reverseChase(*q, true);
    q->currentStep = 1;
    q->nextStep = 4;
    cmdFoward_Click(*q);
    EXPECT_EQ(q->currentStep, 4);
}

TEST_F(Transport, ManualCrossfade)
{
    p->fadeFromCurrentFadeUpTime = 5.0f;
    setManualCrossfade(*p, true);
    EXPECT_TRUE(p->manualCrossfadeActive);
    EXPECT_FLOAT_EQ(p->fadeFromCurrentFadeUpTime, 1.0f);
    p->fadeFromCurrentFadeUpTime = 5.0f;
    setManualCrossfade(*p, true); // already on: the times are not reset again
    EXPECT_FLOAT_EQ(p->fadeFromCurrentFadeUpTime, 5.0f);

    // The tick does nothing while it is on.
    forwardTo(1);
    p->isRunning = true;
    p->tick();
    EXPECT_EQ(p->fadeUpCount, 0);

    // Half way: channel 1 rises from 10 to 20 over 20 ticks.
    setCrossFadeStatus(*p, 0.5f);
    EXPECT_EQ(p->fadeUpCount, 10);
    EXPECT_FLOAT_EQ(p->currentChannelValues[1], 15.0f);
    EXPECT_EQ(level(1), 15);

    // Leaving it finishes the transition; a stopped playback moves on at once.
    p->isRunning = false;
    setManualCrossfade(*p, false);
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(p->fadeUpCount, 10000);
    EXPECT_EQ(p->fadeDownCount, 10000);
}

TEST_F(Transport, StopFadeoutOnlyWhileFadingOut)
{
    forwardTo(2);
    stopFadeout(*p);
    EXPECT_EQ(p->stepCount, 8);
    EXPECT_TRUE(host.hidden.empty());

    p->fadeFromCurrentScene = true;
    fadeOutFromCurrent(*p, true, 0, {});
    stopFadeout(*p);
    EXPECT_FALSE(p->stopAndClearAfterFadeOut);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(host.hidden, std::vector<int32_t>{1});
    EXPECT_EQ(host.fadeOutEnds, 1);
    EXPECT_EQ(context.show.channelOwner[1], 0);
}

TEST_F(Transport, ReleaseLoneChannelsAndBlindMode)
{
    context.show.chaserRecordMarks[1] = 1;
    context.show.chaserRecordMarks[5] = 1; // not this playback's
    releaseMyLoneChannels(*p);
    EXPECT_FALSE(context.show.chaserRecordMarks[1]);
    EXPECT_TRUE(context.show.chaserRecordMarks[5]);
    setBlindMode(*p, true);
    EXPECT_TRUE(getBlindMode(*p));
}

} // namespace
