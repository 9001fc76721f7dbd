/*
 * Asks for a turn when a save is queued, then writes the pending save in that turn with its disk
 * syncs deferred.
 */
#include "ShowSaveTurn.h"

#include "engine/core/DeferredSyncCalls.h"
#include "engine/show/ShowManager.h"

namespace brillor {

ShowSaveTurn::ShowSaveTurn(ShowManager& shows, DiskSyncQueue& syncs, TurnsBetweenTicks& turns)
    : shows_(shows), syncs_(syncs), turns_(turns)
{
    queued_ = shows_.saveQueued.subscribe([this] { turns_.ask(*this); });
}

ShowSaveTurn::~ShowSaveTurn() { turns_.withdraw(*this); }

void ShowSaveTurn::takeTurn()
{
    // Locals end in reverse order, so use is gone before the calls object it was given.
    DeferredSyncCalls calls(syncs_, *this);
    UseSaveCalls use(calls);
    shows_.writePendingSave();
}

void ShowSaveTurn::syncFailed(const std::string& text) { shows_.saveFailedLate(text); }

} // namespace brillor
