// The channel classes the tick reads, and the rounding the tick uses.
#include "PlaybackTestSupport.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/ChannelClasses.h"
#include "engine/playback/MasterScale.h"

using namespace brillor;
using namespace brillor::test;

namespace {

using ChannelClassesTick = PlaybackFixture;

TEST_F(ChannelClassesTick, HoldsShowAtTheNextTickAndARepatchWithoutAnyPlaybackAction)
{
    patch(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 200}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    p->tick(1);
    EXPECT_EQ(level(1), 10);
    // A hold taken between ticks stops the channel; let go, it goes on from where it stood.
    context.show.spotlightChannel[1] = 1;
    p->tick(2);
    EXPECT_EQ(level(1), 10);
    context.show.spotlightChannel[1] = 0;
    p->tick(3);
    EXPECT_EQ(level(1), 20);
    // The class bytes are kept between ticks; a repatch raises the show's patch revision and
    // the next tick reads them again, with nothing else done in between.
    patch(1, "none");
    p->tick(4);
    EXPECT_EQ(level(1), 20);
    patch(1, "dimmer");
    p->tick(5);
    EXPECT_EQ(level(1), 30);
}

TEST_F(ChannelClassesTick, ARepatchedChannelIsSeenAtTheNextTick)
{
    patch(1, "none");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 200}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    p->tick(1);
    EXPECT_EQ(level(1), 0);
    patch(1, "dimmer");
    p->calculateStepFadeValues();
    p->tick(2);
    EXPECT_EQ(level(1), 10); // from 0, where the unpatched channel stood
}

// Within one output tick a playback may change what the next one reads: a step command may
// hold a channel, the end of a fade-out lets go of live-edit marks. The playbacks that
// tick after it see the change at once.
TEST_F(ChannelClassesTick, AHoldTakenByAStepCommandStopsTheNextPlaybackOfTheSameTick)
{
    patch(1, "dimmer");
    patch(2, "dimmer");
    auto a = makePlayback(1);
    auto b = makePlayback(2);
    loadSteps(*a, {{{1, 0}}, {{1, 0}}}, {{0.05f, 0.05f, 0, 0, 0}}); // advances on every tick
    loadSteps(*b, {{{2, 0}}, {{2, 200}}}, {{1.0f, 0, 0, 0, 0}});
    a->stepCommands[2] = "1,Hold.ASQ,0,0";
    host.onStepCommand = [this](std::string_view) {
        context.show.spotlightChannel[2] = -1; // what a shutter blackout does
        context.show.dmxLevels[2] = 0;
    };
    start(*a);
    start(*b);
    a->tick(1);
    b->tick(1);
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(level(2), 0);
    EXPECT_FLOAT_EQ(b->currentChannelValues[2], 0.0f);
}

TEST_F(ChannelClassesTick, MarksReleasedByAFadeOutEndAreSeenByTheNextPlaybackOfTheSameTick)
{
    patch(1, "dimmer");
    patch(5, "dimmer");
    auto a = makePlayback(1);
    auto b = makePlayback(2);
    loadSteps(*b, {{{5, 0}}, {{5, 200}}}, {{1.0f, 0, 0, 0, 0}});
    loadSteps(*a, {{{1, 100}, {5, 50}}});
    context.show.chaserRecordMarks[5] = 1; // changed live in playback 1
    // Playback 1 fades out and ends on the next tick.
    start(*a);
    a->nextStep = a->stepCount + 1;
    a->calculateStepFadeValues();
    a->stopAndClearAfterFadeOut = true;
    a->fadeUpCount = a->fadeDownCount = 19;
    start(*b);
    a->tick(1);
    ASSERT_EQ(host.fadeOutEnds, 1);
    ASSERT_EQ(context.show.chaserRecordMarks[5], 0);
    b->tick(1);
    EXPECT_FLOAT_EQ(b->currentChannelValues[5], 10.0f);
    EXPECT_EQ(context.show.blindValues[5], 10);
}

