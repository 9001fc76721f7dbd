#pragma once
// A window's slower job run from the output tick instead of a timer of its own: due()
// answers true once every interval of the tick's own time. The remainder carries over, so
// the job keeps its rate on average whatever the tick period; after a pause longer than an
// interval it starts afresh rather than running the missed ones.

#include <cstdint>

namespace brillor {

class TickPace {
public:
    explicit TickPace(int64_t intervalMs) : interval_(intervalMs > 0 ? intervalMs : 1) {}

    int64_t interval() const { return interval_; }
    // The next due() answers true.
    void restart() { started_ = false; }

    bool due(int64_t nowMs)
    {
        if (started_ && nowMs < next_ && nowMs >= next_ - interval_)
            return false;
        // First, behind by more than an interval, or the clock went back: start again now.
        if (!started_ || nowMs >= next_ + interval_ || nowMs < next_ - interval_)
            next_ = nowMs;
        started_ = true;
        next_ += interval_;
        return true;
    }

private:
    int64_t interval_;
    int64_t next_ = 0;
    bool started_ = false;
};

} // namespace brillor
