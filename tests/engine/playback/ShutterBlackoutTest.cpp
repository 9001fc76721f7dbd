// The BlackOut of a playback, the pan/tilt nudge, live edits, the fade scrub and the
// desk strip, on a show with two placed fixtures: a moving head with a shutter (channels
// 1..6: pan, tilt, pan fine, tilt fine, shutter, dimmer) and an LED par without one
// (channels 7..12: red, green, blue, strobe intensity, pan, dimmer).
#include "PlaybackTestSupport.h"

#include "engine/core/ClsFixture.h"
#include "engine/playback/DeskStepTimes.h"
#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/ShutterBlackout.h"

namespace brillor::test {
namespace {

// Starts every test with playback 1 running on step 1 of two. Step 1 holds 100 + channel and step
// 2 holds 200 + channel, so a level tells both its step and its channel: 206 is channel 6 in step
// 2.
class BlackoutTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        ShowState& s = context.show;
        s.fixtureTypeSlot(1).ChannelsUsed = 6;
        s.fixtureTypeSlot(2).ChannelsUsed = 6;
        s.fixtureCount = 2;
        PlacedFixture& head = s.fixtures[1];
        head.fixtureType = 1;
        head.fixtureStartChannel = 1;
        head.fixturePanChannel = 1;
        head.fixtureTiltChannel = 2;
        head.fixturePanFineChannel = 3;
        head.fixtureTiltFineChannel = 4;
        head.fixtureShutterChannel = 5;
        PlacedFixture& par = s.fixtures[2];
        par.fixtureType = 2;
        par.fixtureStartChannel = 7;
        // The par has a pan channel but no shutter, so a blackout has to darken its channels one
        // by one and leave pan out.
        par.fixturePanChannel = 11;
        const char* roles[] = {"pan", "tilt", "panfine", "tiltfine", "shutter", "dimmer",
                               "red", "green", "blue", "Strobe Intensity", "pan", "dimmer"};
        // Channels count from 1 and the role table from 0. The first flag is false only for the
        // shutter, the second true only for the two dimmers.
        for (int c = 1; c <= 12; ++c)
            patch(c, roles[c - 1], c != 5, c == 6 || c == 12);
        p = makePlayback(1);
        std::map<int32_t, int32_t> step1, step2;
        for (int c = 1; c <= 12; ++c) {
            step1[c] = 100 + c;
            step2[c] = 200 + c;
        }
        loadSteps(*p, {step1, step2});
        start(*p);
        context.show.currentPlayback = 1;
    }

    // The result is indexed from 0, so levels()[4] is channel 5.
    std::vector<int32_t> levels() const
    {
        std::vector<int32_t> v;
        for (int c = 1; c <= 12; ++c)
            v.push_back(level(c));
        return v;
    }

    std::unique_ptr<Playback> p;
};

TEST_F(BlackoutTest, PressTwiceClosesThenRestoresTheStepValues)
{
    ASSERT_EQ(levels(), (std::vector<int32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}));
    // With all flags false the call toggles: the first press closes, the next one opens again.
    EXPECT_EQ(blackOutMyControlledShutters(*p, false, false, false, false), "");
    EXPECT_FALSE(p->shuttersOpen);
    EXPECT_EQ(p->controls.cmdBlackOutBackColour, kColourWhite);
    // Head: only its shutter. Par: all but pan and the strobe channel.
    EXPECT_EQ(levels(), (std::vector<int32_t>{101, 102, 103, 104, 0, 106, 0, 0, 0, 110, 111, 0}));
    // Two tables work together: one notes that the channel was blacked out, the other holds it
    // against the running sequence. Both must be cleared on opening, or the channel would stay
    // dark.
    EXPECT_EQ(context.show.blackedOutChannel[5], 1);
    EXPECT_EQ(context.show.spotlightChannel[7], 1);

    // Held channels stay at 0 while the sequence runs on.
    p->advanceStep(false);
    EXPECT_EQ(level(5), 0);
    EXPECT_EQ(level(6), 206);

    EXPECT_EQ(blackOutMyControlledShutters(*p, false, false, false, false), "");
    EXPECT_TRUE(p->shuttersOpen);
    EXPECT_EQ(p->controls.cmdBlackOutBackColour, kColourBlack);
    // Opening takes the value of the step now playing: 205 from step 2, not the 105 that was live
    // when the shutter closed.
    EXPECT_EQ(level(5), 205);
    EXPECT_EQ(level(7), 207);
    EXPECT_EQ(context.show.spotlightChannel[5], 0);
    EXPECT_EQ(context.show.blackedOutChannel[7], 0);
}

TEST_F(BlackoutTest, AHeldShutterIsLeftAndStaysHeld)
{
    // Channel 5 is already held at full before the press, so the blackout neither darkens it nor
    // counts it as its own.
    context.show.spotlightChannel[5] = 1;
    context.show.dmxLevels[5] = 255;
    blackOutMyControlledShutters(*p, false, false, false, false);
    EXPECT_EQ(level(5), 255);
    blackOutMyControlledShutters(*p, false, false, false, false);
    // The second press releases only what the first one took; clearing this hold would drop a
    // channel someone else had set.
    EXPECT_EQ(context.show.spotlightChannel[5], 1);
}

