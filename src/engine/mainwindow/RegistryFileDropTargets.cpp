#include "engine/mainwindow/RegistryFileDropTargets.h"

#include "engine/core/ProfileLoader.h"
#include "engine/mainwindow/PlaybackRegistry.h"

namespace brillor {

int32_t RegistryFileDropTargets::loadAndPlaySequence(int32_t playback, const std::filesystem::path& file)
{
    int32_t doc = playback;
    const int32_t used = registry_.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 0);
    // A free playback that had to be added first answers 0 and leaves its number in doc; a
    // refused file leaves both 0, and nothing starts.
    const int32_t number = used != 0 ? used : doc;
    if (number == 0)
        return 0;
    registry_.playLoadedSequence(number, true, true, false);
    return number;
}

void RegistryFileDropTargets::openProfileEditor(const std::filesystem::path& file)
{
    loadFixtureSub(ctx_.profileWorkspace(), file);
}

} // namespace brillor
