#include "engine/shell/YieldGuard.h"

namespace brillor {

bool YieldGuard::doEventsIfPending()
{
    if (running_) {
        ++refusedNested_;
        return false;
    }
    // Loops call this per item: the clock is read on every 16th call only, which keeps a
    // call far cheaper than the item it follows.
    if ((calls_++ & 15u) != 0 || !nowMs)
        return false;
    const int64_t now = nowMs();
    if (yielded_ && now - lastMs_ < kIntervalMs)
        return false;
    if (program_.inTick()) {
        ++refusedInTick_;
        return false;
    }
    running_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{running_};
    program_.yieldOnce();
    yielded_ = true;
    lastMs_ = nowMs();
    ++yields_;
    return true;
}

} // namespace brillor
