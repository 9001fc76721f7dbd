#pragma once
// The program's one thread that waits for the disk (DiskSyncQueue): the turns between
// output ticks hand it their flushes, and a failure it meets is told on the main thread
// as soon as the event loop is free.

#include "engine/core/DiskSyncQueue.h"

#include <memory>

namespace brillor {

class DiskSyncsMainThread;

class DiskSyncs final : private DiskSyncQueue::Waker {
public:
    DiskSyncs();
    ~DiskSyncs() override;
    DiskSyncs(const DiskSyncs&) = delete;
    DiskSyncs& operator=(const DiskSyncs&) = delete;

    DiskSyncQueue& queue() { return queue_; }

private:
    void failuresWaiting() override;

    // Before the queue: the thread may post to it until the queue has ended the thread. The
    // post names a method and carries nothing, so the queue's thread builds nothing that the
    // main thread then runs or frees.
    std::unique_ptr<DiskSyncsMainThread> mainThread_;
    DiskSyncQueue queue_{*this};
};

} // namespace brillor
