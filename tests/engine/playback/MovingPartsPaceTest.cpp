// The output tick redraws a playback window's bars at most ten times a second, at once on a
// new step.
#include "engine/playback/MovingPartsPace.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace brillor {
namespace {

TEST(MovingPartsPace, BarsRedrawAtMostEveryHundredMillisecondsAndAtOnceOnANewStep)
{
    struct Row {
        const char* what;
        bool drawnBefore;
        int64_t drawnAt, now;
        bool newStep, due;
    };
    const Row rows[] = {
        {"nothing drawn yet", false, 0, 0, false, true},
        {"the next tick", true, 1000, 1025, false, false},
        {"three ticks on", true, 1000, 1075, false, false},
        {"one moment short", true, 1000, 1099, false, false},
        {"the pace's period", true, 1000, 1100, false, true},
        {"a late timer", true, 1000, 1400, false, true},
        {"a new step on the next tick", true, 1000, 1025, true, true},
        {"a new step at the same moment", true, 1000, 1000, true, true},
        {"the same moment", true, 1000, 1000, false, false},
        {"a clock that went back", true, 1000, 900, false, true},
    };
    for (const Row& row : rows) {
        MovingPartsPace pace;
        if (row.drawnBefore)
            pace.drawn(row.drawnAt);
        EXPECT_EQ(pace.due(row.now, row.newStep), row.due) << row.what;
    }
}

// A run of ticks 25 ms apart: the bars follow every fourth one and every step change.
TEST(MovingPartsPace, ATickRunRedrawsEveryFourthTickAndEachNewStep)
{
    MovingPartsPace pace;
    int redraws = 0;
    for (int t = 0; t < 40; ++t) {
        const int64_t now = 5000 + 25 * t;
        const bool newStep = t == 17;
        if (pace.due(now, newStep)) {
            pace.drawn(now);
            ++redraws;
            EXPECT_TRUE(t % 4 == 0 || t == 17 || (t - 17) % 4 == 0) << "tick " << t;
        }
    }
    EXPECT_EQ(redraws, 11) << "ticks 0, 4, 8, 12, 16, 17, 21, 25, 29, 33, 37";
}

} // namespace
} // namespace brillor
