// What the engine writes into the live levels: only owned channels, scaled intensity
// channels, fine channels, blind values, and the end of a fade-out.
#include "PlaybackTestSupport.h"

#include "engine/playback/RoundDown.h"

using namespace brillor;
using namespace brillor::test;

namespace {

using PlaybackOutput = PlaybackFixture;

TEST_F(PlaybackOutput, WritesOnlyOwnedPatchedChannelsThatAreNotHeld)
{
    for (int c = 1; c <= 5; ++c)
        patch(c, "dimmer");
    patch(6, "none");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, {{1, 200}, {2, 200}, {3, 200}, {4, 200}, {5, 200}, {6, 200}}},
              {{1.0f, 0, 0, 0, 0}});
    auto& s = context.show;
    s.channelOwner[2] = 7;          // another playback's
    s.spotlightChannel[3] = 1;      // held by a spotlight
    s.chaserRecordMarks[4] = 1;     // changed live
    s.channelOwner[5] = 0;          // nobody's
    for (int c = 2; c <= 6; ++c)
        s.dmxLevels[c] = 77;
    start(*p);
    for (int t = 0; t < 10; ++t)
        p->tick();
    EXPECT_EQ(level(1), 100);
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(level(c), 77) << c;
    // The unowned channel still fades inside the playback (its blind value follows).
    EXPECT_FLOAT_EQ(p->currentChannelValues[5], 100.0f);
    EXPECT_FLOAT_EQ(p->currentChannelValues[3], 0.0f);
}

TEST_F(PlaybackOutput, TwoPlaybacksOnOneChannelOnlyTheOwnerWrites)
{
    patch(10, "dimmer");
    auto low = makePlayback(1, 5);
    auto high = makePlayback(2, 7);
    loadSteps(*low, {{{10, 50}}, {{10, 60}}});
    loadSteps(*high, {{{10, 200}}, {{10, 220}}});
    // The higher priority claimed last; the lower one keeps the channel in its sequence.
    context.show.channelOwner[10] = 2;
    start(*low);
    start(*high);
    EXPECT_EQ(level(10), 200);
    for (int t = 0; t < 5; ++t) {
        low->tick();
        high->tick();
    }
    EXPECT_EQ(level(10), 205); // only the owner's fade: 200 + 5 x 1
    EXPECT_FLOAT_EQ(low->currentChannelValues[10], 52.5f);
    // Handing the channel over makes the other playback's fade show from its next tick.
    context.show.channelOwner[10] = 1;
    low->tick();
    high->tick();
    EXPECT_EQ(level(10), 53);
}

TEST_F(PlaybackOutput, MasterScaleRoundsHalvesToEvenOnScaledChannelsOnly)
{
    patch(1, "dimmer", true, true);
    patch(2, "dimmer", true, true);
    patch(3, "dimmer", true, true);
    patch(4, "pan", true, false);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 255}, {2, 5}, {3, 3}, {4, 200}}});
    p->sliderDimmer = 50;
    start(*p);
    EXPECT_FLOAT_EQ(p->masterScale, 0.5f);
    EXPECT_EQ(level(1), 128); // 127.5
    EXPECT_EQ(level(2), 2);   // 2.5
    EXPECT_EQ(level(3), 2);   // 1.5
    EXPECT_EQ(level(4), 200);
}

TEST_F(PlaybackOutput, FadeValueIsTruncatedThenScaled)
{
    patch(1, "dimmer", true, true);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 255}}}, {{2.0f, 0, 0, 0, 0}});
    p->sliderDimmer = 50;
    start(*p);
    p->currentChannelValues[1] = 121.525f; // + 6.375 = 127.9 on the next tick
    p->tick();
    EXPECT_EQ(level(1), 64); // round(127 x 0.5)
}

TEST_F(PlaybackOutput, ScaleIsGrandMasterTimesDimmer)
{
    patch(1, "dimmer", true, true);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}}});
    host.grand = 50;
    p->sliderDimmer = 50;
    start(*p);
    EXPECT_FLOAT_EQ(p->getSliderValue(), 0.25f);
    EXPECT_EQ(level(1), 50);
    EXPECT_EQ(p->getDimmerValue(), 50);
}

TEST_F(PlaybackOutput, ProportionalDimmerScalesAndFadesEveryChannel)
{
    patch(1, "pan", /*fade*/ false);
    patch(2, "dimmer", true, true);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 100}, {2, 100}}, {{1, 200}, {2, 200}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    p->setTheSliderValue(80, true);
    EXPECT_TRUE(p->proportionalDimmer);
    p->tick();
    // The pan channel has no fade flag and no increments yet: it is written (scaled) from
    // its unchanged value; the dimmer rises by 5 and is scaled.
    EXPECT_EQ(level(1), 80);
    EXPECT_EQ(level(2), 84); // round(105 x 0.8)
    // A dimmer set from the desk ends the proportional mode: pan goes out unscaled again.
    p->setTheSliderValue(80, false);
    p->advanceStep(false);
    EXPECT_EQ(level(1), 200);
    EXPECT_EQ(level(2), 160);
}

