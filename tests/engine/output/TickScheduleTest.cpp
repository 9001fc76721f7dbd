#include "engine/output/TickSchedule.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(TickScheduleTest, WaitsAreTakenFromTheDeadlinesSoTicksDoNotDrift)
{
    TickSchedule s;
    s.start(1000, 50);
    EXPECT_EQ(s.nextDueMs(), 1050);
    // Each tick runs a little late; the next wait shrinks to keep the deadline.
    EXPECT_EQ(s.onTick(1052), 48);
    EXPECT_EQ(s.onTick(1103), 47);
    EXPECT_EQ(s.onTick(1150), 50);
    // A hundred ticks that each run 3 ms late still sit on whole intervals.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(s.onTick(s.nextDueMs() + 3), 47);
    EXPECT_EQ(s.nextDueMs(), 1200 + 100 * 50);
    EXPECT_EQ(s.lateTicks(), 0);
}

TEST(TickScheduleTest, LateTicksAreCountedAndALongStallRestartsTheSchedule)
{
    struct Case {
        int64_t firedAt;
        int32_t wait;
        int64_t late;
        int64_t restarts;
    };
    TickSchedule s;
    s.start(0, 20);
    const Case cases[] = {
        {31, 9, 1, 0},   // 11 ms late of 20: late, schedule kept
        {40, 20, 1, 0},  // on time
        {70, 10, 1, 0},  // due 60, 10 ms late: exactly half an interval is not late
        {200, 20, 2, 1}, // due 80, stalled: fresh schedule from now
        {221, 19, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.onTick(c.firedAt), c.wait) << c.firedAt;
        EXPECT_EQ(s.lateTicks(), c.late) << c.firedAt;
        EXPECT_EQ(s.restarts(), c.restarts) << c.firedAt;
    }
}

TEST(TickScheduleTest, EarlyTimerWaitsTheRestAndNewIntervalAppliesFromNextDeadline)
{
    TickSchedule s;
    s.start(0, 33);
    EXPECT_EQ(s.onTick(31), 35); // fired 2 ms early: next due 66
    s.setInterval(0);
    EXPECT_EQ(s.interval(), 1);
    s.setInterval(25);
    EXPECT_EQ(s.onTick(66), 25);
}

} // namespace
} // namespace brillor
