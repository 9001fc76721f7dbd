#include "engine/core/DiskSyncQueue.h"

#include <cerrno>
#include <cstring>

namespace brillor {

DiskSyncQueue::DiskSyncQueue(Waker& waker, SaveCalls& calls)
    : waker_(waker), calls_(calls), thread_([this] { run(); })
{
}

DiskSyncQueue::~DiskSyncQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DiskSyncQueue::syncAndClose(int fd, std::filesystem::path file, Report& report)
{
    hand({fd, std::move(file), &report, false, {}});
}

void DiskSyncQueue::syncFolder(std::filesystem::path folder, Report& report)
{
    hand({-1, std::move(folder), &report, false, {}});
}

void DiskSyncQueue::replaceUnsynced(std::filesystem::path file, std::string bytes, Report& report)
{
    {
        // Only the owner's thread hands items over, so none can come between this look and
        // the hand-over below; the queue's thread only takes them out.
        std::lock_guard lock(mutex_);
        for (Item& waiting : items_)
            if (waiting.replace && waiting.path == file) {
                waiting.bytes = std::move(bytes);
                waiting.report = &report;
                return;
            }
    }
    hand({-1, std::move(file), &report, true, std::move(bytes)});
}

void DiskSyncQueue::hand(Item item)
{
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    changed_.notify_all();
}

void DiskSyncQueue::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return items_.empty() && !busy_; });
}

void DiskSyncQueue::deliverFailures()
{
    std::vector<std::pair<Report*, std::string>> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (const auto& [report, text] : failures)
        report->syncFailed(text);
}

void DiskSyncQueue::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !items_.empty(); });
        // Everything handed over is done before the thread ends.
        if (items_.empty())
            return;
        Item item = std::move(items_.front());
        items_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error = carryOut(item);
        lock.lock();
        if (!error.empty()) {
            failures_.emplace_back(item.report, std::move(error));
            // Still busy while the owner is woken: one who waits for the queue finds the
            // failure already announced.
            lock.unlock();
            waker_.failuresWaiting();
            lock.lock();
        }
        busy_ = false;
        changed_.notify_all();
    }
}

std::string DiskSyncQueue::carryOut(const Item& item)
{
    const auto failure = [&](const char* what, int err) {
        return std::string(what) + " " + item.path.string() + ": " + std::strerror(err);
    };
    if (item.replace)
        return replaceFileUnsynced(item.path, item.bytes, calls_);
    if (item.fd < 0)
        return calls_.syncFolder(item.path) == 0 ? std::string() : failure("cannot make durable", errno);
    std::string error;
    if (calls_.sync(item.fd) != 0)
        error = failure("cannot write", errno);
    // A failed close has released the descriptor all the same.
    if (calls_.close(item.fd) != 0 && error.empty())
        error = failure("cannot write", errno);
    return error;
}

} // namespace brillor