TEST_F(PlaybackOutput, DimmerAndGrandMasterChangesRewriteDimmerChannelsAtOnce)
{
    auto& s = context.show;
    patch(1, "dimmer", true, true);
    patch(2, "pan");
    patch(3, "dimmer", true, true);
    s.fixtureCount = 2;
    s.fixtures[1].fixtureType = 1;
    s.fixtures[1].fixtureStartChannel = 1;
    s.fixtures[1].fixtureDimmerChannel = 1;
    s.fixtures[2].fixtureType = 1;
    s.fixtures[2].fixtureStartChannel = 3;
    s.fixtures[2].fixtureDimmerChannel = 3;
    s.fixtureTypeSlot(1).setChannel_prop(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}, {2, 90}}});
    s.channelOwner[3] = 4; // the second fixture's dimmer belongs to another playback
    s.dmxLevels[3] = 33;
    start(*p);
    EXPECT_EQ(level(1), 200);

    host.grand = 0;
    p->changeGrandMaster();
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(2), 90);
    EXPECT_EQ(level(3), 33);

    host.grand = 100;
    p->currentChannelValues[1] = 255.6f;
    p->changeGrandMaster();
    EXPECT_EQ(level(1), 255); // capped, not 256

    p->setTheSliderValue(50, false);
    EXPECT_EQ(level(1), 128);
    EXPECT_FALSE(host.mediaLevels.empty());
    EXPECT_EQ(host.mediaLevels.back().second, 128);
}

// A move reads what it kept of the fixtures until the patch changes: a fixture whose dimmer
// moved to another channel between two moves has the new channel rewritten, not the old.
TEST_F(PlaybackOutput, DimmerRewriteFollowsARepatchBetweenMoves)
{
    auto& s = context.show;
    patch(1, "dimmer", true, true);
    patch(2, "dimmer", true, true);
    s.fixtureCount = 1;
    s.fixtures[1].fixtureStartChannel = 1;
    s.fixtures[1].fixtureDimmerChannel = 1;
    s.channelFixture[1] = s.channelFixture[2] = 1;
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}, {2, 100}}});
    start(*p);
    ASSERT_EQ(level(2), 100);

    host.grand = 50;
    p->changeGrandMaster();
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(level(2), 100);

    s.fixtures[1].fixtureDimmerChannel = 2;
    s.raisePatchChanged(); // as the patch analyses do
    host.grand = 25;
    p->changeGrandMaster();
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(level(2), 25);

    // More fixtures counted (no new revision): the second fixture's dimmer is rewritten too.
    patch(3, "dimmer", true, true);
    p->setStepValue(3, 1, 80);
    p->channelInSequence[3] = 1;
    s.channelOwner[3] = 1;
    s.fixtures[2].fixtureStartChannel = 3;
    s.fixtures[2].fixtureDimmerChannel = 3;
    s.channelFixture[3] = 2;
    start(*p);
    ASSERT_EQ(level(3), 20);
    int patchChanges = 0;
    const Subscription counting = s.patchChanged.subscribe([&patchChanges] { ++patchChanges; });
    s.fixtureCount = 2;
    ASSERT_EQ(patchChanges, 0);
    host.grand = 50;
    p->changeGrandMaster();
    EXPECT_EQ(level(3), 40);
}

TEST_F(PlaybackOutput, RewriteSkipsFixturesOutsideTheShowOrWithoutAType)
{
    auto& s = context.show;
    patch(512, "dimmer", true, true);
    s.fixtureCount = 3;
    s.fixtures[1].fixtureType = 0;                    // no type
    s.fixtures[1].fixtureDimmerChannel = 512;
    s.fixtures[2].fixtureType = 1;
    s.fixtures[2].fixtureStartChannel = 512;
    s.fixtures[2].fixtureDimmerChannel = 513;         // past the last channel
    s.fixtures[3].fixtureType = 1;
    s.fixtures[3].fixtureStartChannel = 512;
    s.fixtures[3].fixtureDimmerChannel = 512;
    s.fixtureTypeSlot(1).setChannel_prop(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{512, 200}}});
    start(*p);
    host.grand = 50;
    p->changeGrandMaster();
    EXPECT_EQ(level(512), 100); // the typeless and the third fixture name the same dimmer
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(PlaybackOutput, DimmerChangesBeforeTheFirstStepWriteNothing)
{
    patch(1, "dimmer", true, true);
    auto& s = context.show;
    s.fixtureCount = 1;
    s.fixtures[1].fixtureType = 1;
    s.fixtures[1].fixtureStartChannel = 1;
    s.fixtures[1].fixtureDimmerChannel = 1;
    s.fixtureTypeSlot(1).setChannel_prop(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}}});
    s.dmxLevels[1] = 200;
    p->currentChannelValues[1] = 200;
    p->currentStep = 0;
    p->setTheSliderValue(50, false);
    EXPECT_FLOAT_EQ(p->masterScale, 0.5f);
    EXPECT_EQ(p->sliderDimmer, 50);
    EXPECT_EQ(level(1), 200);
    EXPECT_TRUE(host.mediaLevels.empty());
}

