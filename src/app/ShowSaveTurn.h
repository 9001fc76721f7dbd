#pragma once
// Writes the show a patch left to save in a turn of its own on the main thread, started
// when the event loop is free, so the output ticks between the patch and the save. The
// turn writes and renames the files itself and leaves their flushes to the disk syncs, so
// it does not hold the output while the disk catches up; a flush that fails is told as a
// failed save.

#include "engine/core/DiskSyncQueue.h"
#include "engine/core/Subscription.h"

#include <QTimer>

namespace brillor {

class ShowManager;

class ShowSaveTurn final : private DiskSyncQueue::Report {
public:
    ShowSaveTurn(ShowManager& shows, DiskSyncQueue& syncs);
    ShowSaveTurn(const ShowSaveTurn&) = delete;
    ShowSaveTurn& operator=(const ShowSaveTurn&) = delete;

private:
    void turn();
    void syncFailed(const std::string& text) override;

    ShowManager& shows_;
    DiskSyncQueue& syncs_;
    QTimer timer_;
    Subscription queued_;
};

} // namespace brillor
