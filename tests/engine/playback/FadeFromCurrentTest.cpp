// Fades from the live output into a step, and fade-outs towards what the other playbacks show.
#include "PlaybackTestSupport.h"

#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/PlaybackTransport.h"

using namespace brillor;
using namespace brillor::test;

namespace {

// Channel 1 dimmer (scaled by the master), 2 pan, 3 red, 4 a second dimmer; playback 1 owns
// them with a three-step sequence; the live output shows 50, 60, 70, 80.
class FadeFromCurrentTest : public PlaybackFixture {
protected:
    std::unique_ptr<Playback> p;

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        patch(1, "dimmer", true, true);
        patch(2, "pan");
        patch(3, "red");
        patch(4, "dimmer", true, true);
        p = makePlayback(1);
        p->visible = true;
        loadSteps(*p, {{{1, 10}, {2, 20}, {3, 30}, {4, 40}},
                       {{1, 110}, {2, 120}, {3, 130}, {4, 140}},
                       {{1, 210}, {2, 220}, {3, 230}, {4, 240}}});
        for (int c = 1; c <= 4; ++c) {
            p->setStepValue(c, 0, c); // step 0's own values, to be kept aside
            context.show.dmxLevels[c] = 40 + 10 * c;
        }
    }
};

TEST_F(FadeFromCurrentTest, GoAtStepZeroCapturesTheLiveLookAndShowsStepOneNextTick)
{
    ASSERT_EQ(p->currentStep, 0);
    cmdGo_Click(*p);
    EXPECT_TRUE(p->isRunning);
    EXPECT_TRUE(p->fadeFromCurrentActive);
    EXPECT_EQ(p->fadeFromCurrentStep, 0);
    EXPECT_EQ(p->nextStep, 1);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(p->stepValue(c, 0), 40 + 10 * c) << c;
        EXPECT_EQ(p->fadeFromCurrentBackup[c], c) << c;
    }
    p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(level(1), 10);
    EXPECT_EQ(level(3), 30);
    EXPECT_FALSE(p->fadeFromCurrentActive);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(p->stepValue(c, 0), c) << "step 0 restored, channel " << c;
}

TEST_F(FadeFromCurrentTest, GoAtTheLastStepWaitsOutItsHoldThenRestartsAtStepOne)
{
    p->followTimes[3] = 0.5f; // 10 ticks at 20 per second
    p->currentStep = 3;
    p->nextStep = 1;
    p->followCount = 4; // part of the hold has passed
    cmdGo_Click(*p);
    EXPECT_EQ(p->fadeFromCurrentStep, 3);
    EXPECT_EQ(p->stepValue(3, 3), 70);
    for (int t = 0; t < 6; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 3); // the hold still runs
    p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(level(2), 20);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(p->stepValue(c, 3), 200 + 10 * c) << "last step restored, channel " << c;
}

TEST_F(FadeFromCurrentTest, CaptureUndoesTheMasterScale)
{
    struct Case {
        int16_t grand;
        int32_t dimmer;
        int32_t expectDimmerChannel; // channel 1, live 50
    };
    const Case cases[] = {{100, 100, 50}, {100, 50, 100}, {50, 50, 200}, {0, 100, 0}};
    for (const Case& k : cases) {
        SetUp();
        host.grand = k.grand;
        p->sliderDimmer = static_cast<int16_t>(k.dimmer);
        fadeFromCurrent(*p, 1, true, 0);
        EXPECT_EQ(p->stepValue(1, 0), k.expectDimmerChannel) << k.grand << "/" << k.dimmer;
        EXPECT_FLOAT_EQ(p->currentChannelValues[1], static_cast<float>(k.expectDimmerChannel));
        EXPECT_EQ(p->stepValue(3, 0), 70) << "an unscaled channel keeps the live level";
    }
}

