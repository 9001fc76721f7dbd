/*
 * Reads the current playback from the show at each call, to stop it or to name it, so a change of
 * playback needs no notice here.
 */
#include "ui/show/ProgrammingWindowStandIn.h"

#include "engine/output/DeskPlaybackCaption.h"
#include "engine/output/PlaybackOperations.h"
#include "engine/show/ShowState.h"

#include <QWidget>

namespace brillor {

void ProgrammingWindowStandIn::stopCurrentPlayback()
{
    operations_.stopLoadedSequence(show_.currentPlayback);
}

void ProgrammingWindowStandIn::refreshCurrentPlaybackCaption()
{
    currentPlaybackCaption = returnSequenceNameForCurrentChaser(operations_.registry(), show_.currentPlayback);
}

void ProgrammingWindowStandIn::placeAndShow()
{
    // A window already visible keeps its size.
    if (!mainWindow_.isVisible())
        mainWindow_.showMaximized();
}

} // namespace brillor
