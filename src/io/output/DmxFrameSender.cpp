#include "io/output/DmxFrameSender.h"

#include <cerrno>
#include <ctime>
#include <utility>

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>

namespace brillor {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::size_t kMaxRememberedErrors = 256;

int64_t toNanos(const timespec& t) { return int64_t{t.tv_sec} * kNanosPerSecond + t.tv_nsec; }

timespec fromNanos(int64_t ns)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / kNanosPerSecond);
    t.tv_nsec = static_cast<long>(ns % kNanosPerSecond);
    return t;
}

int64_t monotonicNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return toNanos(t);
}

int32_t clampInterval(int32_t ms) { return ms < 1 ? 1 : ms; }

// Keeps a buffer's pages in RAM; false where the system does not allow it (the limit on
// locked memory). The pages stay locked after the buffer's owner lets go of them.
bool lockPages(const void* data, std::size_t bytes) { return bytes == 0 || mlock(data, bytes) == 0; }

// Touches the stack a send reaches into (the socket's and the USB library's calls), so its
// pages are there before the first deadline rather than faulted in during a send, and
// keeps them in RAM where allowed.
void prefaultStack()
{
    constexpr std::size_t kBytes = 64 * 1024;
    unsigned char stack[kBytes];
    for (std::size_t i = 0; i < kBytes; i += 1024)
        static_cast<volatile unsigned char*>(stack)[i] = 0;
    lockPages(stack, kBytes);
}

bool lockFrame(const WireFrame& frame)
{
    const bool usb = lockPages(frame.usb.data(), frame.usb.capacity() * sizeof(WireUniverse));
    return lockPages(frame.artNetLevels.data(), frame.artNetLevels.capacity()) && usb;
}

} // namespace

DmxFrameSender::DmxFrameSender(int32_t intervalMs) : intervalMs_(clampInterval(intervalMs))
{
    reserveWireFrame(pending_);
    reserveWireFrame(current_);
    onError_ = [this](const std::string& text) { noteError(text); };
}

DmxFrameSender::~DmxFrameSender() { stop(); }

void DmxFrameSender::setInterval(int32_t intervalMs) { intervalMs_.store(clampInterval(intervalMs)); }

void DmxFrameSender::start()
{
    if (running())
        return;
    if (lockProgramMemory && !memoryLockTried_) {
        memoryLockTried_ = true;
        lockMemory();
    }
    stopRequested_.store(false);
    thread_ = std::thread([this] { run(); });
    // Low real-time priority: above every normal thread, below whatever the system itself
    // runs at real-time priority. Needs CAP_SYS_NICE or an rtprio limit.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    realTime_ = pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &param) == 0;
    if (!priorityLogged_ && log) {
        priorityLogged_ = true;
        log(realTime_ ? " DMX sender runs at real-time priority (SCHED_FIFO " + std::to_string(param.sched_priority) + ")"
                      : std::string(" DMX sender runs at normal priority (real-time priority not allowed)"));
    }
}

// Locks every page the program has and will have, once it is touched (MCL_ONFAULT: the
// reserved but unused address space of the libraries and thread stacks is not filled in).
// That needs CAP_IPC_LOCK or a limit on locked memory above the program's size; without,
// only the sender's own frame buffers are locked, which fit in the usual limit. Skipped in
// sanitizer builds, whose shadow memory must stay free to be given back.
void DmxFrameSender::lockMemory()
{
#if defined(BRILLOR_SANITIZED)
    memoryLocked_ = false;
#elif defined(MCL_ONFAULT)
    memoryLocked_ = mlockall(MCL_CURRENT | MCL_FUTURE | MCL_ONFAULT) == 0;
#else
    memoryLocked_ = false;
#endif
    const bool buffers = memoryLocked_ || (lockFrame(pending_) && lockFrame(current_));
    if (log)
        log(memoryLocked_ ? std::string(" DMX sender: program memory locked in RAM")
                          : buffers ? std::string(" DMX sender: frame buffers locked in RAM (locking all memory not allowed)")
                                    : std::string(" DMX sender: memory not locked in RAM (not allowed)"));
}

void DmxFrameSender::stop()
{
    if (!running())
        return;
    stopRequested_.store(true);
    thread_.join();
    takeBack();
}

void DmxFrameSender::publish(const WireFrame& frame)
{
    std::lock_guard<PriorityInheritMutex> lock(frame_);
    copyWireFrame(frame, pending_);
    fresh_ = true;
    published_.fetch_add(1, std::memory_order_relaxed);
}

void DmxFrameSender::takeBack()
{
    std::lock_guard<PriorityInheritMutex> wire(wire_);
    std::lock_guard<PriorityInheritMutex> lock(frame_);
    pending_.releaseDevices();
    current_.releaseDevices();
    fresh_ = false;
}

std::vector<std::string> DmxFrameSender::takeErrors()
{
    std::lock_guard<PriorityInheritMutex> lock(errorsMutex_);
    return std::exchange(newErrors_, {});
}

void DmxFrameSender::noteError(const std::string& text)
{
    std::lock_guard<PriorityInheritMutex> lock(errorsMutex_);
    if (seenErrors_.size() >= kMaxRememberedErrors || !seenErrors_.insert(text).second)
        return;
    newErrors_.push_back(text);
}

void DmxFrameSender::run()
{
    prefaultStack();
    int64_t deadline = monotonicNow();
    for (;;) {
        const int64_t interval = int64_t{intervalMs_.load()} * 1'000'000;
        deadline += interval;
        // A send that took longer than an interval (a blocked USB write) leaves deadlines
        // behind: those are skipped, keeping the phase, rather than sent in a burst.
        const int64_t now = monotonicNow();
        while (deadline + interval <= now) {
            deadline += interval;
            missedDeadlines_.fetch_add(1, std::memory_order_relaxed);
        }
        const timespec wake = fromNanos(deadline);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
        const bool last = stopRequested_.load();
        sendLatest();
        if (last)
            return;
    }
}

void DmxFrameSender::sendLatest()
{
    std::lock_guard<PriorityInheritMutex> wire(wire_);
    {
        std::lock_guard<PriorityInheritMutex> lock(frame_);
        if (fresh_) {
            std::swap(pending_, current_);
            fresh_ = false;
        }
    }
    deadlines_.fetch_add(1, std::memory_order_relaxed);
    if (current_.usbCount == 0 && !current_.artNet)
        return;
    sendWireFrame(current_, onError_);
    lastSentTick_.store(current_.tick, std::memory_order_relaxed);
    framesSent_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace brillor