// The fine pairs follow the fixtures as patched, and a hold on a fine pan channel, which
// comes and goes between ticks without a repatch.
TEST_F(ChannelClassesTick, FinePairsFollowTheHoldsEveryTickAndTheFixturesWhenRepatched)
{
    auto& s = context.show;
    patch(1, "pan");
    patch(2, "pan fine", false);
    patch(3, "tilt");
    patch(4, "tilt fine", false);
    patch(5, "tilt fine", false);
    s.fixtureCount = 1;
    PlacedFixture& head = s.fixtures[1];
    head.fixtureType = 1;
    head.fixtureStartChannel = 1;
    head.fixturePanChannel = 1;
    head.fixturePanFineChannel = 2;
    head.fixtureTiltChannel = 3;
    head.fixtureTiltFineChannel = 4;
    s.raisePatchChanged();
    ChannelClasses classes;
    const auto pairs = [&](uint64_t tick) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const FineChannelPair& p : classes.forTick(s, tick).finePairs())
            out.emplace_back(p.coarse, p.fine);
        return out;
    };
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(pairs(1), (Pairs{{1, 2}, {3, 4}}));
    s.spotlightChannel[2] = 1;
    EXPECT_EQ(pairs(2), Pairs{}) << "the fine pan channel held";
    s.spotlightChannel[2] = 0;
    EXPECT_EQ(pairs(3), (Pairs{{1, 2}, {3, 4}})) << "let go";
    s.spotlightChannel[4] = 1;
    EXPECT_EQ(pairs(4), (Pairs{{1, 2}, {3, 4}})) << "a hold on the fine tilt channel alone keeps both";
    s.spotlightChannel[4] = 0;

    head.fixtureTiltFineChannel = 5;
    s.raisePatchChanged();
    EXPECT_EQ(pairs(5), (Pairs{{1, 2}, {3, 5}})) << "repatched";
    head.fixturePanFineChannel = 0;
    s.raisePatchChanged();
    EXPECT_EQ(pairs(6), Pairs{}) << "no fine pan channel, no pairs";
}

// A hold taken inside an output tick, or inside one operation that reads the tables once
// (a group fader over many playbacks), reaches the next reading once it is announced.
TEST(ChannelClassesHolds, AnAnnouncedHoldIsReadInsideTheSameTickAndTheSameOperation)
{
    ShowState s;
    s.channelCount = 512;
    s.redimForMoreUniverses(512);
    ChannelClasses classes;
    EXPECT_FALSE(classes.forTick(s, 1).holdsInShow());
    s.spotlightChannel[3] = 1;
    EXPECT_FALSE(classes.forTick(s, 1).holdsInShow()) << "the same tick, nothing announced";
    classes.invalidateHolds();
    EXPECT_TRUE(classes.forTick(s, 1).holdsInShow());

    s.spotlightChannel[3] = 0;
    classes.openHold();
    EXPECT_FALSE(classes.current(s).holdsInShow());
    s.chaserRecordMarks[9] = 1;
    EXPECT_FALSE(classes.current(s).holdsInShow()) << "read once per operation";
    classes.invalidateHolds();
    EXPECT_TRUE(classes.current(s).holdsInShow());
    classes.closeHold();
}

TEST(RoundLevel, AgreesWithRoundHalfEvenOverTheLevelRange)
{
    for (int i = -2000; i <= 2 * 256 * 64; ++i) {
        const double v = i / 64.0; // every 64th, halves included
        ASSERT_EQ(roundLevel(v), roundHalfEven(v)) << v;
    }
    for (double scale : {0.5, 0.25, 0.8, 0.33, 1.0, 0.07})
        for (int level = 0; level <= 255; ++level)
            ASSERT_EQ(roundLevel(level * scale), roundHalfEven(level * scale)) << level << " x " << scale;
}

} // namespace
