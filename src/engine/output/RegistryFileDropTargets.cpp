/*
 * Carries out file drops: a sequence file is loaded into the given playback through the registry
 * and then started, while a profile file is loaded into the context's profile workspace.
 */
#include "engine/output/RegistryFileDropTargets.h"

#include "engine/core/ProfileLoader.h"
#include "engine/output/PlaybackRegistry.h"

namespace brillor {

void RegistryFileDropTargets::loadAndPlaySequence(int playback, const std::filesystem::path& file)
{
    int32_t doc = playback;
    registry_.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 0);
    registry_.playLoadedSequence(playback, true, true, false);
}

void RegistryFileDropTargets::openProfileEditor(const std::filesystem::path& file)
{
    loadFixtureSub(ctx_.profileWorkspace(), file);
}

} // namespace brillor