TEST_F(BlackoutTest, PriorityTenAndOtherOwnersAreNotTouched)
{
    // Channel 8, the par's green, belongs to playback 2 from here on.
    context.show.channelOwner[8] = 2;
    host.priorities[1] = 10;
    blackOutMyControlledShutters(*p, false, false, false, false);
    EXPECT_FALSE(p->shuttersOpen); // state and colour change
    EXPECT_EQ(p->controls.cmdBlackOutBackColour, kColourWhite);
    EXPECT_EQ(levels()[4], 105);   // but nothing goes dark

    host.priorities[1] = 5;
    // The first flag forces a state and the second names it, true for dark. The playback already
    // counts as closed from the call above, yet the channels still have to go dark now.
    blackOutMyControlledShutters(*p, true, true, false, false); // forced on
    EXPECT_EQ(level(5), 0);
    EXPECT_EQ(level(8), 108); // another playback's channel
    EXPECT_EQ(context.show.spotlightChannel[8], 0);
}

TEST_F(BlackoutTest, ForcingTwiceBlacksOutTheCurrentChannelsAgain)
{
    blackOutMyControlledShutters(*p, true, true, false, false);
    context.show.dmxLevels[7] = 50; // something wrote a blacked-out channel
    // Forcing on while already closed must not return early, or the 50 written in between would
    // stay visible.
    blackOutMyControlledShutters(*p, true, true, false, false);
    EXPECT_FALSE(p->shuttersOpen);
    EXPECT_EQ(level(7), 0);
    blackOutMyControlledShutters(*p, true, false, false, false); // forced off
    EXPECT_TRUE(p->shuttersOpen);
    // Channel 7 comes back as 107 from step 1, not as 50 or 0, so neither the stray write nor the
    // repeated blackout has spoilt what is restored.
    EXPECT_EQ(level(7), 107);
}

TEST_F(BlackoutTest, FixtureBlocksPastTheChannelCountAreSkipped)
{
    // Only the last three channels of the table are left for this block of six, and its other
    // three fall outside.
    context.show.fixtures[2].fixtureStartChannel = static_cast<int16_t>(context.show.channelCount - 2);
    context.show.fixtures[1].fixtureShutterChannel = context.show.channelCount + 5;
    EXPECT_TRUE(blackoutTargets(context.show, 1).empty());
    // The second argument is the fixture number. The par keeps the three channels still inside the
    // table, while the head, whose only target was its shutter, has none.
    EXPECT_EQ(blackoutTargets(context.show, 2).size(), 3u);
    EXPECT_EQ(blackOutMyControlledShutters(*p, false, false, false, false), "");
}

TEST_F(BlackoutTest, MovementMovesEveryStepWithinRange)
{
    // The values sit near the limits to show the clamping: 250 + 10 stops at 255 and 3 - 10 stops
    // at 0, while step 2 moves freely from 201 to 211.
    p->setStepValue(1, 1, 250);
    p->setStepValue(2, 1, 3);
    movementMoveChannel(*p, 1, 10);
    movementMoveChannel(*p, 2, -10);
    EXPECT_EQ(p->stepValue(1, 1), 255);
    EXPECT_EQ(p->stepValue(1, 2), 211);
    EXPECT_EQ(p->stepValue(2, 1), 0);
    // The live value follows the edited step at once, so the nudge shows without waiting for the
    // next step.
    EXPECT_FLOAT_EQ(p->currentChannelValues[1], 255.0f);

    p->isRunning = false; // stopped: no step value moves, the fade restarts
    p->fadeUpCount = 7;
    movementMoveChannel(*p, 1, -100);
    EXPECT_EQ(p->stepValue(1, 1), 255);
    EXPECT_EQ(p->fadeUpCount, 0);
    movementMoveChannel(*p, 100000, 5); // outside the table: only the restart
}

TEST_F(BlackoutTest, ValueOfStepOneIsMinusOneOffTheSequence)
{
    // The stored 77 must not come back: channel 20 is not part of the loaded sequence, and -1
    // tells that apart from a real level of 0.
    p->setStepValue(20, 1, 77);
    EXPECT_EQ(returnValueOfStep1(*p, 20), -1);
    EXPECT_EQ(returnValueOfStep1(*p, 3), 103);
}

TEST_F(BlackoutTest, LiveEditsGoIntoStepsOfARunningOwner)
{
    context.show.dmxLevels[6] = 44;
    context.show.channelOwner[7] = 2;
    context.show.dmxLevels[7] = 55;
    // With 0 as the last argument the live level is copied into both steps, but only for channels
    // this playback owns.
    adjustChaserValuesInRealTime(*p, 6, 0);
    adjustChaserValuesInRealTime(*p, 7, 0);
    EXPECT_EQ(p->stepValue(6, 1), 44);
    EXPECT_EQ(p->stepValue(6, 2), 44);
    EXPECT_EQ(p->stepValue(7, 2), 207); // another owner's channel stays

    // While this flag is set live edits are not copied, so step 2 keeps 44 although the desk shows
    // 99.
    p->recordPlusLast = true;
    context.show.dmxLevels[6] = 99;
    adjustChaserValuesInRealTime(*p, 6, 0);
    EXPECT_EQ(p->stepValue(6, 2), 44);
}

