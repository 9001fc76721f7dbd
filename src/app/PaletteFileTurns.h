#pragma once
// Writes the generated palettes a patch drew in short turns on the main thread, each
// taken after an output tick (TurnsBetweenTicks), so output ticks fall between them. The flushes of
// the folders written into go to the disk syncs, so a turn does not wait for the disk.

#include "TurnsBetweenTicks.h"

#include "engine/core/DiskSyncQueue.h"
#include "engine/core/Subscription.h"

#include <cstddef>

namespace brillor {

class PaletteFileRun;

class PaletteFileTurns final : private DiskSyncQueue::Report, private TurnTaker {
public:
    // Files written per turn: a few keep a turn well inside a tick on a loaded disk.
    static constexpr std::size_t kFilesPerTurn = 3;

    PaletteFileTurns(PaletteFileRun& run, DiskSyncQueue& syncs, TurnsBetweenTicks& turns);
    ~PaletteFileTurns() override;
    PaletteFileTurns(const PaletteFileTurns&) = delete;
    PaletteFileTurns& operator=(const PaletteFileTurns&) = delete;

private:
    void takeTurn() override;
    void syncFailed(const std::string& text) override;

    PaletteFileRun& run_;
    DiskSyncQueue& syncs_;
    TurnsBetweenTicks& turns_;
    Subscription started_;
};

} // namespace brillor
