#include "engine/output/TickSchedule.h"

namespace brillor {

void TickSchedule::start(Nanos now, int32_t intervalMs)
{
    intervalMs_ = clampInterval(intervalMs);
    anchor_ = now;
    next_ = 1;
}

void TickSchedule::setInterval(int32_t intervalMs)
{
    // The pending deadline becomes the new anchor's first one.
    const Nanos due = nextDue();
    intervalMs_ = clampInterval(intervalMs);
    anchor_ = due - step();
    next_ = 1;
}

TickSchedule::Due TickSchedule::onTimer(Nanos now)
{
    Due due;
    const Nanos first = nextDue();
    if (now < first)
        return due; // fired early: nothing is due yet
    due.late = now - first;
    if (2 * due.late > step())
        ++lateTicks_;
    // Deadlines first, first + step, ... up to now are all due.
    const int64_t count = due.late / step() + 1;
    const int64_t limit = kMaxCatchUp / step();
    if (count > (limit < 1 ? 1 : limit)) {
        ++reanchors_;
        droppedTicks_ += count - 1;
        anchor_ = now;
        next_ = 1;
        due.ticks = 1;
        due.reanchored = true;
        return due;
    }
    next_ += static_cast<uint64_t>(count);
    caughtUpTicks_ += count - 1;
    due.ticks = static_cast<int32_t>(count);
    return due;
}

int32_t TickSchedule::waitMs(Nanos now) const
{
    const Nanos wait = nextDue() - now;
    if (wait <= Nanos{0})
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return static_cast<int32_t>(ms);
}

} // namespace brillor
