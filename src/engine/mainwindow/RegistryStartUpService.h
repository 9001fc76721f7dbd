#pragma once
// What start-up and quit ask of the playback registry, over the registry itself.

#include "engine/show/PlaybackRegistryService.h"

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;

class RegistryStartUpService : public PlaybackRegistryService {
public:
    RegistryStartUpService(PlaybackRegistry& registry, PlaybackOperations& operations)
        : registry_(registry), operations_(operations)
    {
    }
    // clkAddPlaybackControl(playback, not from the desk, hidden, not live).
    void addPlaybackControl(int playback) override;
    // The save dialog of the playback's sequence; a failure comes back as its description,
    // a cancelled dialog or a No to replacing a file as Cancelled.
    // Nothing to save when no window carries the number.
    StoreOutcome saveTheSequence(int playback) override;

private:
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
};

} // namespace brillor
