#include "ShowSaveTurn.h"

#include "engine/show/ShowManager.h"

namespace brillor {

ShowSaveTurn::ShowSaveTurn(ShowManager& shows) : shows_(shows)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { shows_.finishPendingSave(); });
    queued_ = shows_.saveQueued.subscribe([this] { timer_.start(); });
}

} // namespace brillor
