#pragma once
// Writes the show a patch left to save in a turn of its own on the main thread, started
// when the event loop is free, so the output ticks between the patch and the save.

#include "engine/core/Subscription.h"

#include <QTimer>

namespace brillor {

class ShowManager;

class ShowSaveTurn {
public:
    explicit ShowSaveTurn(ShowManager& shows);
    ShowSaveTurn(const ShowSaveTurn&) = delete;
    ShowSaveTurn& operator=(const ShowSaveTurn&) = delete;

private:
    ShowManager& shows_;
    QTimer timer_;
    Subscription queued_;
};

} // namespace brillor
