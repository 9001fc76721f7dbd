#pragma once
// The yield that long loops make so that the windows keep painting: at most one every
// 100 ms, never inside another yield and never inside the output tick (which must not run
// again inside itself). The program's yield hands over only timers, paints and posted
// events, no clicks or keys, so that no command starts inside the loop that yields.

#include <cstdint>
#include <functional>

namespace brillor {

// What the yield hands over to and asks of the program around it.
class YieldPort {
public:
    virtual ~YieldPort() = default;
    // Runs the waiting events once (without user input).
    virtual void yieldOnce() = 0;
    // True while the output tick (or its timer slot) runs.
    virtual bool inTick() const = 0;
};

class YieldGuard {
public:
    static constexpr int64_t kIntervalMs = 100;

    // The program outlives the guard.
    explicit YieldGuard(YieldPort& program) : program_(program) {}

    // Milliseconds of a steady clock; null: no yield.
    std::function<int64_t()> nowMs;

    // Yields when it is time and allowed; true when it did.
    bool doEventsIfPending();
    bool doEventsRunning() const { return running_; }

    int64_t yields() const { return yields_; }
    int64_t refusedNested() const { return refusedNested_; }
    int64_t refusedInTick() const { return refusedInTick_; }

private:
    YieldPort& program_;
    bool running_ = false;
    bool yielded_ = false;
    int64_t lastMs_ = 0;
    uint32_t calls_ = 0;
    int64_t yields_ = 0;
    int64_t refusedNested_ = 0;
    int64_t refusedInTick_ = 0;
};

} // namespace brillor
