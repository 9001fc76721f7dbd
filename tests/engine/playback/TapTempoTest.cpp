// Tap tempo on an injected clock, and the master fade-time slider it drives.
#include "PlaybackTestSupport.h"

#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/TapTempo.h"
#include "engine/playback/clsBpmTimer.h"

namespace brillor::test {
namespace {

TEST(ClsBpmTimer, IntervalsGiveTheTempo)
{
    clsBpmTimer t;
    t.beatPressed(10000); // the first tap only starts the timing
    EXPECT_EQ(t.myBpm(), 1);
    EXPECT_EQ(t.tapCount(), 0);
    t.beatPressed(10500);
    // The early average counts only the recorded interval (not 960 from the starting 120s).
    EXPECT_EQ(t.myBpm(), 120);
    t.beatPressed(11500); // 60 bpm: mean of 120 and 60
    EXPECT_EQ(t.myBpm(), 90);
    t.beatPressed(11500); // the same millisecond records nothing
    EXPECT_EQ(t.tapCount(), 2);
    EXPECT_EQ(t.myBpm(), 90);
    for (int64_t ms = 12000; ms <= 16000; ms += 500)
        t.beatPressed(ms);
    EXPECT_EQ(t.tapCount(), 8);
    EXPECT_EQ(t.myBpm(), 120); // the last eight intervals, all 500 ms
}

TEST(ClsBpmTimer, ResetSeedsTheRing)
{
    clsBpmTimer t;
    t.beatPressed(1000);
    t.beatPressed(1500);
    t.resetBPM(100.4f);
    EXPECT_EQ(t.myBpm(), 100);
    EXPECT_EQ(t.tapCount(), 1); // the count stays
    t.beatPressed(2500); // 60 among seven seeded 100.4s
    EXPECT_EQ(t.myBpm(), 95);
}

class TapTempoTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        patch(1, "dimmer");
        p = makePlayback(1);
        loadSteps(*p, {{{1, 0}}, {{1, 255}}, {{1, 100}}}, {{1, 1}, {1, 1}, {1, 1}});
        context.show.currentPlayback = 1;
    }
    std::unique_ptr<Playback> p;
};

TEST_F(TapTempoTest, FirstTapPutsTheSliderAtItsTop)
{
    start(*p);
    p->isRunning = false;
    cmbBeatSync_Click(*p, 5000);
    EXPECT_EQ(p->controls.lblBPM, " 20"); // the slider's change shows its own tempo
    EXPECT_EQ(p->vsliderFadeTime, 5000);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 3.0f); // a stopped playback: only its current step
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 1.0f);
}

TEST_F(TapTempoTest, TapsAtHalfSecondsGiveAHalfSecondFadeInEveryStepWhileRunning)
{
    start(*p);
    for (int64_t ms = 0; ms <= 4000; ms += 500)
        cmbBeatSync_Click(*p, ms);
    EXPECT_EQ(p->vsliderFadeTime, 833);
    EXPECT_EQ(p->controls.lblBPM, "120"); // the tap's own label: the slider stood still
    EXPECT_FALSE(p->useSequenceFadeTime);
    for (int32_t s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(p->fadeUpTimes[s], 0.5f) << s;
        EXPECT_FLOAT_EQ(p->fadeDownTimes[s], 0.5f) << s;
    }
}

TEST_F(TapTempoTest, RightButtonInPlayTriggerPlaysOneStep)
{
    setTriggerType(*p, 0);
    start(*p);
    ASSERT_EQ(p->currentStep, 1);
    tapRightButtonDown(*p);
    EXPECT_FALSE(p->isRunning);
    tapRightButtonUp(*p, 100);
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_FALSE(p->isRunning); // Play Trigger stops at the step change
}

TEST_F(TapTempoTest, BeatsReachOnlyAudioModeOrTheDesk)
{
    start(*p);
    const int32_t before = p->vsliderFadeTime;
    recieveTheBeat(*p, false, 100);
    recieveTheBeat(*p, false, 600);
    EXPECT_EQ(p->vsliderFadeTime, before);
    EXPECT_FALSE(p->controls.bpmTimer.has_value());

    recieveTheBeat(*p, true, 700); // from the desk's tap button
    EXPECT_TRUE(p->controls.bpmTimer.has_value());
    EXPECT_EQ(context.mainState.deskStrip.stepNumber, "1:3");
}

TEST_F(TapTempoTest, MasterSliderShowsFadeAndTempo)
{
    start(*p);
    p->isRunning = false;
    moveFadeTimeSlider(*p, 833);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 0.5f);
    EXPECT_EQ(p->controls.lblBPM, " 120");
    EXPECT_EQ(p->controls.tapTempo().myBpm(), 120);
    EXPECT_EQ(context.mainState.txtfadeTime[0], "0.5");

    p->controls.tapTempo().resetBPM(90);
    // Fade 0 (and a slider so low its fade rounds to 0) runs one second: 60, no re-seed.
    for (const int32_t value : {0, 2}) {
        moveFadeTimeSlider(*p, value);
        EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 0.0f);
        EXPECT_EQ(p->controls.lblBPM, " 60") << value;
        EXPECT_EQ(p->controls.tapTempo().myBpm(), 90);
    }
}