TEST_F(BlackoutTest, ScrubScalesOnlyWhatTheMasterScales)
{
    p->setTheSliderValue(50, false);
    // The fade values must be calculated before the scrub. Scrubbing to the full tick count lands
    // on the end of the fade, where step 2's values apply.
    p->calculateStepFadeValues();
    scrubFadeUp(*p, static_cast<int32_t>(p->fadeUpTicks));
    EXPECT_EQ(level(1), 201); // pan keeps its value
    EXPECT_EQ(level(6), 103); // the dimmer is halved: round(206 x 0.5)
}

// Adds nothing of its own; it gives the desk strip tests a separate suite name on the same show.
class DeskTest : public BlackoutTest {};

TEST_F(DeskTest, CurrentPlaybackFillsTheStrip)
{
    p->sceneNames[1] = "  Opening ";
    p->stepCommands[1] = " 1,,2,";
    // Waiting for Go means no auto follow, so the button colour is 0 and the wing's LED stays off.
    p->waitForGo[1] = 1;
    p->fadeUpTimes[1] = 1.5f;
    p->nextScene[1] = 0;
    showFadetimeOnMain(*p);
    const MainState& m = context.mainState;
    // Current step, then the number of steps.
    EXPECT_EQ(m.deskStrip.stepNumber, "1:2");
    EXPECT_EQ(m.txtfadeTime[0], "1.5");
    EXPECT_EQ(m.txtfadeTime[5], "0");
    EXPECT_EQ(m.deskStrip.cmdAutoFollowBackColour, 0);
    EXPECT_FALSE(m.deskStrip.wingAutoGoLed);
    // The caption describes the step's command, code 1 here; a step without one shows "Command",
    // as playback 9 does below.
    EXPECT_EQ(m.deskStrip.cmdShowPropertiesCaption, "Start Sequence");
    EXPECT_EQ(m.deskStrip.sceneName, "Opening");
}

TEST_F(DeskTest, PlaybackNineShowsNoTimes)
{
    auto nine = makePlayback(9);
    loadSteps(*nine, {{{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}, {{7, 7}, {7, 7}, {7, 7}, {7, 7}});
    start(*nine);
    nine->currentStep = 4;
    context.show.currentPlayback = 9;
    // A marker: if the call wrote any time into this box, the text would be gone. The step number
    // and the scene name must still be updated.
    context.mainState.txtfadeTime[0] = "kept";
    showFadetimeOnMain(*nine);
    EXPECT_EQ(context.mainState.txtfadeTime[0], "kept");
    EXPECT_EQ(context.mainState.deskStrip.stepNumber, "4:4");
    // A step without a name of its own is shown by its number.
    EXPECT_EQ(context.mainState.deskStrip.sceneName, "Scene 4");
    EXPECT_EQ(context.mainState.deskStrip.cmdShowPropertiesCaption, "Command");
}

TEST_F(DeskTest, StepZeroKeepsTheTimes)
{
    // Clearing puts the playback on step 0 but keeps its two steps, so the strip reads "0:2". Step
    // 0 has no times to show, and the old ones stay.
    cmdClear_Click(*p);
    context.mainState.txtfadeTime[1] = "kept";
    showFadetimeOnMain(*p);
    EXPECT_EQ(context.mainState.txtfadeTime[1], "kept");
    EXPECT_EQ(context.mainState.deskStrip.stepNumber, "0:2");
}

TEST_F(DeskTest, PriorityTenLocksAndFiveUnlocks)
{
    // Set on the playback itself, whereas the blackout tests set the priority on the host. The
    // strip is written both ways, so lowering the priority removes the lock again.
    p->playbackPriority = 10;
    showFadetimeOnMain(*p);
    EXPECT_FALSE(context.mainState.deskStrip.buttonsEnabled);
    EXPECT_EQ(context.mainState.deskStrip.lockedText, "LOCKED");
    p->playbackPriority = 5;
    showFadetimeOnMain(*p);
    EXPECT_TRUE(context.mainState.deskStrip.buttonsEnabled);
    EXPECT_EQ(context.mainState.deskStrip.lockedText, "");
}

TEST_F(DeskTest, AnotherPlaybackLeavesTheStripAlone)
{
    context.show.currentPlayback = 3;
    showFadetimeOnMain(*p);
    // The strip still holds its starting "0": playback 1 is not the current one and must not write
    // to it.
    EXPECT_EQ(context.mainState.deskStrip.stepNumber, "0");
}

} // namespace
} // namespace brillor::test
