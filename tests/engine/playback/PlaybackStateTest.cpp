// Sizing, numbering, clearing and undo snapshots of a playback.
#include "PlaybackTestSupport.h"

#include <limits>

using namespace brillor;
using namespace brillor::test;

namespace {

using PlaybackState = PlaybackFixture;

TEST_F(PlaybackState, NewPlaybackHasTenStepsOfRoomNoStepAndAutoTrigger)
{
    auto p = makePlayback(1);
    // The table runs five steps past the requested count: 10 + 5 here, and likewise 0 + 5 and 20 +
    // 5 in the tests below.
    EXPECT_EQ(p->stepCapacity(), 15);
    EXPECT_EQ(p->stepCount, 0); // the step recorded at once is not counted, as a plain record's
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_EQ(p->nextStep, 1);
    EXPECT_TRUE(p->autoGo);
    EXPECT_TRUE(p->useMotionfade);
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(p->playbackPriority, 5);
    EXPECT_EQ(p->sliderDimmer, 100);
}

// Playbacks 1 to 8 take their own number as desk index; from 9 on the link is off and the index
// falls back to 1.
TEST_F(PlaybackState, NumbersOneToEightAreLinkedToTheDesk)
{
    auto p = makePlayback(3);
    EXPECT_TRUE(p->mainDeskLinked);
    EXPECT_EQ(p->mainDeskIndex, 3);
    auto q = makePlayback(9);
    EXPECT_FALSE(q->mainDeskLinked);
    EXPECT_EQ(q->mainDeskIndex, 1);
    // Set by hand first, so that the false below can only come from numbering the playback again,
    // even with the number it already has.
    q->proportionalDimmer = true;
    q->setMyPlayBackNumber(9);
    EXPECT_FALSE(q->proportionalDimmer);
    EXPECT_EQ(q->vsliderFadeTime, 1000);
}

TEST_F(PlaybackState, ZeroStepsRecordsOneStepAtOnce)
{
    patch(4, "dimmer");
    auto p = makePlayback(1);
    // Ownership and level are set after construction, when the playback already has its number.
    // The 77 found in step 1 therefore comes from the call below, not from the recording done
    // while it was made.
    context.show.channelOwner[4] = 1;
    context.show.dmxLevels[4] = 77;
    p->currentStep = 0;
    // A count of 0 still records the live levels of owned channels into step 1 and moves
    // currentStep there, while stepCount stays 0.
    p->setMaxSequenceSteps(0);
    EXPECT_EQ(p->stepCapacity(), 5);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(p->stepValue(4, 1), 77);
    EXPECT_EQ(p->sceneNames[1], "Scene 1");
}

// A playback made while the show is lit has no number yet when it records its first step:
// the free channels (owner 0) are not its own, so step 1 takes none of their levels.
TEST_F(PlaybackState, APlaybackMadeWhileTheShowIsLitRecordsNoFreeChannel)
{
    for (int32_t c = 1; c <= 20; ++c) {
        patch(c, "dimmer");
        context.show.dmxLevels[static_cast<std::size_t>(c)] = 200;
    }
    // One channel belongs to another playback and the rest to nobody, so the loop below covers
    // both kinds of channel that must not be recorded.
    context.show.channelOwner[5] = 2;
    auto p = makePlayback(3);
    for (int32_t c = 1; c <= 20; ++c)
        EXPECT_EQ(p->stepValue(c, 1), 0) << "channel " << c;
    EXPECT_TRUE(p->heldChannels().empty());
}

TEST_F(PlaybackState, GrowingKeepsEveryStepAndAChangedChannelCountKeepsTheChannelsThatRemain)
{
    auto p = makePlayback(1);
    p->setMaxSequenceSteps(12);
    // Fills only the diagonal: channel s holds s * 10 at step s. A resize that slipped by a row or
    // a column would put a 0 where a value is expected.
    for (int s = 1; s <= 12; ++s) {
        p->setStepValue(s, s, s * 10);
        p->fadeUpTimes[s] = static_cast<float>(s);
    }
    p->reDimForStepCount(20);
    EXPECT_EQ(p->stepCapacity(), 25);
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(p->stepValue(s, s), s * 10);
        EXPECT_FLOAT_EQ(p->fadeUpTimes[s], static_cast<float>(s));
    }
    // Outside the table nothing is read or written.
    EXPECT_EQ(p->stepValue(1, 26), 0);
    EXPECT_EQ(p->stepValue(0, 1), 0);
    // Channel 513 of a 512-channel table and step -1 are both outside, so these writes must be
    // dropped. The diagonal is checked again after the next resize and would show a stray write
    // among its cells.
    p->setStepValue(513, 1, 9);
    p->setStepValue(1, -1, 9);

