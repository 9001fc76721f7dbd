/*
 * Passes start-up's requests on: new playbacks go to the registry, saving goes to the playback
 * operations.
 */
#include "engine/output/RegistryStartUpService.h"

#include "engine/output/PlaybackOperations.h"
#include "engine/output/PlaybackRegistry.h"

#include <exception>

namespace brillor {

void RegistryStartUpService::addPlaybackControl(int playback)
{
    registry_.clkAddPlaybackControl(playback, false, false, false);
}

StoreOutcome RegistryStartUpService::saveTheSequence(int playback)
{
    try {
        if (!operations_.saveTheSequence(playback, true))
            return {StoreResult::Cancelled, {}};
    } catch (const std::exception& e) {
        // A std::exception from the save becomes a Failed outcome carrying its text, so it does
        // not reach the caller.
        return {StoreResult::Failed, e.what()};
    }
    return {};
}

} // namespace brillor