// A press reads the patch as it stands: a channel unpatched and a fade-out flag cleared
// since the last capture count at once.
TEST_F(FadeFromCurrentTest, TheCaptureReadsAPatchChangedSinceTheLastOne)
{
    host.grand = 50;
    fadeFromCurrent(*p, 1, true, 0);
    EXPECT_EQ(p->stepValue(1, 0), 100) << "scaled: 50 at half the master";
    EXPECT_EQ(p->stepValue(3, 0), 70);
    for (int c = 1; c <= 4; ++c)
        p->setStepValue(c, 0, c);
    patch(1, "dimmer", true, false); // no longer follows the master
    patch(3, "none");
    fadeFromCurrent(*p, 1, true, 0);
    EXPECT_EQ(p->stepValue(1, 0), 50) << "unscaled now: the live level as it is";
    EXPECT_EQ(p->stepValue(3, 0), 3) << "unpatched now: not captured";
    EXPECT_EQ(p->stepValue(4, 0), 160) << "still scaled";
}

TEST_F(FadeFromCurrentTest, ShapeSizingSkipsTheCapture)
{
    fadeFromCurrent(*p, 2, true, 0, true);
    EXPECT_EQ(p->stepValue(1, 0), 1);
    EXPECT_FALSE(p->fadeFromCurrentActive);
    EXPECT_TRUE(p->isRunning);
}

TEST_F(FadeFromCurrentTest, OverrideHoldsTheLiveLookInTheNamedStep)
{
    p->currentStep = 2;
    p->overRideCrossFadeTimes = true;
    p->fadeFromCurrentFadeUpTime = 3.0f;
    p->fadeFromCurrentFadeDownTime = 4.0f;
    fadeFromCurrentOveride(*p, -1);
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(p->nextStep, 2);
    EXPECT_EQ(p->stepValue(3, 2), 70);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 3.0f);
    EXPECT_FLOAT_EQ(p->fadeDownTimes[2], 4.0f);
}

TEST_F(FadeFromCurrentTest, FadeOutTargetsWhatTheOthersShow)
{
    auto other = makePlayback(2);
    other->visible = true;
    other->setMaxSequenceSteps(1);
    other->currentStep = 1;
    other->setStepValue(1, 1, 200);
    other->channelInSequence[1] = 1;
    other->sliderDimmer = 50;
    auto hidden = makePlayback(3);
    hidden->setMaxSequenceSteps(1);
    hidden->currentStep = 1;
    hidden->setStepValue(3, 1, 99);
    hidden->channelInSequence[3] = 1; // hidden: not looked at
    const std::vector<Playback*> windows{p.get(), other.get(), hidden.get()};

    p->currentStep = 2;
    p->fadeFromCurrentScene = true;
    p->fadeFromCurrentFadeDownTime = 1.0f;
    fadeOutFromCurrent(*p, true, 0, shownByOthers(windows, *p, p->tableChannelCount()));
    const int32_t target = p->stepCount + 1;
    EXPECT_EQ(p->nextStep, target);
    EXPECT_EQ(p->stepValue(1, target), 100); // 200 at that playback's dimmer of 50 %
    EXPECT_EQ(p->stepValue(4, target), 0);   // intensity nobody else shows
    EXPECT_EQ(p->stepValue(2, target), 60);  // pan stays where it is
    EXPECT_EQ(p->stepValue(3, target), -1);  // colour nobody else shows: left alone
    EXPECT_TRUE(p->fadeOutStacked[1]);
    EXPECT_FALSE(p->fadeOutStacked[3]);
    EXPECT_TRUE(p->stopAndClearAfterFadeOut);
    EXPECT_TRUE(p->isRunning);

    for (int t = 0; t < 30 && p->stopAndClearAfterFadeOut; ++t) {
        p->tick();
        if (p->stopAndClearAfterFadeOut) {
            EXPECT_EQ(level(3), 70) << "tick " << t;
        }
    }
    EXPECT_FALSE(p->stopAndClearAfterFadeOut);
    EXPECT_EQ(host.hidden, std::vector<int32_t>{1});
    EXPECT_EQ(context.show.channelOwner[3], 0); // released by the clear at the end
    EXPECT_EQ(p->playbackPriority, 5);
}