    // A universe more: channel numbers stay, so every step keeps its values and the new
    // universe starts empty.
    context.show.channelCount = 1024;
    // The show grows first, because the playback takes its channel count from the show when it is
    // resized. The step count stays 20, so only the channel side changes.
    context.show.redimForMoreUniverses(1024);
    p->reDimForStepCount(20);
    EXPECT_EQ(p->tableChannelCount(), 1024);
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(p->stepValue(s, s), s * 10) << s;
    EXPECT_EQ(p->stepValue(600, 3), 0);
    // Channels count from 1, so the array needs one entry more than there are channels: 1024 + 1.
    EXPECT_EQ(p->currentChannelValues.size(), 1025u);
    // Back to one universe: the channels that remain keep their values.
    p->setStepValue(600, 3, 55);
    context.show.channelCount = 512;
    context.show.redimForMoreUniverses(512);
    p->reDimForStepCount(20);
    EXPECT_EQ(p->tableChannelCount(), 512);
    EXPECT_EQ(p->stepValue(7, 7), 70);
    // Channel 600 held 55 a moment ago; with 512 channels it lies outside the table and reads as
    // 0.
    EXPECT_EQ(p->stepValue(600, 3), 0);
}

TEST_F(PlaybackState, ATickAfterTheShowGrewSizesThePlaybackFirst)
{
    patch(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 100}}});
    start(*p);
    // No resize of the playback follows here: the tick itself has to notice the larger show before
    // it touches its channel arrays.
    context.show.redimForMoreUniverses(1024);
    p->tick();
    EXPECT_EQ(p->tableChannelCount(), 1024);
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(PlaybackState, ClearLoadedSequenceKeepsHeldAndForeignValuesAndLoadedTimes)
{
    for (int c = 1; c <= 3; ++c)
        patch(c, "dimmer");
    auto p = makePlayback(2);
    loadSteps(*p, {{{1, 10}, {2, 20}}, {{1, 11}, {2, 21}}}, {{3.0f, 4.0f, 1, 1, 1}, {3.0f, 4.0f, 1, 1, 1}});
    // The three channels now differ: 1 is owned and free to clear, 2 is owned but held by the
    // spotlight, 3 belongs to playback 5. Only channel 1 may lose its step values.
    context.show.spotlightChannel[2] = 1;
    context.show.channelOwner[3] = 5;
    p->setStepValue(3, 1, 33);
    p->stepCommands[1] = "1,a,2,0";
    p->nextScene[1] = 2;
    p->waitForGo[2] = 1;
    p->shuttersOpen = false;
    p->theSequenceFilename = "x.ASQ";
    p->currentStep = 2;
    p->clearLoadedSequence();
    EXPECT_EQ(p->stepValue(1, 1), 0);
    EXPECT_EQ(p->stepValue(2, 1), 20);
    EXPECT_EQ(p->stepValue(3, 1), 33);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 0.0f);
    // Clearing zeroes the working fade time but leaves the loaded one, so 3 s is still there after
    // fadeUpTimes has gone to 0.
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[1], 3.0f);
    EXPECT_EQ(p->stepCommands[1], "");
    EXPECT_EQ(p->nextScene[1], 0);
    EXPECT_EQ(p->waitForGo[2], 0);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_TRUE(p->shuttersOpen);
    EXPECT_EQ(p->theSequenceFilename, "");
}

TEST_F(PlaybackState, ClearCentresPanAndTiltAndKeepsOwnership)
{
    patch(1, "pan");
    patch(2, "tilt");
    patch(3, "dimmer");
    // This role contains both words but is neither pan nor tilt, so it must go to 0 like the
    // dimmer and not to the centre value 128.
    patch(4, "pan tilt speed");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 10}, {2, 20}, {3, 30}, {4, 40}}});
    start(*p);
    p->changeDimmerValue(30);
    p->isRunning = true;
    p->clear();
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_EQ(p->nextStep, 1);
    EXPECT_EQ(level(1), 128);
    EXPECT_EQ(level(2), 128);
    EXPECT_EQ(level(3), 0);
    EXPECT_EQ(level(4), 0);
    // Clearing resets levels and steps but gives no channel back; that is what
    // releaseAllMyChannels does in the next test.
    EXPECT_EQ(context.show.channelOwner[3], 1);
    EXPECT_EQ(p->sliderDimmer, 100);
    EXPECT_EQ(p->lblStepNumber, "0");
}

