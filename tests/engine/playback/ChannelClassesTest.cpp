// The per-tick reading of the channel tests, and the rounding the tick uses.
#include "PlaybackTestSupport.h"

#include "engine/core/VbNumbers.h"
#include "engine/playback/MasterScale.h"

using namespace brillor;
using namespace brillor::test;

namespace {

using ChannelClassesTick = PlaybackFixture;

TEST_F(ChannelClassesTick, PlaybacksOfOneOutputTickShareOneReading)
{
    patch(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 200}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    p->tick(1);
    EXPECT_EQ(level(1), 10);
    // A spotlight taken after the tick's reading shows from the next output tick on.
    context.show.spotlightChannel[1] = 1;
    p->tick(1);
    EXPECT_EQ(level(1), 20);
    p->tick(2);
    EXPECT_EQ(level(1), 20);
    // Without a tick number the playback reads the tests itself, every time. The held
    // channel did not move meanwhile; it goes on from where it stood.
    context.show.spotlightChannel[1] = 0;
    p->tick();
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