TEST_F(TapTempoTest, MasterSliderWithoutACurrentStepChangesNothing)
{
    moveFadeTimeSlider(*p, 833);
    for (int32_t s = 1; s <= 3; ++s)
        EXPECT_FLOAT_EQ(p->fadeUpTimes[s], 1.0f);
    EXPECT_EQ(p->controls.lblBPM, "");
}

TEST_F(TapTempoTest, RunningOwnTimesSurviveOnlyADeskMove)
{
    start(*p);
    moveFadeTimeSlider(*p, 1666); // from the window: own times come back
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 1.0f);

    context.mainState.mouseDownOnFade = true; // the desk's fade slider
    moveFadeTimeSlider(*p, 3333);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 2.0f);
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[2], 2.0f);
}

TEST_F(TapTempoTest, SliderButtonsStopShortOfTheEnds)
{
    start(*p);
    struct Case {
        int32_t from;
        bool up;
        int32_t to;
    };
    for (const Case& c : {Case{4990, true, 4990}, Case{4989, true, 4994}, Case{10, false, 10}, Case{11, false, 6}}) {
        p->vsliderFadeTime = c.from;
        if (c.up)
            increaseFadeTimeSliderValue(*p);
        else
            decreaseFadeTimeSliderValue(*p);
        EXPECT_EQ(p->vsliderFadeTime, c.to) << c.from;
    }
}

TEST_F(TapTempoTest, TempoForTheSliderOnlyInAudioOrGlobal)
{
    start(*p);
    setFadeTimeSlider(*p, 120); // Auto Trigger, "Audio Only": ignored
    EXPECT_NE(p->vsliderFadeTime, 833);

    setTriggerType(*p, 2); // Audio forces the next tempo
    p->vsliderFadeTime = 833;
    p->useSequenceFadeTime = true;
    setFadeTimeSlider(*p, 120);
    EXPECT_FALSE(p->useSequenceFadeTime);
    EXPECT_FALSE(p->forceBpmFadeTime);

    p->controls.tapTempo().resetBPM(60);
    setFadeTimeSlider(*p, 120); // unchanged: only re-seeds
    EXPECT_EQ(p->vsliderFadeTime, 833);
    EXPECT_EQ(p->controls.tapTempo().myBpm(), 120);

    setFadeTimeSlider(*p, 10);
    EXPECT_EQ(p->vsliderFadeTime, 5000);

    setTriggerType(*p, 1);
    context.mainState.tapAllPlaybacks = true; // "Global"
    setFadeTimeSlider(*p, 60);
    EXPECT_EQ(p->vsliderFadeTime, 1667);
}

// Entering Audio forces the next tempo onto the steps, also where an earlier tempo left
// the slider standing at that tempo's value while the steps went back to their own times.
TEST_F(TapTempoTest, AudioModeAppliesTheNextTempoEvenWhereTheSliderAlreadyStands)
{
    start(*p);
    setAutoTrigger(*p, 2, false);
    setFadeTimeSlider(*p, 120);
    setAutoTrigger(*p, 1, false); // the steps' own times (1 s) again; the slider stays
    ASSERT_EQ(p->vsliderFadeTime, 833);
    ASSERT_FLOAT_EQ(p->fadeUpTimes[2], 1.0f);

    setAutoTrigger(*p, 2, false);
    ASSERT_TRUE(p->forceBpmFadeTime);
    setFadeTimeSlider(*p, 120); // the beat detector's tempo, the slider's own value
    EXPECT_FALSE(p->forceBpmFadeTime);
    EXPECT_FALSE(p->useSequenceFadeTime);
    for (int32_t s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(p->fadeUpTimes[s], 0.5f) << s;
        EXPECT_FLOAT_EQ(p->fadeDownTimes[s], 0.5f) << s;
    }
    EXPECT_FLOAT_EQ(p->fadeUpTicks, 10.0f) << "the running step fades at the tempo";

    // Once applied, the same tempo again changes nothing.
    p->fadeUpTimes[2] = 1.0f;
    setFadeTimeSlider(*p, 120);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 1.0f);
}

TEST_F(TapTempoTest, DeskBarTakesAValueAboveItsMaximumAsANewMaximum)
{
    mirrorProgressOnDesk(*p, 0, 40);
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 40);
    mirrorProgressOnDesk(*p, 0, 380);
    EXPECT_EQ(context.mainState.deskStrip.pBarMax[0], 381);
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 40);
    context.show.currentPlayback = 2; // another playback's bars are not mirrored
    mirrorProgressOnDesk(*p, 1, 5);
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[1], 0);
}

} // namespace
} // namespace brillor::test
