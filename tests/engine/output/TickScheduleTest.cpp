#include "engine/output/TickSchedule.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using std::chrono::milliseconds;
using std::chrono::microseconds;
using Nanos = TickSchedule::Nanos;

// A fake steady clock that starts far from zero, as the real one does.
constexpr Nanos kT0 = std::chrono::hours(50);
Nanos at(int64_t ms) { return kT0 + milliseconds(ms); }

TEST(TickScheduleTest, TimerFiringsByTable)
{
    struct Case {
        const char* what;
        int64_t firedAt; // ms after start
        int32_t ticks;
        bool reanchored;
        int64_t nextDue; // ms after start
        int64_t late, caughtUp, reanchors, dropped;
    };
    // Interval 20 ms: at most 50 ticks are caught up.
    const Case cases[] = {
        {"on time", 20, 1, false, 40, 0, 0, 0, 0},
        {"half an interval late is not late", 50, 1, false, 60, 0, 0, 0, 0},
        {"more than half an interval late", 71, 1, false, 80, 1, 0, 0, 0},
        {"fired early: nothing due", 79, 0, false, 80, 1, 0, 0, 0},
        {"three deadlines passed: three ticks", 125, 3, false, 140, 2, 2, 0, 0},
        {"just on the next deadline", 140, 1, false, 160, 2, 2, 0, 0},
        {"exactly the catch-up limit", 160 + 49 * 20, 50, false, 1160, 3, 51, 0, 0},
        {"beyond the limit: one tick, started again from now", 1160 + 50 * 20 + 7, 1, true, 2187, 4, 51, 1, 50},
        {"the new schedule runs from the re-anchor", 2187, 1, false, 2207, 4, 51, 1, 50},
    };
    TickSchedule s;
    s.start(at(0), 20);
    EXPECT_EQ(s.nextDue(), at(20));
    for (const Case& c : cases) {
        const TickSchedule::Due due = s.onTimer(at(c.firedAt));
        EXPECT_EQ(due.ticks, c.ticks) << c.what;
        EXPECT_EQ(due.reanchored, c.reanchored) << c.what;
        EXPECT_EQ(s.nextDue(), at(c.nextDue)) << c.what;
        EXPECT_EQ(s.lateTicks(), c.late) << c.what;
        EXPECT_EQ(s.caughtUpTicks(), c.caughtUp) << c.what;
        EXPECT_EQ(s.reanchors(), c.reanchors) << c.what;
        EXPECT_EQ(s.droppedTicks(), c.dropped) << c.what;
    }
}

TEST(TickScheduleTest, ShortAndLongIntervalsCatchUpAboutOneSecond)
{
    struct Case {
        int32_t interval;
        int32_t lateDeadlines; // deadlines passed when the timer fires
        int32_t ticks;
        bool reanchored;
    };
    const Case cases[] = {
        {1, 1, 1, false},     {1, 1000, 1000, false}, {1, 1001, 1, true},
        {99, 1, 1, false},    {99, 10, 10, false},    {99, 11, 1, true},
        {1000, 1, 1, false},  {1000, 2, 1, true}, // one tick is always run
    };
    for (const Case& c : cases) {
        TickSchedule s;
        s.start(at(0), c.interval);
        const int64_t firedAt = int64_t{c.interval} * c.lateDeadlines;
        const TickSchedule::Due due = s.onTimer(at(firedAt));
        EXPECT_EQ(due.ticks, c.ticks) << c.interval << "/" << c.lateDeadlines;
        EXPECT_EQ(due.reanchored, c.reanchored) << c.interval << "/" << c.lateDeadlines;
        EXPECT_EQ(s.nextDue(), at(firedAt + c.interval)) << c.interval << "/" << c.lateDeadlines;
    }
}

TEST(TickScheduleTest, DeadlinesStayOnTheGridWithoutAccumulatedRounding)
{
    // The timer only knows whole milliseconds and fires up to a millisecond late; after a
    // minute the deadlines still sit exactly on start + n intervals and no tick was lost.
    TickSchedule s;
    s.start(at(0), 33);
    Nanos now = at(0);
    const int64_t minute = 60'000 / 33;
    int64_t ticks = 0;
    while (ticks < minute) {
        now += milliseconds(s.waitMs(now)) + microseconds(ticks % 7 * 130);
        const int32_t due = s.onTimer(now).ticks;
        EXPECT_LE(due, 1);
        ticks += due;
    }
    EXPECT_EQ(s.nextDue(), at((minute + 1) * 33));
    EXPECT_GE(now, at(minute * 33));
    EXPECT_LT(now, at(minute * 33 + 2)); // the last tick ran within 2 ms of its deadline
    EXPECT_EQ(s.lateTicks(), 0);
    EXPECT_EQ(s.reanchors(), 0);
}

TEST(TickScheduleTest, WaitIsRoundedUpToWholeMilliseconds)
{
    TickSchedule s;
    s.start(at(0), 25);
    EXPECT_EQ(s.waitMs(at(0)), 25);
    EXPECT_EQ(s.waitMs(at(24) + microseconds(100)), 1); // 0.9 ms: never fire early
    EXPECT_EQ(s.waitMs(at(25)), 0);
    EXPECT_EQ(s.waitMs(at(40)), 0);
}

TEST(TickScheduleTest, IntervalChangeWhileRunningKeepsTheDueDeadline)
{
    TickSchedule s;
    s.start(at(0), 50);
    EXPECT_EQ(s.onTimer(at(50)).ticks, 1);
    EXPECT_EQ(s.nextDue(), at(100));
    s.setInterval(20);
    EXPECT_EQ(s.interval(), 20);
    EXPECT_EQ(s.nextDue(), at(100)); // already promised
    EXPECT_EQ(s.onTimer(at(100)).ticks, 1);
    EXPECT_EQ(s.nextDue(), at(120));
    // Late across the change: the deadlines passed are counted at the new spacing.
    EXPECT_EQ(s.onTimer(at(161)).ticks, 3); // 120, 140, 160
    s.setInterval(0);
    EXPECT_EQ(s.interval(), 1);
    EXPECT_EQ(s.nextDue(), at(180));
    EXPECT_EQ(s.onTimer(at(182)).ticks, 3);
}

} // namespace
} // namespace brillor
