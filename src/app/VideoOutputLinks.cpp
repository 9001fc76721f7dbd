#include "VideoOutputLinks.h"

#include "ButtonPageWindows.h"
#include "PreferencesWindows.h"

#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/programmer/DeskController.h"
#include "engine/triggers/VideoLayers.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/Twips.h"
#include "ui/triggers/VideoOutputWindow.h"

namespace brillor {

VideoOutputLinks::VideoOutputLinks(VideoOutputLinksParts parts)
    : p_(std::make_unique<VideoOutputLinksParts>(std::move(parts)))
{
    VideoOutputLinksParts& p = *p_;
    // Media on the video output's layers follow the playbacks.
    // A media load's rectangle takes the grand master's level; a sequence's layer is chosen
    // by its button's place against the sequence buttons window's size.
    VideoLayerServices& media = p.preferences->videoOutput().layers().services();
    media.grandMaster = [&p] { return static_cast<int32_t>(p.playbackHost.grandMaster()); };
    media.buttonsWindowSize = [&p] {
        const QWidget& buttons = p.buttonWindows->window();
        return static_cast<double>(pixelsToTwips(buttons.width()) + pixelsToTwips(buttons.height()));
    };
}

VideoOutputLinks::~VideoOutputLinks() = default;

} // namespace brillor
