#include "engine/output/TickSchedule.h"

namespace brillor {

void TickSchedule::start(int64_t nowMs, int32_t intervalMs)
{
    setInterval(intervalMs);
    nextDueMs_ = nowMs + intervalMs_;
}

int32_t TickSchedule::onTick(int64_t nowMs)
{
    const int64_t lateness = nowMs - nextDueMs_;
    if (2 * lateness > intervalMs_)
        ++lateTicks_;
    if (lateness >= intervalMs_) {
        ++restarts_;
        nextDueMs_ = nowMs + intervalMs_;
    } else {
        nextDueMs_ += intervalMs_;
    }
    const int64_t wait = nextDueMs_ - nowMs;
    return wait < 0 ? 0 : static_cast<int32_t>(wait);
}

} // namespace brillor
