#include "ShowSaveTurn.h"

#include "engine/core/DeferredSyncCalls.h"
#include "engine/show/ShowManager.h"

namespace brillor {

ShowSaveTurn::ShowSaveTurn(ShowManager& shows, DiskSyncQueue& syncs) : shows_(shows), syncs_(syncs)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    queued_ = shows_.saveQueued.subscribe([this] { timer_.start(); });
}

void ShowSaveTurn::turn()
{
    DeferredSyncCalls calls(syncs_, *this);
    UseSaveCalls use(calls);
    shows_.writePendingSave();
}

void ShowSaveTurn::syncFailed(const std::string& text) { shows_.saveFailedLate(text); }

} // namespace brillor