// What the others show, read for the whole show at once, answers as the search from the last
// window down does for each channel: the later window has the word on a shared channel, a
// hidden window and the asking one have none, a channel a playback owns and holds but its
// sequence does not use is not shown, and a channel its sequence uses at 0 is.
TEST_F(FadeFromCurrentTest, WhatTheOthersShowForTheWholeShowAnswersAsTheSearchPerChannel)
{
    patch(5, "dimmer", true, true);
    patch(6, "tilt");
    patch(7, "green");
    auto early = makePlayback(2);
    early->visible = true;
    loadSteps(*early, {{{1, 250}, {5, 30}, {6, 0}}});
    early->currentStep = 1;
    early->sliderDimmer = 40;
    auto late = makePlayback(3);
    late->visible = true;
    loadSteps(*late, {{{1, 11}, {7, 0}}, {{1, 22}, {7, 90}}});
    late->currentStep = 2;
    late->sliderDimmer = 70;
    // Owned, with a value in a step, but no channel of its sequence.
    late->setStepValue(4, 2, 123);
    context.show.channelOwner[4] = 3;
    auto hidden = makePlayback(4);
    loadSteps(*hidden, {{{2, 99}, {3, 98}}});
    hidden->currentStep = 1;
    for (Playback* q : {early.get(), late.get(), hidden.get()})
        q->heldChannelsChanged(); // as a load does: its channels are listed afresh
    const std::vector<Playback*> windows{early.get(), p.get(), late.get(), hidden.get()};

    const std::vector<ShownValue> shown = shownByOthers(windows, *p, context.show.channelCount);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(context.show.channelCount) + 1);
    struct Case {
        const char* what;
        int32_t channel;
        ShownValue expected;
    };
    const Case cases[] = {
        {"shared: the later window's value and dimmer", 1, {true, 22, 70}},
        {"used by the asking playback and the hidden one only", 2, {}},
        {"used by the hidden one and the asking one", 3, {}},
        {"owned and stored but not in the sequence", 4, {}},
        {"the earlier window alone", 5, {true, 30, 40}},
        {"in the sequence at 0", 6, {true, 0, 40}},
        {"in the sequence, 0 in another step", 7, {true, 90, 70}},
        {"nobody's", 8, {}},
    };
    for (const Case& c : cases) {
        const ShownValue& got = shown[static_cast<std::size_t>(c.channel)];
        EXPECT_EQ(got.found, c.expected.found) << c.what;
        if (c.expected.found) {
            EXPECT_EQ(got.value, c.expected.value) << c.what;
            EXPECT_EQ(got.dimmer, c.expected.dimmer) << c.what;
        }
    }
    for (int32_t c = 1; c <= context.show.channelCount; ++c) {
        const ShownValue one = returnValueforStep1(windows, *p, c);
        const ShownValue& all = shown[static_cast<std::size_t>(c)];
        ASSERT_EQ(all.found, one.found) << c;
        ASSERT_EQ(all.value, one.value) << c;
        ASSERT_EQ(all.dimmer, one.dimmer) << c;
    }
}

TEST_F(FadeFromCurrentTest, ReleaseWithoutAFadeFromCurrentEndsOnTheNextTick)
{
    p->currentStep = 1;
    p->followTimes[1] = 5.0f;
    p->fadeFromCurrentScene = false;
    fadeOutFromCurrent(*p, true, 0, {});
    p->tick();
    EXPECT_EQ(host.fadeOutEnds, 1);
    EXPECT_EQ(host.hidden, std::vector<int32_t>{1});
    EXPECT_EQ(p->stepCount, 0);
}