TEST_F(PlaybackOutput, DimmerOutsideItsRangeIsKeptTo0To100)
{
    patch(1, "dimmer", true, true);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 255}}});
    start(*p);
    p->setTheSliderValue(150, false);
    EXPECT_EQ(p->getDimmerValue(), 100);
    EXPECT_FLOAT_EQ(p->masterScale, 1.0f);
    p->changeDimmerValue(-20);
    EXPECT_FLOAT_EQ(p->masterScale, 0.0f);
}

TEST_F(PlaybackOutput, DraggingTheDimmerMirrorsItOnTheDeskForTheCurrentPlaybackOnly)
{
    auto p = makePlayback(1);
    auto q = makePlayback(2);
    context.show.currentPlayback = 1;
    host.deskDimmer.clear();
    p->sliderDimmer = 40;
    p->dimmerScrolled();
    q->sliderDimmer = 30;
    q->dimmerScrolled();
    EXPECT_EQ(host.deskDimmer, (std::vector<int32_t>{40}));
    EXPECT_FLOAT_EQ(q->masterScale, 0.3f);
}

TEST_F(PlaybackOutput, FineChannelsFollowTheFractionOfTheirCoarseChannel)
{
    auto& s = context.show;
    patch(1, "pan");
    patch(2, "pan fine", false);
    patch(3, "tilt");
    patch(4, "tilt fine", false);
    s.fixtureCount = 1;
    s.fixtures[1].fixtureType = 1;
    s.fixtures[1].fixtureStartChannel = 1;
    s.fixtures[1].fixturePanChannel = 1;
    s.fixtures[1].fixturePanFineChannel = 2;
    s.fixtures[1].fixtureTiltChannel = 3;
    s.fixtures[1].fixtureTiltFineChannel = 4;
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 100}, {3, 100}}, {{1, 101}, {3, 100}}}, {{1.0f, 0, 0, 0, 0}});
    s.dmxLevels[4] = 9;
    start(*p);
    p->currentChannelValues[1] = 100.45f; // + 0.05 = 100.5 on the next tick
    p->tick();
    EXPECT_EQ(level(2), 128);
    EXPECT_EQ(s.channelOwner[2], 1);
    EXPECT_EQ(level(4), 9); // a whole coarse value leaves the fine channel as it was
    EXPECT_EQ(s.channelOwner[4], 1);
}

