#pragma once
// What start-up and quit ask of the playback window registry.

#include "engine/show/ShowStore.h"

namespace brillor {

class PlaybackRegistryService {
public:
    virtual ~PlaybackRegistryService() = default;
    // Creates (or flags) the playback window with that number, hidden, not live.
    virtual void addPlaybackControl(int playback) = 0;
    // Saves the playback's sequence through the save dialog.
    virtual StoreOutcome saveTheSequence(int playback) = 0;
};

} // namespace brillor
