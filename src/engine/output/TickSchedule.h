#pragma once
// Absolute deadlines for the output timer. Each wait is computed from the next due time,
// not from when the last tick happened to run, so the ticks do not drift. A tick that
// comes more than half an interval after its due time counts as late; one that comes a
// whole interval or more after it starts a fresh schedule from now instead of firing the
// missed ticks in a burst.

#include <cstdint>

namespace brillor {

class TickSchedule {
public:
    // Starts the schedule: the first tick is due one interval from now.
    void start(int64_t nowMs, int32_t intervalMs);
    // A new interval takes effect from the next deadline on.
    void setInterval(int32_t intervalMs) { intervalMs_ = intervalMs < 1 ? 1 : intervalMs; }
    int32_t interval() const { return intervalMs_; }

    // Called when the timer fires; answers the wait until the next tick is due (0 or more).
    int32_t onTick(int64_t nowMs);

    int64_t nextDueMs() const { return nextDueMs_; }
    int64_t lateTicks() const { return lateTicks_; }
    int64_t restarts() const { return restarts_; }

private:
    int32_t intervalMs_ = 33;
    int64_t nextDueMs_ = 0;
    int64_t lateTicks_ = 0;
    int64_t restarts_ = 0;
};

} // namespace brillor
