#pragma once
// Absolute deadlines for the output timer. Deadline n lies at anchor + n intervals,
// computed afresh each time in nanoseconds, so nothing rounds or accumulates and the ticks
// keep wall-clock time however late the timer fires. When the timer comes back late, every
// deadline that has passed is due at once: the caller runs that many engine ticks in order
// and hands on the last frame only. After a very long stall (a suspend, a debugger) the
// missed time is not replayed: the schedule starts again from now, once.
//
// Times are given by the caller (the steady clock in the program, a fake clock in tests).

#include <chrono>
#include <cstdint>

namespace brillor {

class TickSchedule {
public:
    using Nanos = std::chrono::nanoseconds;
    // The longest stretch of missed time that is caught up tick by tick.
    static constexpr Nanos kMaxCatchUp = std::chrono::seconds(1);

    // What a firing of the timer is to do.
    struct Due {
        int32_t ticks = 0;       // engine ticks to run now, in order (0: fired early)
        bool reanchored = false; // stalled beyond kMaxCatchUp: one tick, schedule restarted
        Nanos late{0};           // how far the oldest due deadline lay behind now
    };

    // Starts the schedule: the first tick is due one interval from now.
    void start(Nanos now, int32_t intervalMs);
    // A new interval takes effect from the next deadline on: the deadline already due keeps
    // its time, the ones after it follow at the new spacing.
    void setInterval(int32_t intervalMs);
    int32_t interval() const { return intervalMs_; }

    // Called when the timer fires.
    Due onTimer(Nanos now);
    // The next deadline, and the wait until it in whole milliseconds rounded up (0 or more).
    Nanos nextDue() const { return anchor_ + step() * static_cast<int64_t>(next_); }
    int32_t waitMs(Nanos now) const;

    // Timer firings that came more than half an interval after their deadline.
    int64_t lateTicks() const { return lateTicks_; }
    // Engine ticks run in a batch beyond the first one (ticks made up for).
    int64_t caughtUpTicks() const { return caughtUpTicks_; }
    // Stalls beyond kMaxCatchUp, after which the schedule started again from now.
    int64_t reanchors() const { return reanchors_; }
    // Deadlines given up at those re-anchors.
    int64_t droppedTicks() const { return droppedTicks_; }

private:
    Nanos step() const { return std::chrono::milliseconds(intervalMs_); }
    static int32_t clampInterval(int32_t ms) { return ms < 1 ? 1 : ms; }

    int32_t intervalMs_ = 33;
    Nanos anchor_{0};
    uint64_t next_ = 1; // the number of the next deadline after the anchor
    int64_t lateTicks_ = 0;
    int64_t caughtUpTicks_ = 0;
    int64_t reanchors_ = 0;
    int64_t droppedTicks_ = 0;
};

} // namespace brillor
