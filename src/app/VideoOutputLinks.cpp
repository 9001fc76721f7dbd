/*
 * Answers the questions of the video layers from the rest of the program. Constructing the object
 * takes the seat in the layers of the preferences' video output, after which they can call the
 * overrides here, which read the live state at the moment of the call.
 */
#include "VideoOutputLinks.h"

#include "ButtonPageWindows.h"
#include "PreferencesWindows.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/programmer/DeskController.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/Twips.h"
#include "ui/triggers/VideoOutputWindow.h"

namespace brillor {

VideoOutputLinks::VideoOutputLinks(VideoOutputLinksParts parts) : p_(parts)
{
    // Without the preferences windows no seat is taken and seat_ stays empty.
    if (p_.preferences)
        seat_ = p_.preferences->videoOutput().layers().program.take(*this);
}

VideoOutputLinks::~VideoOutputLinks() = default;

// A media load's rectangle takes the grand master's level.
int32_t VideoOutputLinks::grandMaster() const { return static_cast<int32_t>(p_.playbackHost.grandMaster()); }

// A sequence's layer is chosen by its button's place against the buttons window's size.
double VideoOutputLinks::buttonsWindowSize() const
{
    if (!p_.buttonWindows)
        return 0;
    // Width plus height as one length in twips, not an area.
    const QWidget& buttons = p_.buttonWindows->window();
    return static_cast<double>(pixelsToTwips(buttons.width()) + pixelsToTwips(buttons.height()));
}

void VideoOutputLinks::sendEventToCurrentPlayback(clsEvent& event)
{
    p_.ctx.playbackOperations.sendEventToPlayback(p_.ctx.show.currentPlayback, event);
}

void VideoOutputLinks::log(const std::string& line) { writeAppLog(p_.ctx.appLog(), line); }

} // namespace brillor
