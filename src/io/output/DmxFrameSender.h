#pragma once
// The wire's own thread. It sends the newest published frame to the outputs that frame
// names (the USB interfaces' frame writes and the Art-Net datagrams), once an interval on
// absolute CLOCK_MONOTONIC deadlines of its own, so DMX keeps its rate and spacing whatever
// holds the GUI thread. The deadlines' phase follows the publishes slowly, settling just
// after them, so a frame goes out shortly after it is published (SendDeadline.h has the
// rules).
//
// Hand-off: the output tick composes a frame and publishes it; publish copies it into a
// buffer of the publisher's own, then, under a lock, swaps that buffer with the back
// buffer; the thread swaps the back buffer with the one it sends from under the same lock.
// Nothing is copied or allocated while the lock is held, and the lock inherits the
// thread's priority, so a preempted holder on the GUI thread cannot hold the wire back. A
// frame is sent whole or not at all, and the thread reads nothing but the frames it was
// given.
//
// Devices: a published frame hands the thread the outputs it names, and the thread sends
// that frame at every deadline until a newer one comes, however long no tick publishes
// (the output timer off for a dialog or a load). Whoever is about to reconfigure, close or
// reopen an output (an interface scan, switching Art-Net, the quit) first calls
// takeBack(): when it returns, no send is in progress and the thread touches no output
// until the next publish. The main window does this for each change of the outputs
// themselves, and only then.

#include "engine/output/WireFrame.h"
#include "io/output/PriorityInheritMutex.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brillor {

class DmxFrameSender final : public FrameSink {
public:
    explicit DmxFrameSender(int32_t intervalMs = 33);
    ~DmxFrameSender() override;
    DmxFrameSender(const DmxFrameSender&) = delete;
    DmxFrameSender& operator=(const DmxFrameSender&) = delete;

    // Starts the thread, asking for low real-time priority (SCHED_FIFO) and falling back to
    // normal priority where the system does not allow it. The first start tells `log`
    // which priority is in force. A second start while running changes nothing.
    void start();
    // Stops the thread: it wakes, sends the newest frame a last time (no sooner than the
    // spacing of two sends allows) and ends. The outputs are free again when this returns.
    void stop();
    bool running() const { return thread_.joinable(); }

    // The spacing of the deadlines in milliseconds (1 or more); a change takes effect after
    // the next deadline.
    void setInterval(int32_t intervalMs);
    int32_t interval() const { return intervalMs_.load(); }

    // FrameSink: the newest frame replaces any frame not sent yet. Called by one thread at a
    // time (the output tick's).
    void publish(const WireFrame& frame) override;
    // Takes every output back from the thread (see above).
    void takeBack();
    // Runs `read` when no send is in progress, and answers whether it ran: for reading what
    // the sends update in an output (an interface's error count) from another thread
    // without waiting for a send to finish.
    template <class F> bool ifIdle(F&& read)
    {
        std::unique_lock<PriorityInheritMutex> wire(wire_, std::try_to_lock);
        if (!wire.owns_lock())
            return false;
        read();
        return true;
    }

    // Where the priority and memory notes go (called on the thread that calls start).
    std::function<void(const std::string&)> log;
    // Set before the first start in the running program: that start locks the program's
    // memory in RAM where the system allows it (see lockMemory), so no send waits for a
    // page to come back from disk when the system is short of memory. Left off in tests,
    // which share their process with everything else.
    bool lockProgramMemory = false;
    bool memoryLocked() const { return memoryLocked_; }
    bool realTimePriority() const { return realTime_; }
    // Error texts met while sending, each distinct text once; emptied by the call.
    std::vector<std::string> takeErrors();

    // Counts since construction: deadlines the thread woke for, deadlines it sent a frame
    // at, intervals it was too late for (dropped, not caught up), frames published.
    uint64_t deadlines() const { return deadlines_.load(); }
    uint64_t framesSent() const { return framesSent_.load(); }
    uint64_t missedDeadlines() const { return missedDeadlines_.load(); }
    uint64_t framesPublished() const { return published_.load(); }
    // The engine tick of the frame sent last (0 before any).
    uint64_t lastSentTick() const { return lastSentTick_.load(); }

private:
    void run();
    void lockMemory();
    // Sends the newest frame; answers when it was published where it was one not sent
    // before.
    std::optional<int64_t> sendLatest();
    void noteError(const std::string& text);

    std::atomic<int32_t> intervalMs_;
    std::atomic<bool> stopRequested_{false};
    std::thread thread_;
    bool realTime_ = false;
    bool priorityLogged_ = false;
    bool memoryLockTried_ = false;
    bool memoryLocked_ = false;

    // wire_ is held by the thread for each send, and by takeBack and ifIdle.
    PriorityInheritMutex wire_;
    WireFrame current_; // guarded by wire_
    std::function<void(const std::string&)> onError_;

    // The publisher's own buffer, copied into outside the lock.
    WireFrame spare_;
    // frame_ guards the back buffer; wake_ tells the thread of a stop, or of the
    // first frame.
    PriorityInheritMutex frame_;
    pthread_cond_t wake_;
    WireFrame pending_;
    bool fresh_ = false;
    int64_t freshAt_ = 0; // when pending_ was published
    bool awaitsFirstFrame_ = true; // the thread has no grid yet: a publish wakes it

    PriorityInheritMutex errorsMutex_;
    std::set<std::string> seenErrors_;
    std::vector<std::string> newErrors_;

    std::atomic<uint64_t> deadlines_{0};
    std::atomic<uint64_t> framesSent_{0};
    std::atomic<uint64_t> missedDeadlines_{0};
    std::atomic<uint64_t> published_{0};
    std::atomic<uint64_t> lastSentTick_{0};
};

} // namespace brillor
