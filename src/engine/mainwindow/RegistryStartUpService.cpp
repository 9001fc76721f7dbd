/*
 * Adds playbacks and saves their sequences through the registry and its operations, turning a
 * cancelled dialog or a thrown std::exception into a StoreOutcome, so that the caller needs no
 * handler for either.
 */
#include "engine/mainwindow/RegistryStartUpService.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"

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
        return {StoreResult::Failed, e.what()};
    }
    return {};
}

} // namespace brillor