TEST_F(PlaybackState, ReleaseFreesOwnedChannelsButNotHeldOnes)
{
    patch(1, "pan");
    patch(2, "dimmer");
    patch(3, "dimmer");
    patch(4, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 10}, {2, 20}, {3, 30}, {4, 40}}});
    auto& s = context.show;
    s.spotlightChannel[3] = 1; // spotlight hold: stays owned
    s.spotlightChannel[4] = 1; // shutter blackout by another playback: the hold goes
    s.blackedOutChannel[4] = 1;
    // Channel 2 is freed by the release, and its blind value has to go with it.
    s.blindValues[2] = 5;
    p->blindMode = true;
    p->releaseAllMyChannels();
    EXPECT_EQ(s.channelOwner[1], 0);
    EXPECT_EQ(level(1), 128);
    EXPECT_EQ(s.channelOwner[2], 0);
    EXPECT_EQ(s.channelOwner[3], 1);
    EXPECT_EQ(s.channelOwner[4], 0);
    EXPECT_EQ(s.spotlightChannel[4], 0);
    EXPECT_EQ(s.blindValues[2], 0);
    EXPECT_FALSE(p->blindMode);
    EXPECT_EQ(p->originalHeading, "Playback : 1");
}

TEST_F(PlaybackState, UndoSnapshotIsADeepCopy)
{
    auto p = makePlayback(1);
    p->setMaxSequenceSteps(3);
    // Each cell gets a value of its own kind: step 2 holds 3, 58 and 114 on channels 1, 256 and
    // 512, since c % 200 gives 1, 56 and 112.
    for (int s = 1; s <= 3; ++s)
        for (int c : {1, 256, 512})
            p->setStepValue(c, s, s + c % 200);
    p->stepCommands[2] = "4,x,1,0";
    p->addUndo();
    ASSERT_EQ(p->undoStack.size(), 1u);

    // Edits after the snapshot, including growing the steps.
    p->setMaxSequenceSteps(40);
    p->setStepValue(256, 2, 0);
    p->stepCommands[2] = "changed";
    // The snapshot takes step before channel, the reverse of stepValue(channel, step). It still
    // holds 58 although the playback now has 0 there.
    EXPECT_EQ(p->undoStack.front().value(2, 256), 2 + 56);
    EXPECT_EQ(p->undoStack.front().getSceneString()[2], "4,x,1,0");

    ASSERT_TRUE(p->undo());
    EXPECT_EQ(p->stepCount, 3);
    for (int s = 1; s <= 3; ++s)
        for (int c : {1, 256, 512})
            EXPECT_EQ(p->stepValue(c, s), s + c % 200) << s << "," << c;
    EXPECT_EQ(p->stepCommands[2], "4,x,1,0");
    // The one snapshot was used up by the first undo, so a second has nothing to restore and
    // reports false.
    EXPECT_FALSE(p->undo());
}

// A long sequence on a few channels of a two-universe show: the snapshot keeps the
// channels that hold values, and undo after inserts, deletes and values set on channels
// that held none gives back every channel of every step, the room after the spare step
// included.
TEST_F(PlaybackState, UndoAtAThousandStepsGivesBackEveryChannel)
{
    context.show.redimForMoreUniverses(1024);
    auto p = makePlayback(1);
    p->setMaxSequenceSteps(1000);
    // Neighbouring steps differ by 7 modulo 256, so moving a channel by even one step changes each
    // value and cannot pass unnoticed.
    for (int32_t s = 1; s <= 1000; ++s)
        for (int32_t c : {3, 600, 1024})
            p->setStepValue(c, s, (s * 7 + c) % 256);
    p->setStepValue(700, 1003, 9); // beyond the kept steps
    // Reads from step 0 up to the full capacity, not just to stepCount, so the comparison after
    // undo also covers the spare room.
    const auto valuesNow = [&] {
        std::vector<int32_t> all;
        for (int32_t s = 0; s <= p->stepCapacity(); ++s)
            for (int32_t c = 1; c <= 1024; ++c)
                all.push_back(p->stepValue(c, s));
        return all;
    };
    const std::vector<int32_t> before = valuesNow();
    p->addUndo();
    // Channel 700 is listed though its only value lies at step 1003, past the 1000 counted steps.
    ASSERT_EQ(p->undoStack.back().channels(), (std::vector<int32_t>{3, 600, 700, 1024}));

    auto shift = [&](int32_t from, int32_t by) {
        // The direction matters because source and target overlap. Moving up starts at step 1000
        // and works down, moving down starts at the lower end; the other way round, one step would
        // be copied over the whole range.
        for (int32_t s = by > 0 ? 1000 : from; by > 0 ? s >= from : s < 1000; s += by > 0 ? -1 : 1)
            for (int32_t c = 1; c <= 1024; ++c)
                p->setStepValue(c, s + by, p->stepValue(c, s));
    };
    shift(10, 1);                  // a step inserted at 10
    // Channel 42 is not in the snapshot's list, so undo cannot copy it back and has to empty it
    // instead.
    p->setStepValue(42, 10, 200);  // on a channel that held nothing
    p->setStepValue(3, 0, 17);     // step 0
    shift(500, -1);                // a step deleted at 499
    p->stepCount = 999;
    ASSERT_TRUE(p->undo());
    EXPECT_EQ(p->stepCount, 1000);
    EXPECT_EQ(valuesNow(), before);
    EXPECT_EQ(p->stepValue(42, 10), 0);
}

