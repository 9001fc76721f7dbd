// A three-step sequence over two universes played for 200 ticks at 20 ticks/s with the
// playback dimmer at 50, against levels worked out by hand from the step times.
#include "PlaybackTestSupport.h"

#include <cmath>

using namespace brillor;
using namespace brillor::test;

namespace {

class TwoUniverseRun : public PlaybackFixture {
protected:
    TwoUniverseRun() : PlaybackFixture(2) {}
};

struct Levels {
    int dimmer1, dimmer600, pan700, gobo513;
};

// Unscaled levels after tick t (tick 0 is the cut to step 1). One cycle is 85 ticks:
//   1 -> 2: fade up 1 s (20 ticks), fade down 0.5 s (10 ticks); advance on tick 20.
//   2 -> 3: follow 0.5 s (10), fade up 2 s (40), delay down 0.5 s (10), fade down 1 s (20);
//           advance on tick 20 + 10 + 40 = 70.
//   3 -> 1: delay up 0.25 s (5), fade up 0.5 s (10), fade down 0.5 s (10); advance on 85.
Levels handLevels(int t)
{
    const int pos = (t - 1) % 85 + 1;
    Levels l{};
    if (pos <= 20) {
        const int k = pos;
        l.dimmer1 = k < 20 ? 10 * k : 200;
        l.pan700 = k < 20 ? 5 * k : 100;
        l.dimmer600 = k < 10 ? 255 - 20 * k : 55;
        l.gobo513 = pos < 20 ? 10 : 20;
    } else if (pos <= 70) {
        const int q = pos - 20; // 1..50; the first 10 are the follow hold
        l.pan700 = 100;
        l.gobo513 = pos < 70 ? 20 : 30;
        if (q <= 10) {
            l.dimmer1 = 200;
            l.dimmer600 = 55;
        } else {
            const int k = q - 10;  // fade-up count
            l.dimmer600 = k < 40 ? static_cast<int>(55 + 2.5 * k) : 155;
            const int m = q - 20;  // fade-down count, after the delay
            l.dimmer1 = m <= 0 ? 200 : (m < 20 ? 200 - 5 * m : 100);
        }
    } else {
        const int r = pos - 70; // 1..15
        l.gobo513 = pos < 85 ? 30 : 10;
        l.dimmer1 = r < 10 ? 100 - 10 * r : 0;
        l.pan700 = r < 10 ? 100 - 10 * r : 0;
        const int k = r - 5;
        l.dimmer600 = k <= 0 ? 155 : (k < 10 ? 155 + 10 * k : 255);
    }
    return l;
}

int half(int v)
{
    return static_cast<int>(std::nearbyint(v * 0.5)); // the default rounding: halves to even
}

TEST_F(TwoUniverseRun, TwoHundredTicksMatchTheHandLevels)
{
    ASSERT_EQ(context.show.channelCount, 1024);
    patch(1, "dimmer", true, true);
    patch(600, "dimmer", true, true);
    patch(700, "pan", true, false);
    patch(513, "gobo", false, false);
    auto p = makePlayback(1);
    loadSteps(*p,
              {{{1, 0}, {600, 255}, {700, 0}, {513, 10}},
               {{1, 200}, {600, 55}, {700, 100}, {513, 20}},
               {{1, 100}, {600, 155}, {700, 100}, {513, 30}}},
              {{1.0f, 0.5f, 0, 0, 0}, {2.0f, 1.0f, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.25f, 0, 0}});
    p->sliderDimmer = 50;
    start(*p);
    ASSERT_EQ(level(1), 0);
    ASSERT_EQ(level(600), 128);

    int advances = 0;
    for (int t = 1; t <= 200; ++t) {
        const int before = p->currentStep;
        p->tick();
        if (p->currentStep != before)
            ++advances;
        const Levels want = handLevels(t);
        ASSERT_EQ(level(1), half(want.dimmer1)) << "tick " << t;
        ASSERT_EQ(level(600), half(want.dimmer600)) << "tick " << t;
        ASSERT_EQ(level(700), want.pan700) << "tick " << t;
        ASSERT_EQ(level(513), want.gobo513) << "tick " << t;
    }
    // Advances on ticks 20, 70, 85, 105, 155, 170, 190.
    EXPECT_EQ(advances, 7);
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(p->nextStep, 3);
    EXPECT_TRUE(host.logs.empty());
}

} // namespace
