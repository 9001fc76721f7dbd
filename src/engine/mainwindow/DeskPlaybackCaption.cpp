/*
 * Settles the caption in a fixed order: the live or altered test comes before the sequence test,
 * so an altered playback shows its live name even while a sequence is loaded in it.
 */
#include "engine/mainwindow/DeskPlaybackCaption.h"

#include "engine/core/ParsePath.h"
#include "engine/mainwindow/PlaybackRegistry.h"

namespace brillor {

std::string returnSequenceNameForCurrentChaser(const PlaybackRegistry& registry, int32_t currentPlayback)
{
    const std::string number = std::to_string(currentPlayback);
    const PlaybackWindow* w = registry.first(currentPlayback);
    if (!w)
        return "Programmer - " + number;
    if (w->iAmLivePlayback() || w->alteredPlayback())
        return w->livePlaybackName();
    const std::string sequence = w->returnCurrentSequence(false);
    if (sequence.empty())
        return "Programmer - " + number;
    return number + " - " + parsePath(sequence, 4);
}

} // namespace brillor