TEST_F(PlaybackState, NoSnapshotWithoutSteps)
{
    auto p = makePlayback(1);
    // The step recorded on creation does not count: with stepCount at 0, addUndo leaves the stack
    // empty.
    p->stepCount = 0;
    p->addUndo();
    EXPECT_TRUE(p->undoStack.empty());
}

TEST_F(PlaybackState, CalculateStepFadeValuesGivesTickLengthsAndIncrements)
{
    patch(1, "dimmer");
    patch(2, "dimmer");
    patch(3, "gobo", false);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}, {2, 200}, {3, 0}}, {{1, 255}, {2, 100}, {3, 50}}}, {{2.0f, 0.5f, 1.0f, 0.25f, 0.1f}});
    p->currentStep = 1;
    p->nextStep = 2;
    p->calculateStepFadeValues();
    // The host's interval is 50 ms, so 1000 / 50 = 20 ticks per second; the tick lengths below are
    // seconds times 20.
    EXPECT_EQ(p->ticksPerSecond, 20);
    EXPECT_FLOAT_EQ(p->fadeUpTicks, 40.0f);
    EXPECT_FLOAT_EQ(p->fadeDownTicks, 10.0f);
    EXPECT_FLOAT_EQ(p->delayUpTicks, 20.0f);
    EXPECT_FLOAT_EQ(p->delayDownTicks, 5.0f);
    EXPECT_FLOAT_EQ(p->followTicks, 2.0f);
    // The increment is the level difference over the ticks of its direction: (255 - 0) / 40 =
    // 6.375 going up, (100 - 200) / 10 = -10 going down.
    EXPECT_FLOAT_EQ(p->stepIncrement[1], 6.375f);
    EXPECT_FLOAT_EQ(p->stepIncrement[2], -10.0f);
    EXPECT_FLOAT_EQ(p->stepIncrement[3], 0.0f); // no fade flag: untouched
    // A value other than 0 tells a channel that is skipped from one that is set to 0, which the
    // check above could not.
    p->stepIncrement[3] = 4.0f;
    p->calculateStepFadeValues();
    EXPECT_FLOAT_EQ(p->stepIncrement[3], 4.0f);

    // Without the sequence's times, delays and follow drop to 0, yet the 2 s fade up still counts:
    // 2 * 27 = 54 ticks.
    p->useSequenceFadeTime = false;
    host.interval = 37; // 27 ticks/s
    p->calculateStepFadeValues();
    EXPECT_EQ(p->ticksPerSecond, 27);
    EXPECT_FLOAT_EQ(p->delayUpTicks, 0.0f);
    EXPECT_FLOAT_EQ(p->followTicks, 0.0f);
    EXPECT_FLOAT_EQ(p->fadeUpTicks, 54.0f);

    // A negative fade time from a damaged file fades in one second like a time of 0.
    p->fadeDownTimes[1] = -2.0f;
    p->calculateStepFadeValues();
    EXPECT_FLOAT_EQ(p->fadeDownTicks, 27.0f);
    // Channel 2 still falls from 200 to 100, so its increment must stay negative; a negative tick
    // count would have turned the sign.
    EXPECT_LT(p->stepIncrement[2], 0.0f);
    // Needed before the checks on follow and delay: with the flag off both are 0 whatever the
    // times hold, and the NaN and the -1 would not be tested.
    p->useSequenceFadeTime = true;
    p->followTimes[1] = std::numeric_limits<float>::quiet_NaN();
    p->delayUpTimes[1] = -1.0f;
    p->calculateStepFadeValues();
    EXPECT_FLOAT_EQ(p->followTicks, 0.0f);
    EXPECT_FLOAT_EQ(p->delayUpTicks, 0.0f);
}

TEST_F(PlaybackState, StepLabelAndAccessors)
{
    auto p = makePlayback(1);
    p->setMaxSequenceSteps(10);
    p->setCurrentStep(3);
    EXPECT_EQ(p->stepLabelText(), "3:10");
    EXPECT_EQ(p->returnMyCurrentStep(), 3);
    EXPECT_EQ(p->getNextStep(), p->nextStep);
    // Ten steps give a table far shorter than 99, so the accessor must answer false rather than
    // read past its end.
    p->currentStep = 99; // outside the table
    EXPECT_FALSE(p->returnCurrentAutoGO());
}

} // namespace
