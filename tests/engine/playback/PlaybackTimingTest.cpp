// Step timing in ticks: holds, delays and fades of one transition, at 20 and 40 ticks
// per second, checked against levels worked out by hand.
#include "PlaybackTestSupport.h"

#include <cmath>

using namespace brillor;
using namespace brillor::test;

namespace {

struct TimingCase {
    const char* name;
    int32_t intervalMs;
    StepTiming times;                             // of step 1, the transition to step 2
    int32_t from, to;                            // level of channel 1 in steps 1 and 2
    int32_t advanceTick;                         // the tick on which step 2 becomes current
    std::vector<std::pair<int, int>> expected;   // (tick, level of channel 1 after it)
};

const TimingCase timingCases[] = {
    // 2.0 s at 20 ticks/s: 40 ticks of 6.375, truncated; 255 and the advance on tick 40.
    {"FadeUp2sAt20Hz", 50, {2.0f, 0, 0, 0, 0}, 0, 255, 40,
     {{1, 6}, {2, 12}, {3, 19}, {4, 25}, {39, 248}, {40, 255}}},
    // The same at 40 ticks/s: 80 ticks of 3.1875.
    {"FadeUp2sAt40Hz", 25, {2.0f, 0, 0, 0, 0}, 0, 255, 80,
     {{1, 3}, {2, 6}, {3, 9}, {4, 12}, {79, 251}, {80, 255}}},
    // Falling: 1 s down at 20 ticks/s, 12.75 a tick.
    {"FadeDown1sAt20Hz", 50, {0, 1.0f, 0, 0, 0}, 255, 0, 20, {{1, 242}, {2, 229}, {19, 12}, {20, 0}}},
    // Fade times of 0 last one second: 20 ticks at 20/s, 40 ticks at 40/s.
    {"FadeZeroAt20Hz", 50, {0, 0, 0, 0, 0}, 0, 200, 20, {{1, 10}, {10, 100}, {20, 200}}},
    {"FadeZeroAt40Hz", 25, {0, 0, 0, 0, 0}, 0, 200, 40, {{1, 5}, {20, 100}, {40, 200}}},
    // Delay up 0.5 s (10 ticks), then 1 s up: the fade count starts on tick 11.
    {"DelayUpThenFade", 50, {1.0f, 0, 0.5f, 0, 0}, 0, 255, 30, {{1, 0}, {10, 0}, {11, 12}, {29, 242}, {30, 255}}},
    // Delay down 0.25 s (5 ticks), 0.5 s down (10 ticks); the idle fade-up (1 s) sets the advance.
    {"DelayDownThenFade", 50, {0, 0.5f, 0, 0.25f, 0}, 255, 0, 20, {{5, 255}, {6, 229}, {14, 25}, {15, 0}, {19, 0}}},
    // Follow 1 s holds 20 ticks before anything moves.
    {"FollowHolds", 50, {1.0f, 0, 0, 0, 1.0f}, 0, 255, 40, {{1, 0}, {20, 0}, {21, 12}, {40, 255}}},
    // A follow of 2.5 ticks holds for 3.
    {"FollowOfTwoAndAHalfTicks", 50, {1.0f, 0, 0, 0, 0.125f}, 0, 255, 23, {{3, 0}, {4, 12}, {23, 255}}},
    // Follow at 40 ticks/s: 0.5 s is 20 ticks, then 0.5 s up (20 ticks of 12.75); the idle
    // fade-down of 0 lasts one second (40 ticks), so the advance waits for it.
    {"FollowAt40Hz", 25, {0.5f, 0, 0, 0, 0.5f}, 0, 255, 60, {{20, 0}, {21, 12}, {39, 242}, {40, 255}, {59, 255}}},
};

void PrintTo(const TimingCase& tc, std::ostream* os) { *os << tc.name; }

class PlaybackTiming : public PlaybackFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PlaybackTiming, LevelsAndAdvanceTick)
{
    const TimingCase& tc = GetParam();
    host.interval = tc.intervalMs;
    patch(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, tc.from}}, {{1, tc.to}}}, {tc.times, {}});
    start(*p);
    ASSERT_EQ(p->currentStep, 1);
    ASSERT_EQ(level(1), tc.from);

    std::map<int, int> seen;
    int advancedOn = 0;
    for (int tick = 1; tick <= tc.advanceTick + 5 && advancedOn == 0; ++tick) {
        p->tick();
        seen[tick] = level(1);
        if (p->currentStep == 2)
            advancedOn = tick;
    }
    EXPECT_EQ(advancedOn, tc.advanceTick);
    for (auto [tick, expected] : tc.expected)
        EXPECT_EQ(seen[tick], expected) << "tick " << tick;
    EXPECT_TRUE(p->isRunning);
    EXPECT_EQ(p->nextStep, 1);
    EXPECT_TRUE(host.logs.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PlaybackTiming, ::testing::ValuesIn(timingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
