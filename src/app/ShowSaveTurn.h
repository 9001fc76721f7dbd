#pragma once
// Writes the show a patch left to save in a turn of its own on the main thread, taken
// after an output tick (TurnsBetweenTicks), so the output ticks between the patch and the
// save and between the save and any other turn. The
// turn writes and renames the files itself and leaves their flushes to the disk syncs, so
// it does not hold the output while the disk catches up; a flush that fails is told as a
// failed save.

#include "TurnsBetweenTicks.h"

#include "engine/core/DiskSyncQueue.h"
#include "engine/core/Subscription.h"

namespace brillor {

class ShowManager;

class ShowSaveTurn final : private DiskSyncQueue::Report, private TurnTaker {
public:
    ShowSaveTurn(ShowManager& shows, DiskSyncQueue& syncs, TurnsBetweenTicks& turns);
    ~ShowSaveTurn() override;
    ShowSaveTurn(const ShowSaveTurn&) = delete;
    ShowSaveTurn& operator=(const ShowSaveTurn&) = delete;

private:
    void takeTurn() override;
    void syncFailed(const std::string& text) override;

    ShowManager& shows_;
    DiskSyncQueue& syncs_;
    TurnsBetweenTicks& turns_;
    Subscription queued_;
};

} // namespace brillor
