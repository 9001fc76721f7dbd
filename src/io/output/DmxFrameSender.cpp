#include "io/output/DmxFrameSender.h"

#include "io/output/SendDeadline.h"

#include <ctime>
#include <optional>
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
    reserveWireFrame(spare_);
    reserveWireFrame(pending_);
    reserveWireFrame(current_);
    onError_ = [this](const std::string& text) { noteError(text); };
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&wake_, &attr);
    pthread_condattr_destroy(&attr);
}

DmxFrameSender::~DmxFrameSender()
{
    stop();
    pthread_cond_destroy(&wake_);
}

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
    const bool buffers = memoryLocked_ || (lockFrame(spare_) && lockFrame(pending_) && lockFrame(current_));
    if (log)
        log(memoryLocked_ ? std::string(" DMX sender: program memory locked in RAM")
                          : buffers ? std::string(" DMX sender: frame buffers locked in RAM (locking all memory not allowed)")
                                    : std::string(" DMX sender: memory not locked in RAM (not allowed)"));
}

void DmxFrameSender::stop()
{
    if (!running())
        return;
    {
        std::lock_guard<PriorityInheritMutex> lock(frame_);
        stopRequested_.store(true);
    }
    pthread_cond_signal(&wake_);
    thread_.join();
    takeBack();
}

void DmxFrameSender::publish(const WireFrame& frame)
{
    // The copy, however big the show, happens before the lock: the thread never waits on it.
    copyWireFrame(frame, spare_);
    const int64_t at = monotonicNow();
    bool wake = false;
    {
        std::lock_guard<PriorityInheritMutex> lock(frame_);
        std::swap(spare_, pending_);
        fresh_ = true;
        freshAt_ = at;
        wake = awaitsFirstFrame_;
    }
    published_.fetch_add(1, std::memory_order_relaxed);
    // Once the grid runs the frame waits for its deadline: no wake-up for nothing.
    if (wake)
        pthread_cond_signal(&wake_);
}

// The publisher's buffer is written whole before every hand-off, so what it names is never
// sent: only the two buffers the thread reaches are let go of.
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
    SendTimes times;
    std::optional<int64_t> lastStart;
    for (;;) {
        int64_t deadline = 0;
        int64_t now = 0;
        bool last = false;
        {
            std::unique_lock<PriorityInheritMutex> lock(frame_);
            for (;;) {
                now = monotonicNow();
                last = stopRequested_.load();
                times.interval = int64_t{intervalMs_.load()} * 1'000'000;
                times.newFrameAt = fresh_ ? std::optional<int64_t>(freshAt_) : std::nullopt;
                times.stopping = last;
                awaitsFirstFrame_ = !times.lastSend;
                const std::optional<int64_t> next = nextSendDeadline(times, now);
                if (next && *next <= now) {
                    deadline = *next;
                    break;
                }
                // Until the deadline, or sooner when a stop is asked (or the first frame
                // published, which sets the grid).
                if (next) {
                    const timespec wake = fromNanos(*next);
                    pthread_cond_timedwait(&wake_, frame_.native_handle(), &wake);
                } else {
                    pthread_cond_wait(&wake_, frame_.native_handle());
                }
            }
        }
        // A send that took longer than an interval (a blocked USB write), or a thread kept
        // from running, misses deadlines: they are dropped, not sent in a quick row. Counted
        // as the whole intervals with no send begun.
        if (lastStart && now - *lastStart >= 2 * times.interval)
            missedDeadlines_.fetch_add(static_cast<uint64_t>((now - *lastStart) / times.interval - 1),
                                       std::memory_order_relaxed);
        lastStart = now;
        followPublish(times.phase, times.interval, sendLatest(), deadline);
        // A send held up in a device write goes out late, and the next keeps its distance
        // from its end.
        times.lastSend = monotonicNow();
        times.lastDeadline = deadline;
        if (last)
            return;
    }
}

std::optional<int64_t> DmxFrameSender::sendLatest()
{
    std::lock_guard<PriorityInheritMutex> wire(wire_);
    std::optional<int64_t> publishedAt;
    {
        std::lock_guard<PriorityInheritMutex> lock(frame_);
        if (fresh_) {
            std::swap(pending_, current_);
            fresh_ = false;
            publishedAt = freshAt_;
        }
    }
    deadlines_.fetch_add(1, std::memory_order_relaxed);
    if (current_.usbCount == 0 && !current_.artNet)
        return publishedAt;
    sendWireFrame(current_, onError_);
    lastSentTick_.store(current_.tick, std::memory_order_relaxed);
    framesSent_.fetch_add(1, std::memory_order_relaxed);
    return publishedAt;
}

} // namespace brillor