TEST_F(PlaybackOutput, FineChannelsPastTheShowAreIgnored)
{
    auto& s = context.show;
    patch(511, "pan");
    s.fixtureCount = 1;
    s.fixtures[1].fixtureType = 1;
    s.fixtures[1].fixturePanChannel = 511;
    s.fixtures[1].fixturePanFineChannel = 513;
    s.fixtures[1].fixtureTiltChannel = 512;
    s.fixtures[1].fixtureTiltFineChannel = 514;
    auto p = makePlayback(1);
    loadSteps(*p, {{{511, 100}}, {{511, 101}}});
    start(*p);
    p->tick();
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(PlaybackOutput, BlindValuesComeFromTheNewestNonBlindLoad)
{
    patch(1, "dimmer");
    auto older = makePlayback(1);
    auto newer = makePlayback(2);
    loadSteps(*older, {{{1, 40}}});
    loadSteps(*newer, {{{1, 90}}});
    older->loadStamp = context.takeLoadStamp();
    newer->loadStamp = context.takeLoadStamp();
    start(*older);
    start(*newer);
    newer->tick();
    older->tick();
    EXPECT_EQ(context.show.blindValues[1], 90);
    // A blind playback records nothing.
    newer->blindMode = true;
    context.show.blindValueStamps[1] = 0;
    newer->tick();
    EXPECT_EQ(context.show.blindValueStamps[1], 0);
    older->tick();
    EXPECT_EQ(context.show.blindValues[1], 40);
}

TEST_F(PlaybackOutput, LoadStampsKeepRisingAcrossClears)
{
    auto p = makePlayback(1);
    const int32_t first = p->loadStamp;
    p->clearLoadedSequence();
    const int32_t second = p->loadStamp;
    p->clearLoadedSequence();
    EXPECT_LT(first, second);
    EXPECT_LT(second, p->loadStamp);
}

TEST_F(PlaybackOutput, FadeValueLeavingTheRangeIsNotWrittenAndTheFadeIsRecomputedOnce)
{
    for (int c = 1; c <= 3; ++c)
        patch(c, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}, {2, 0}, {3, 0}}, {{1, 255}, {2, 255}, {3, 255}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    // Starts changed under the fade: both channels would pass 256.
    p->currentChannelValues[1] = 250.0f;
    p->currentChannelValues[2] = 300.0f;
    context.show.dmxLevels[1] = context.show.dmxLevels[2] = 5;
    p->tick();
    EXPECT_EQ(level(1), 5);
    EXPECT_EQ(level(2), 5);
    EXPECT_EQ(level(3), 12);
    // The increments stand as the steps give them, and the fade goes on to its end.
    EXPECT_FLOAT_EQ(p->stepIncrement[1], 12.75f);
    for (int t = 2; t <= 20; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(level(1), 255);
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(PlaybackOutput, FadeOutEndsReleasedHiddenAndAtPriorityFive)
{
    auto& s = context.show;
    patch(1, "dimmer", true, true);
    patch(2, "pan");
    patch(3, "color", true, false);
    patch(4, "gobo", true, false);
    auto p = makePlayback(3, 8);
    loadSteps(*p, {{{1, 200}, {2, 60}, {3, 70}, {4, 70}}});
    p->theSequenceFilename = "/shows/Seq.ASQ";
    start(*p);
    p->visible = true;
    host.firstVisible = 2;
    // What a fade-out from the current output leaves: targets in the spare step, fade
    // times of 0 (one second).
    const int32_t spare = p->stepCount + 1;
    p->setStepValue(1, spare, 0);
    p->setStepValue(2, spare, 60);
    p->setStepValue(3, spare, -1); // nobody else shows it: never written
    p->setStepValue(4, spare, 30); // another playback shows it at 30
    p->fadeOutStacked[4] = 1;
    p->fadeUpTimes[1] = p->fadeDownTimes[1] = 0;
    p->nextStep = spare;
    p->calculateStepFadeValues();
    p->stopAndClearAfterFadeOut = true;
    p->fadeUpCount = p->fadeDownCount = 0;
    p->sliderDimmer = 50; // not applied during a fade-out

    p->tick();
    EXPECT_EQ(level(1), 190); // 200 - 10, unscaled
    EXPECT_EQ(level(3), 70);
    EXPECT_EQ(level(4), 68);  // stacked: fades towards the other playback's 30
    EXPECT_EQ(level(2), 60);
    EXPECT_EQ(p->returnCurrentSequence(false), "");
    EXPECT_EQ(p->returnCurrentSequence(true), "/shows/Seq.ASQ");
    for (int t = 2; t < 20; ++t)
        p->tick();
    EXPECT_EQ(host.fadeOutEnds, 0);
    EXPECT_EQ(host.fadeOutPercents.back(), 95);
    EXPECT_EQ(level(4), 32);
    EXPECT_EQ(level(3), 70);
    p->tick(); // one second: the end

    EXPECT_EQ(host.fadeOutEnds, 1);
    EXPECT_EQ(p->playbackPriority, 5);
    EXPECT_FALSE(p->stopAndClearAfterFadeOut);
    EXPECT_FALSE(p->isRunning);
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(host.hidden, (std::vector<int32_t>{3}));
    EXPECT_EQ(s.currentPlayback, 2);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(p->theSequenceFilename, "");
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(s.channelOwner[c], 0) << c;
        EXPECT_FALSE(p->channelInSequence[c]) << c;
    }
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(2), 128); // released pan goes to the middle
    EXPECT_EQ(level(3), 0);
    EXPECT_EQ(p->sliderDimmer, 100);
}

TEST(RoundDown, TruncatesTowardsZeroNumerically)
{
    EXPECT_EQ(roundDown(127.9), 127.0);
    EXPECT_EQ(roundDown(-0.5), 0.0);
    EXPECT_EQ(roundDown(-1.5), -1.0);
    EXPECT_EQ(roundDown(1.5e-7), 0.0);   // "1.5E-07" as text has no point before the E
    EXPECT_EQ(roundDown(2.5e10), 2.5e10);
    EXPECT_EQ(roundDown(255.0), 255.0);
}

} // namespace
