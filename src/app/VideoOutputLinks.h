#pragma once
// The video output in the running program follows the playbacks: media on its layers take
// a playback's level and end with its fade, a step command loads a file on a layer, a
// media load's rectangle takes the grand master's level and a sequence's layer is chosen
// by its button's place against the sequence buttons window's size; the desk's clear of
// the media clears the media window and stops every player.

#include <memory>

namespace brillor {

class ButtonPageWindows;
class DeskController;
class PreferencesWindows;
class RegistryPlaybackHost;
class RegistryStepCommandHost;

struct VideoOutputLinksParts {
    RegistryPlaybackHost& playbackHost;
    RegistryStepCommandHost& stepCommands;
    DeskController& desk;
    PreferencesWindows* preferences;
    ButtonPageWindows* buttonWindows;
};

class VideoOutputLinks {
public:
    explicit VideoOutputLinks(VideoOutputLinksParts parts);
    ~VideoOutputLinks();
    VideoOutputLinks(const VideoOutputLinks&) = delete;
    VideoOutputLinks& operator=(const VideoOutputLinks&) = delete;

private:
    std::unique_ptr<VideoOutputLinksParts> p_;
};

} // namespace brillor