TEST_F(FadeFromCurrentTest, ValueOfAChannelTheSequenceDoesNotUse)
{
    p->currentStep = 1;
    EXPECT_EQ(returnValueOfStep1(*p, 1), 10);
    p->setStepValue(5, 1, 77);
    EXPECT_EQ(returnValueOfStep1(*p, 5), -1);
}

} // namespace

namespace {

// The whole universe lit by another playback, its pan channels released to 128: a fade
// from the current look into a one-step sequence on channels 1 and 2 walks every lit
// channel while it runs, and only the sequence's once it has ended (the look it started
// from stays in step 0, which is no step of the sequence); nothing it does not own changes
// on the way.
using FadeFromCurrentHeldLists = PlaybackFixture;

TEST_F(FadeFromCurrentHeldLists, OnceTheFadeEndsOnlyTheSequenceIsWalked)
{
    auto& show = context.show;
    for (int32_t c = 1; c <= 512; ++c) {
        patch(c, c % 3 == 0 ? "pan" : "dimmer");
        show.dmxLevels[c] = c % 3 == 0 ? 128 : 100;
        show.channelOwner[c] = 2;
    }
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}, {2, 50}}});
    // As a button loads: the fade from the current look, then GO (which captures it again).
    p->currentStep = 0;
    fadeFromCurrent(*p, 1, true, 0);
    cmdGo_Click(*p);
    EXPECT_EQ(p->heldChannels().size(), 512u);
    for (uint64_t tick = 1; tick <= 21 && p->currentStep < 1; ++tick)
        p->tick(tick);
    ASSERT_EQ(p->currentStep, 1);
    EXPECT_EQ(level(1), 200);
    EXPECT_EQ(level(2), 50);
    p->tick(100);
    EXPECT_EQ(p->heldChannels(), (std::vector<int32_t>{1, 2}));
    for (int32_t c = 3; c <= 512; ++c)
        ASSERT_EQ(level(c), c % 3 == 0 ? 128 : 100) << c;
    // Step 1 came back as it was stored.
    EXPECT_EQ(p->stepValue(1, 1), 200);
    EXPECT_EQ(p->stepValue(3, 1), 0);
}

// A fade-out's target is the spare step after the last, written for every patched channel
// of the show. Once the fade-out has ended and cleared the playback, that row is no step
// of anything: it must not keep the show in the playback's walk, and the walk must leave
// every level it does not own as it was.
TEST_F(FadeFromCurrentHeldLists, OnceAFadeOutEndsItsTargetHoldsNothing)
{
    auto& show = context.show;
    for (int32_t c = 1; c <= 512; ++c) {
        patch(c, c % 3 == 0 ? "pan" : "dimmer");
        show.dmxLevels[c] = c % 3 == 0 ? 128 : 100;
        show.channelOwner[c] = 2;
    }
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 200}, {2, 50}}, {{1, 20}, {2, 250}}});
    p->currentStep = 1;
    p->tick(1);
    ShownByOthers others(513);
    for (int32_t c = 3; c <= 512; ++c)
        others[static_cast<std::size_t>(c)] = ShownValue{true, c % 3 == 0 ? 128 : 100, 100};
    fadeOutFromCurrent(*p, true, 1, others);
    EXPECT_EQ(p->heldChannels().size(), 512u) << "the target is read while the fade-out runs";
    for (uint64_t tick = 2; tick <= 60 && p->stopAndClearAfterFadeOut; ++tick)
        p->tick(tick);
    ASSERT_FALSE(p->stopAndClearAfterFadeOut);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(p->heldChannels(), std::vector<int32_t>{});
    for (int32_t c = 3; c <= 512; ++c)
        ASSERT_EQ(level(c), c % 3 == 0 ? 128 : 100) << c;
    // The spare row keeps what the fade-out wrote, for the dense reading of the rows.
    EXPECT_EQ(p->stepValue(4, 3), 100);
}

} // namespace
