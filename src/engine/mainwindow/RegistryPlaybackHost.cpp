/*
 * Turns a playback number into its window or windows to answer what the playbacks ask. Single
 * answers come from the first window carrying the number, while a cleared sequence reaches every
 * one of them. A number without a window gives 0 or does nothing. Step commands go through an
 * event engine that exists only while a command host is set.
 */
#include "engine/mainwindow/RegistryPlaybackHost.h"

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/core/TickErrorLog.h"

namespace brillor {

int32_t RegistryPlaybackHost::priorityOfPlayback(int32_t playbackNumber) const
{
    const PlaybackWindow* w = registry_.first(playbackNumber);
    return w ? w->returnMyPlayBackPriority() : 0;
}

int32_t RegistryPlaybackHost::firstVisiblePlayback() const
{
    return registry_.returnFirstPlayback();
}

void RegistryPlaybackHost::hidePlayback(int32_t playbackNumber)
{
    if (PlaybackWindow* w = registry_.first(playbackNumber))
        w->setVisible(false);
}

void RegistryPlaybackHost::sequenceCleared(int32_t playbackNumber)
{
    for (PlaybackWindow* w : registry_.every(playbackNumber)) {
        w->releaseAudioMatrix();
        w->captionWithoutSequence();
    }
}

void RegistryPlaybackHost::logEngineError(std::string_view text)
{
    // Without a log the text is not remembered, so it can still be logged once errorLog is set;
    // after 256 distinct texts nothing more gets through.
    if (!errorLog || logged_.size() >= 256 || !logged_.emplace(text).second)
        return;
    errorLog->logError(text);
}

void RegistryPlaybackHost::setStepCommandHost(StepCommandHost* host)
{
    events_ = host ? std::make_unique<clsEventEngine>(*host) : nullptr;
}

void RegistryPlaybackHost::runStepCommand(int32_t playbackNumber, std::string_view command,
                                          std::string_view sequenceFile)
{
    if (events_)
        events_->readAndExecuteEventString(command, playbackNumber, std::string(sequenceFile));
}

void RegistryPlaybackHost::refreshDeskStepTimes(int32_t playbackNumber)
{
    if (PlaybackWindow* w = registry_.first(playbackNumber))
        w->showFadetimeOnMain();
    // Runs even when the number has no window.
    peers_.palettes.followShownStep();
}

} // namespace brillor
